// Integer verdicts a student meets at once: knapsacks with right-hand sides in
// the millions (the optimum is the relaxation rounded down, but the at-least
// child comes first), and relaxations without a bound, with and without an
// integer point. Optima are the test's own enumeration; verdicts are argued
// case by case.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine_fixture.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LP_Engine.h"

using namespace enginetest;
using qv::EngineStatus;

namespace {

const std::vector<std::string> kAllGeneral = {"DIN"};

// max c1 X1 + c2 X2 subject to a1 X1 + a2 X2 <= b over whole X1, X2 >= 0
// (positive whole data): every X1, with X2 as large as the row allows.
struct TwoColumnKnapsack {
    long c1, c2, a1, a2, b;
};

void PrintTo(const TwoColumnKnapsack& k, std::ostream* os) {
    *os << "max " << k.c1 << "X1+" << k.c2 << "X2, " << k.a1 << "X1+" << k.a2 << "X2<" << k.b;
}

long BestByEnumeration(const TwoColumnKnapsack& k) {
    long best = -1;
    for (long x1 = 0; k.a1 * x1 <= k.b; ++x1) best = std::max(best, k.c1 * x1 + k.c2 * ((k.b - k.a1 * x1) / k.a2));
    return best;
}

class LargeRightHandSides : public ::testing::TestWithParam<TwoColumnKnapsack> {};

// The search used to walk X2 >= 1, 2, 3, ... before it ever tried X2 = 0, every
// node's bound beating "no incumbent", until the node limit. An incumbent from
// the root's point rounded closes that chain at once.
TEST_P(LargeRightHandSides, AnsweredExactlyWithinATenthOfASecondsWork) {
    const TwoColumnKnapsack k = GetParam();
    const Problem p = Make(0, {static_cast<double>(k.c1), static_cast<double>(k.c2)},
                           {{{static_cast<double>(k.a1), static_cast<double>(k.a2)}, LE, static_cast<double>(k.b)}},
                           kAllGeneral);
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits());
    ASSERT_EQ(r.status, EngineStatus::Optimal) << r.message;
    ASSERT_TRUE(r.exact);
    const auto& x = r.exact->result().x;
    EXPECT_EQ(x[1].get_den(), 1);
    EXPECT_EQ(x[2].get_den(), 1);
    EXPECT_LE(k.a1 * x[1] + k.a2 * x[2], k.b);
    EXPECT_EQ(r.exact->result().objective, BestByEnumeration(k));
    EXPECT_EQ(k.c1 * x[1] + k.c2 * x[2], r.exact->result().objective);
    EXPECT_LT(r.nodes, 50);
}

INSTANTIATE_TEST_SUITE_P(EngineIntegerVerdicts, LargeRightHandSides,
                         ::testing::Values(TwoColumnKnapsack{15, 2, 36, 34, 4294967},
                                           TwoColumnKnapsack{11, 13, 12, 14, 12345677},
                                           TwoColumnKnapsack{15, 2, 36, 34, 42949}));

struct Verdict {
    const char* name;
    Problem p;
    EngineStatus status;
};

void PrintTo(const Verdict& v, std::ostream* os) { *os << v.name; }

// Unless said otherwise the relaxation is unbounded: the program is unbounded
// exactly when it has an integer point.
std::vector<Verdict> Verdicts() {
    const int MAX = 0, MIN = 1;
    // X1..X3 general integers, X4 and X5 continuous.
    const std::vector<std::string> threeGeneral = {"BIN", "INT", "1", "2", "3", ""};
    return {
        // X1 - X2 = 0.5 has no whole solution: every term a multiple of 1.
        {"HalfStepEquality", Make(MAX, {1, 1}, {{{1, -1}, EQ, 0.5}}, kAllGeneral), EngineStatus::Infeasible},
        // The same in decimals: 0.2 X1 - 0.4 X2 takes multiples of 0.2 only.
        {"DecimalStepEquality", Make(MAX, {1, 1}, {{{0.2, -0.4}, EQ, 0.1}}, kAllGeneral), EngineStatus::Infeasible},
        // 0.2 is such a multiple: X1 = 1 + 2t, X2 = t for every whole t.
        {"DecimalStepEqualityMet", Make(MAX, {1, 1}, {{{0.2, -0.4}, EQ, 0.2}}, kAllGeneral), EngineStatus::Unbounded},
        // A bounded relaxation with the same row: no point either.
        {"HalfStepEqualityBounded", Make(MIN, {1, 1}, {{{1, -1}, EQ, 0.5}, {{1, 1}, LE, 40}}, kAllGeneral),
         EngineStatus::Infeasible},
        // (0, 0) is a point: unbounded along X1 = X2.
        {"WholePointExists", Make(MAX, {1, 1}, {{{1, -1}, LE, 1.5}}, kAllGeneral), EngineStatus::Unbounded},
        // 6 X1 + 10 X2 + 15 X3 reaches every whole number above 29, not 29:
        // only a search finds there is none. X4 rises without end with X5.
        {"FrobeniusNumberMissed",
         Make(MAX, {0, 0, 0, 1, 0}, {{{6, 10, 15, 0, 0}, EQ, 29}, {{0, 0, 0, 1, -1}, LE, 1}}, threeGeneral),
         EngineStatus::Infeasible},
        {"FrobeniusNumberPlusTwo",
         Make(MAX, {0, 0, 0, 1, 0}, {{{6, 10, 15, 0, 0}, EQ, 31}, {{0, 0, 0, 1, -1}, LE, 1}}, threeGeneral),
         EngineStatus::Unbounded},
        // Two rows of whole multiples of 2 between 0.5 and 1.5: none.
        {"RowsBetweenTwoMultiples",
         Make(MAX, {1, 1}, {{{2, -2}, GE, 0.5}, {{2, -2}, LE, 1.5}}, kAllGeneral), EngineStatus::Infeasible},
        // A minimization without a lower bound: X1 - X2 falls without end from (0, 1).
        {"MinimizeWithPoint", Make(MIN, {1, -1}, {{{1, 1}, GE, 1}}, kAllGeneral), EngineStatus::Unbounded},
    };
}

class UnboundedRelaxations : public ::testing::TestWithParam<Verdict> {};

TEST_P(UnboundedRelaxations, VerdictIsExact) {
    const Verdict& v = GetParam();
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, v.p, 1, TestLimits());
    ASSERT_EQ(r.status, v.status) << r.message;
    EXPECT_FALSE(r.printEnabled);
    EXPECT_EQ(r.title, "Solution");
    EXPECT_EQ(r.message, v.status == EngineStatus::Infeasible ? "No Feasible Solution" : "Problem is Unbounded.");
}

INSTANTIATE_TEST_SUITE_P(EngineIntegerVerdicts, UnboundedRelaxations, ::testing::ValuesIn(Verdicts()),
                         [](const ::testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); });

// X1 - X2 + X3 = 0.5 with X3 continuous in [0, 0.25]: X1 - X2 would have to lie
// in [0.25, 0.5], which no whole numbers do, but no row alone shows it and
// the columns have no upper bound: the search cannot end, and within its
// budget it says so rather than claim a verdict.
TEST(EngineIntegerVerdicts, UndecidedWithinTheBudgetEndsAtTheLimit) {
    const Problem p = Make(0, {1, 1, 0}, {{{1, -1, 1}, EQ, 0.5}, {{0, 0, 1}, LE, 0.25}}, {"BIN", "INT", "1", "2", ""});
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(20'000'000));
    ASSERT_EQ(r.status, EngineStatus::NodeLimit) << r.message;
    EXPECT_FALSE(r.printEnabled);
    EXPECT_EQ(r.message, "The limit of " + std::to_string(r.nodes) +
                             " branch-and-bound nodes was reached before the search ended. No solution is shown.");
}

}  // namespace
