// Sensitivity ranges of programs whose numbers span a wide range, against GLPK's
// ranging at the same basis: a big-M row leaves transformed entries of the order
// 1/M, far below the display tolerance, and they still decide the ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lp/core/LPSolution.h"
#include "lp_reference.h"

using namespace enginetest;

namespace {

std::string Text(bool none, double v) { return none ? "no limit" : std::to_string(v); }

// Equal sides within the reference's relative tolerance, "no limit" only with
// "no limit". A limit below 10^-4 in magnitude is shown as it is (2e-5), not
// as 0: the limits are exact.
void ExpectSame(const QVLP::Range& got, const lpref::RefRange& want, const std::string& what) {
    auto same = [](bool n1, double v1, bool n2, double v2) {
        return n1 == n2 && (n1 || std::fabs(v1 - v2) <= lpref::kRelTol * std::max(1.0, std::fabs(v2)));
    };
    EXPECT_TRUE(same(got.noLower, got.lower, want.noLower, want.lower))
        << what << " lower limit " << Text(got.noLower, got.lower) << ", reference " << Text(want.noLower, want.lower);
    EXPECT_TRUE(same(got.noUpper, got.upper, want.noUpper, want.upper))
        << what << " upper limit " << Text(got.noUpper, got.upper) << ", reference " << Text(want.noUpper, want.upper);
}

struct RangeCase {
    std::string name;
    Problem p;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// The same program in other units: a row times 10^5, a column times 10^-3.
Problem InOtherUnits(Problem p) {
    for (double& a : p.A[0]) a *= 1e5;
    p.b[0] *= 1e5;
    for (auto& row : p.A) row[2] *= 1e-3;
    p.c[2] *= 1e-3;
    return p;
}

std::vector<RangeCase> RangeCases() {
    return {{"BigMFiftyThousand", SwitchedCapacity(50000)},
            {"BigMMillion", SwitchedCapacity(1000000)},
            {"BigMOneThousand", SwitchedCapacity(1000)},
            {"BigMFiftyThousandOtherUnits", InOtherUnits(SwitchedCapacity(50000))}};
}

class WideRanging : public ::testing::TestWithParam<RangeCase> {};

TEST_P(WideRanging, RangesEqualTheReference) {
    const Problem& p = GetParam().p;
    const lpref::RefRanges want = lpref::Ranges(p);
    ASSERT_EQ(want.objective.size(), static_cast<std::size_t>(p.n()));
    qv::LPBlock lp;
    lp.intReportDecimals = 3;
    ASSERT_TRUE(SolveLP(lp, p).optimal());
    // The window leaves the transformed columns the ranges (and the report) read.
    QVLP::BuildLPSolutionLines(lp, 0);
    for (int j = 1; j <= p.n(); ++j)
        ExpectSame(QVLP::ObjectiveRange(lp, j), want.objective[static_cast<std::size_t>(j - 1)],
                   "X" + std::to_string(j) + " objective coefficient");
    for (int i = 1; i <= p.m(); ++i)
        ExpectSame(QVLP::RhsRange(lp, i), want.rhs[static_cast<std::size_t>(i - 1)],
                   "row " + std::to_string(i) + " right-hand side");
}

INSTANTIATE_TEST_SUITE_P(SwitchedCapacity, WideRanging, ::testing::ValuesIn(RangeCases()),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// What the window shows for the big-M row and its switch.
TEST(WideRangingWindow, BigMRowAndSwitchHaveTheirLimits) {
    qv::LPBlock lp;
    lp.intReportDecimals = 3;
    ASSERT_TRUE(SolveLP(lp, SwitchedCapacity(50000)).optimal());
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    auto line = [&](const std::string& head) {
        for (const std::string& l : lines)
            if (l.rfind(head, 0) == 0) return l;
        return std::string();
    };
    // The switch may fall to a cost of 0 (below it X4 would grow) and rise without limit.
    auto blanks = [](int k) { return std::string(static_cast<std::size_t>(k), ' '); };
    EXPECT_EQ(line("      X4 "), "      X4" + blanks(18) + "0.000" + blanks(11) + "900.000" + blanks(3) + " No Upper Limit");
    // Row 2 holds its basis from -49999 (X4 at its row-9 bound 1) to 1 (X4 at 0).
    EXPECT_EQ(line("       2 "), "       2" + blanks(13) + "-49999.000" + blanks(13) + "0.000" + blanks(13) + "1.000");
}

}  // namespace
