// Linear programs whose floating answer was wrong, typed as a student would:
// every verdict proved here by the test's own exact certificate (the point
// meets every row, the dual prices have their signs, c x = y b), and the lines
// the window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "exact_certificate.h"
#include "lp_solution_fixture.h"

namespace {

using qv::Exact::Q;

Q Power10(int e) {
    mpz_class f;
    mpz_ui_pow_ui(f.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? Q(mpz_class(1), f) : Q(f);
}

void ExpectCertificate(const qv::Exact::Outcome& o) { EXPECT_EQ(exactcert::OptimalFailure(o), ""); }

std::string Line(const std::vector<std::string>& lines, const std::string& head) {
    for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0) return l;
    return "(no line " + head + ")";
}

struct Example {
    const char* name;
    lpsol::Program program;
    const char* objectiveLine;
};

std::vector<Example> Examples() {
    return {
        // Shown before: 16175.679 with X5 = 0 and a reduced cost of 100.
        {"SwitchBehindTenMillion",
         {0,
          {"X1", "X2", "X3", "X4", "X5"},
          {"5", "3000", "-50000", "-10000", "100"},
          {{"1", "0", "-10000000", "0", "0", "<", "0"},
           {"0", "1", "0", "-100000", "0", "<", "0"},
           {"-1", "0", "0", "0", "10000000", "<", "9999996"},
           {"0", "0", "1", "0", "0", "<", "1"},
           {"0", "0", "0", "1", "0", "<", "1"},
           {"0", "0", "0", "0", "1", "<", "1"},
           {"7", "0", "0", "0", "0", ">", "46.75"},
           {"2", "3", "0", "0", "0", "<", "29.5"}}},
         "Objective Function Value =       16275.679"},
        // Shown before: 50.000 with X2 = 0, row 1 broken by 5.
        {"CancellingTerms",
         {0,
          {"X1", "X2", "X3", "X4"},
          {"10", "-100000", "1", "-1"},
          {{"1", "-10000000", "1", "-1", "<", "0"},
           {"1", "0", "0", "0", "<", "5"},
           {"0", "0", "1", "0", ">", "10000000"},
           {"0", "0", "-1", "1", "=", "0"}}},
         "Objective Function Value =          49.950"},
        // Shown before: "too far apart, rescale its units". X1 = 2000000.
        {"NearlyParallelRows",
         {0, {"X1", "X2"}, {"1", "1"}, {{"1", "-1", "<", "1"}, {"-0.999999", "1", "<", "1"}}},
         "Objective Function Value =  3999999.000000"},
    };
}

class ExactExamples : public ::testing::TestWithParam<Example> {};

TEST_P(ExactExamples, ProvedAndShownRoundedOnce) {
    const Example& e = GetParam();
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, e.program);
    ASSERT_TRUE(r.optimal()) << r.message;
    ASSERT_TRUE(r.exact);
    ExpectCertificate(*r.exact);
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    EXPECT_EQ(lines[1], e.objectiveLine);
}

INSTANTIATE_TEST_SUITE_P(Why, ExactExamples, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// X5 = 1 at the optimum, 16275.679 = 5 X1 + 3000 X2 - 50000 X3 - 10000 X4 + 100.
TEST(ExactExamplesValues, SwitchIsOn) {
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, Examples()[0].program);
    ASSERT_TRUE(r.exact);
    EXPECT_EQ(r.exact->result().x[5], 1);
}

// X2 = 5 10^-7 exactly; the objective 50 - 0.05.
TEST(ExactExamplesValues, CancellingTermsNeedTheirSmallPart) {
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, Examples()[1].program);
    ASSERT_TRUE(r.exact);
    EXPECT_EQ(r.exact->result().x[2], 5 * Power10(-7));
    EXPECT_EQ(r.exact->result().objective, Q(999, 20));  // 49.95
}

// MIN X1 + 4X2 + 4X3; 5X1 + X2 + 4X3 <= 64, 100000X2 + 0.001X3 = 700000.00225,
// 0X1 <= 8. X2 = 7.0000000225 is basic in row 2, its dual price (maximization
// form, as the window signs it) is -4/100000; b2 may rise until X2 = 64 fills
// row 1 (6400000) and fall to 0; X2's cost may rise until X3 (0.001 per unit
// of row 2, cost 4) is as cheap: 4 + 3.99999996 / 10^-8 = 400000000.
TEST(ExactExamplesRanges, DualPriceAndLimitsOfABigRow) {
    const lpsol::Program p{1,
                           {"X1", "X2", "X3"},
                           {"1", "4", "4"},
                           {{"5", "1", "4", "<", "64"}, {"0", "100000", "0.001", "=", "700000.00225"}, {"0", "0", "0", "<", "8"}}};
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, p);
    ASSERT_TRUE(r.optimal()) << r.message;
    ASSERT_TRUE(r.exact);
    ExpectCertificate(*r.exact);
    const qv::Exact::Result& e = r.exact->result();
    EXPECT_EQ(e.x[2], Q("2800000009/400000000"));  // 7.0000000225
    EXPECT_EQ(e.y[2], Q(-1, 25000));  // -4 / 100000
    const qv::Exact::AllRanges g = qv::Exact::Ranges(r.exact->problem(), r.exact->box(), e);
    EXPECT_FALSE(g.rhs[2].noLower);
    EXPECT_EQ(g.rhs[2].lower, 0);
    EXPECT_FALSE(g.rhs[2].noUpper);
    EXPECT_EQ(g.rhs[2].upper, 6400000);
    EXPECT_TRUE(g.objective[2].noLower);
    EXPECT_FALSE(g.objective[2].noUpper);
    EXPECT_EQ(g.objective[2].upper, 400000000);
    // The same on the window, at the five decimals the data ask for.
    ASSERT_EQ(lp.intReportDecimals, 5);
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    EXPECT_EQ(Line(lines, "          2 "), "          2                  0.00000               -0.00004");
    EXPECT_EQ(Line(lines, "      X2 "), "      X2         No Lower Limit           4.00000   400000000.00000");
    EXPECT_EQ(Line(lines, "       2 "), "       2                0.00000      700000.00225     6400000.00000");
    // X3's cost may fall by 3.99999996 before X3 enters: 0.00000004.
    EXPECT_EQ(r.exact->problem().opt, 1);
    EXPECT_EQ(g.objective[3].lower, Q(1, 25000000));
}

// Numbers a cell accepts written out in full: 10^308 and 10^-308. The values
// give 1, and so does the objective shown.
TEST(ExactExamplesValues, NumbersAtTheEndsOfTheDoubles) {
    const std::string big = "1" + std::string(308, '0');
    const std::string tiny = "0." + std::string(307, '0') + "1";
    const lpsol::Program p{1, {"X1", "X2"}, {"1", "1"}, {{big, big, ">", big}, {tiny, "1", ">", "1"}}};
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, p);
    ASSERT_TRUE(r.optimal()) << r.message;
    ASSERT_TRUE(r.exact);
    EXPECT_EQ(r.exact->problem().A(2, 1), Power10(-308));
    ExpectCertificate(*r.exact);
    EXPECT_EQ(r.exact->result().objective, Q(-1));  // maximization form of MIN 1
    EXPECT_EQ(r.objectiveValue(), 1.0);
}

// The largest number a cell accepts as a big-M, written out in full: the
// floating run overflows, the exact step answers. X2 = 5 and X1 = 1 - 5 / M.
TEST(ExactExamplesValues, LargestCellValueAsBigM) {
    const std::string M = "179" + std::string(306, '0');
    const lpsol::Program p{0, {"X1", "X2"}, {"1", "1"}, {{M, "1", "<", M}, {"0", "1", "<", "5"}}};
    qv::LPBlock lp;
    const qv::EngineResult r = lpsol::Run(lp, p);
    ASSERT_TRUE(r.optimal()) << r.title << ": " << r.message;
    ASSERT_TRUE(r.exact);
    ExpectCertificate(*r.exact);
    const Q m = Q(179) * Power10(306);
    EXPECT_EQ(r.exact->result().x[1], 1 - 5 / m);
    EXPECT_EQ(r.exact->result().objective, 6 - 5 / m);
    EXPECT_EQ(r.objectiveValue(), 6.0);
}

}  // namespace
