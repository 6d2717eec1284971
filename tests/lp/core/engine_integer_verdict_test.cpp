// Integer verdicts a student meets at once: knapsacks with right-hand sides in
// the millions (the optimum is the relaxation rounded down, but the at-least
// child comes first), fixed-charge programs with general lots, and
// relaxations without a bound, with and without an integer point. Optima are
// the test's own enumeration or GLPK's search, checked in exact arithmetic;
// verdicts are argued case by case.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <ostream>
#include <string>

#include "engine_fixture.h"
#include "lp_reference.h"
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

// Products j with a lot Xj (general integer) switched on by Yj (binary) through
// Xj - Mj Yj <= 0, Mj from 20 to 60, ">" demand rows over the lots, costs of two
// decimals per unit and per switch; minimize. A search of these used to end at
// the limit, its relaxation's bound far from the optimum and the depth-first
// rule splitting cheap lots below it.
Problem FixedCharge(std::uint32_t seed, int products, int demands) {
    std::mt19937 g(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    auto cents = [](int v) { return std::round(v) / 100.0; };
    Problem p;
    p.opt = 1;
    const int n = 2 * products;
    std::vector<int> big(static_cast<std::size_t>(products));
    for (int j = 0; j < products; ++j) p.c.push_back(cents(pick(100, 2000)));
    for (int j = 0; j < products; ++j) p.c.push_back(cents(pick(2000, 20000)));
    for (int j = 0; j < products; ++j) {
        big[static_cast<std::size_t>(j)] = pick(20, 60);
        std::vector<double> a(static_cast<std::size_t>(n), 0.0);
        a[static_cast<std::size_t>(j)] = 1;
        a[static_cast<std::size_t>(products + j)] = -big[static_cast<std::size_t>(j)];
        p.row(a, LE, 0);
    }
    for (int i = 0; i < demands; ++i) {
        std::vector<double> a(static_cast<std::size_t>(n), 0.0);
        long most = 0;
        for (int j = 0; j < products; ++j)
            if (pick(0, 2) != 0) {
                const int hundredths = pick(100, 900);
                a[static_cast<std::size_t>(j)] = cents(hundredths);
                most += static_cast<long>(hundredths) * big[static_cast<std::size_t>(j)];
            }
        p.row(a, GE, cents(static_cast<int>(most * pick(15, 45) / 100)));
    }
    p.integerSection = {"BIN"};
    for (int j = products + 1; j <= n; ++j) p.integerSection.push_back(std::to_string(j));
    p.integerSection.push_back("INT");
    for (int j = 1; j <= products; ++j) p.integerSection.push_back(std::to_string(j));
    p.integerSection.push_back("");
    return p;
}

// The decimal a stored two-decimal number stands for, exactly.
mpq_class Cents(double v) {
    mpq_class q(static_cast<long>(std::llround(v * 100)), 100);
    q.canonicalize();
    return q;
}

TEST(EngineIntegerVerdicts, FixedChargeWithGeneralLots) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const int products = 10 + static_cast<int>(seed * 2 - 2), demands = 3 + static_cast<int>(seed % 6);
        const Problem p = FixedCharge(seed, products, demands);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<int> kinds(static_cast<std::size_t>(2 * products), lpref::General);
        for (int j = products; j < 2 * products; ++j) kinds[static_cast<std::size_t>(j)] = lpref::Binary;
        lpref::Glp P = lpref::Build(p, kinds);
        ASSERT_EQ(lpref::SolveExactly(P.get()), GLP_OPT);
        ASSERT_EQ(lpref::SearchIntegers(P.get()), 0);
        ASSERT_EQ(glp_mip_status(P.get()), GLP_OPT);
        // Whole lots and switches at costs in cents: the optimum is a whole number of cents.
        const mpq_class reference = Cents(glp_mip_obj_val(P.get()));
        qv::LPBlock lp;
        // About a second of work in a release build.
        const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(2'500'000'000LL));
        ASSERT_EQ(r.status, EngineStatus::Optimal) << r.message;
        const auto& x = r.exact->result().x;
        mpq_class cost = 0;
        for (int j = 1; j <= p.n(); ++j) {
            EXPECT_EQ(x[static_cast<std::size_t>(j)].get_den(), 1) << "X" << j;
            EXPECT_GE(x[static_cast<std::size_t>(j)], 0) << "X" << j;
            cost += Cents(p.c[static_cast<std::size_t>(j - 1)]) * x[static_cast<std::size_t>(j)];
        }
        for (int j = products + 1; j <= p.n(); ++j) EXPECT_LE(x[static_cast<std::size_t>(j)], 1);
        for (int i = 0; i < p.m(); ++i) {
            mpq_class lhs = 0;
            for (int j = 0; j < p.n(); ++j)
                lhs += Cents(p.A[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]) * x[static_cast<std::size_t>(j + 1)];
            const mpq_class b = Cents(p.b[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(p.rel[static_cast<std::size_t>(i)] == LE ? lhs <= b : lhs >= b) << "row " << i + 1;
        }
        EXPECT_EQ(cost, reference);
        EXPECT_EQ(r.exact->result().objective, -cost);
    }
}

}  // namespace
