// Simplex engine on linear programs: a catalogue of named problems with known
// optimum or status, the column set-up, the factors' invariant, and seeded
// random problems checked by an optimality certificate.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <optional>

#include "engine_fixture.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LP_Engine.h"

using namespace enginetest;
using qv::EngineStatus;

namespace {

// A catalogue entry: the program, the status it must end in and, for an optimum only, the
// objective and possibly the vertex. For example, in DorianMinimizeGreaterRows the point (3.6,
// 1.4) meets both rows exactly (25.2 + 2.8 = 28 and 7.2 + 16.8 = 24) and costs 180 + 140 = 320.
struct NamedLP {
    const char* name;
    Problem p;
    EngineStatus status;
    double objective = 0;
    // Left empty where the optimum is not a single point. In ZeroRowWithPositiveRhs, for instance,
    // X2 may take any value in [0, 1] at objective 3, so no vertex is compared.
    std::vector<double> x = {};  // the vertex the tie rules show, when checked
};

// Lets gtest print a case by its name rather than by the bytes of the struct when a parameterised
// test fails.
void PrintTo(const NamedLP& c, std::ostream* os) { *os << c.name; }

// Each row is {coefficients, relation, right-hand side}. Wyndor shows the pattern: at (2, 6) rows
// two and three are tight (12 <= 12, 6 + 12 <= 18) and 3*2 + 5*6 = 36.
std::vector<NamedLP> Catalogue() {
    // The objective senses as Make takes them: 0 maximizes, 1 minimizes.
    const int MAX = 0, MIN = 1;
    return {
        {"WyndorAllLessRows", Make(MAX, {3, 5}, {{{1, 0}, LE, 4}, {{0, 2}, LE, 12}, {{3, 2}, LE, 18}}),
         EngineStatus::Optimal, 36, {2, 6}},
        {"GiapettoTextbook", Make(MAX, {3, 2}, {{{2, 1}, LE, 100}, {{1, 1}, LE, 80}, {{1, 0}, LE, 40}}),
         EngineStatus::Optimal, 180, {20, 60}},
        {"DorianMinimizeGreaterRows", Make(MIN, {50, 100}, {{{7, 2}, GE, 28}, {{2, 12}, GE, 24}}),
         EngineStatus::Optimal, 320, {3.6, 1.4}},
        {"DietMinimize", Make(MIN, {2, 3}, {{{1, 1}, GE, 4}, {{1, 3}, GE, 6}}), EngineStatus::Optimal, 9, {3, 1}},
        {"EqualityRow", Make(MAX, {1, 1}, {{{1, 2}, EQ, 4}, {{1, 0}, LE, 3}}), EngineStatus::Optimal, 3.5, {3, 0.5}},
        {"EqualityRowRhsZero", Make(MAX, {1, 0}, {{{1, -1}, EQ, 0}, {{0, 1}, LE, 5}}), EngineStatus::Optimal, 5, {5, 5}},
        {"GreaterRowRhsZero", Make(MAX, {2, 1}, {{{1, -1}, GE, 0}, {{1, 1}, LE, 4}}), EngineStatus::Optimal, 8, {4, 0}},
        // Redundant equalities: an artificial stays basic at zero into phase 2.
        {"TransportationRedundantEqualities",
         Make(MIN, {4, 6, 5, 3},
              {{{1, 1, 0, 0}, EQ, 20}, {{0, 0, 1, 1}, EQ, 30}, {{1, 0, 1, 0}, EQ, 25}, {{0, 1, 0, 1}, EQ, 25}}),
         EngineStatus::Optimal, 180, {20, 0, 5, 25}},
        {"NegativeRhsRepairedByDual", Make(MAX, {1, 1}, {{{-1, -1}, LE, -5}, {{1, 0}, LE, 3}, {{0, 1}, LE, 4}}),
         EngineStatus::Optimal, 7, {3, 4}},
        {"NegativeRhsMinimize", Make(MIN, {3, 2}, {{{-1, -1}, LE, -5}, {{1, 0}, LE, 3}}), EngineStatus::Optimal, 10,
         {0, 5}},
        {"NegativeRhsOnGreaterRow", Make(MAX, {-1, -1}, {{{1, 1}, GE, -3}, {{1, -1}, LE, 2}}), EngineStatus::Optimal, 0,
         {0, 0}},
        {"ZeroRowWithPositiveRhs", Make(MAX, {1, 0}, {{{0, 0}, LE, 10}, {{1, 0}, LE, 3}, {{0, 1}, LE, 1}}),
         EngineStatus::Optimal, 3},
        {"ZeroObjective", Make(MAX, {0, 0}, {{{1, 1}, LE, 4}}), EngineStatus::Optimal, 0, {0, 0}},
        {"FreeDirectionWithoutGain", Make(MAX, {-1, 0}, {{{1, -1}, LE, 1}}), EngineStatus::Optimal, 0},
        {"DegenerateVertex", Make(MAX, {3, 2}, {{{1, 1}, LE, 4}, {{1, 0}, LE, 4}, {{2, 1}, LE, 8}}),
         EngineStatus::Optimal, 12, {4, 0}},
        // Beale's example cycles under the largest-coefficient rule without a guard.
        {"BealeCycling",
         Make(MAX, {0.75, -20, 0.5, -6},
              {{{0.25, -8, -1, 9}, LE, 0}, {{0.5, -12, -0.5, 3}, LE, 0}, {{0, 0, 1, 0}, LE, 1}}),
         EngineStatus::Optimal, 1.25},
        // Equal reduced costs and equal objective coefficients: the lower column
        // enters first, so the optimum shown is (3, 1), not (1, 3).
        {"TieLowerColumnEntersFirst", Make(MAX, {1, 1}, {{{1, 1}, LE, 4}, {{1, 0}, LE, 3}, {{0, 1}, LE, 3}}),
         EngineStatus::Optimal, 4, {3, 1}},
        {"TieMirrored", Make(MAX, {1, 1}, {{{1, 1}, LE, 4}, {{0, 1}, LE, 3}, {{1, 0}, LE, 3}}),
         EngineStatus::Optimal, 4, {3, 1}},
        {"ContradictoryRows", Make(MAX, {1, 1}, {{{1, 1}, LE, 2}, {{1, 1}, GE, 5}}), EngineStatus::Infeasible},
        {"ContradictoryEqualities", Make(MIN, {1, 1}, {{{1, 1}, EQ, 2}, {{2, 2}, EQ, 5}}), EngineStatus::Infeasible},
        {"NegativeRhsNoRepair", Make(MAX, {1, 1}, {{{1, 1}, LE, -1}}), EngineStatus::Infeasible},
        {"ZeroRowNegativeRhs", Make(MAX, {1}, {{{0}, LE, -5}, {{1}, LE, 3}}), EngineStatus::Infeasible},
        {"UnboundedRay", Make(MAX, {1, 1}, {{{1, -1}, LE, 1}}), EngineStatus::Unbounded},
        {"MinimizeUnbounded", Make(MIN, {-1}, {{{1}, GE, 1}}), EngineStatus::Unbounded},
        // A rising basic variable without an upper bound must not stop the step
        // at 10^15: this is unbounded, never an "optimum" near 10^15.
        {"UnboundedThroughUnlimitedBasic",
         Make(MAX, {7, 7, 0},
              {{{8, 6, 2}, GE, 1}, {{7, 0, 3}, LE, 16}, {{7, 6, 3}, GE, 4}, {{4, 0, 4}, EQ, 2}}),
         EngineStatus::Unbounded},
    };
}

// Runs SolvesToKnownOutcome once for every entry of Catalogue().
class EngineCatalogue : public ::testing::TestWithParam<NamedLP> {};

// The status is asserted first, so a wrong status stops the case before the message or objective
// checks, which would only add noise.
TEST_P(EngineCatalogue, SolvesToKnownOutcome) {
    const NamedLP& c = GetParam();
    qv::LPBlock lp;
    qv::EngineResult r = SolveLP(lp, c.p);
    ASSERT_EQ(r.status, c.status) << r.message;
    // Infeasible and unbounded outcomes carry no solution; only the message box fields are
    // checked, and the objective and x of the entry are ignored.
    if (c.status != EngineStatus::Optimal) {
        EXPECT_FALSE(r.printEnabled);
        EXPECT_EQ(r.title, "Solution");
        EXPECT_EQ(r.icon, qv::EngineIcon::Information);
        EXPECT_EQ(r.message, c.status == EngineStatus::Infeasible ? "No Feasible Solution" : "Problem is Unbounded.");
        return;
    }
    EXPECT_TRUE(r.printEnabled);
    EXPECT_TRUE(r.message.empty());
    // The tolerance is relative but never below 1e-9 absolute, so objectives of 0 (ZeroObjective,
    // NegativeRhsOnGreaterRow) are still held to 1e-9.
    EXPECT_NEAR(r.objectiveValue(), c.objective, 1e-9 * std::max(1.0, std::fabs(c.objective)));
    // An empty string means the optimality certificate held for the stored block.
    EXPECT_EQ(CertificateFailure(lp, c.p), "");
    if (!c.x.empty()) {
        std::vector<double> x = Solution(lp);
        for (std::size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(x[j], c.x[j], 1e-9) << "x" << j + 1;
    }
}

// The generator names each case after NamedLP::name, so names must stay unique and made of
// letters, digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Simplex, EngineCatalogue, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<NamedLP>& info) { return std::string(info.param.name); });

// The added columns, their names, kinds and bounds; row 0 in maximization form.
TEST(EngineSimplex, SetUpColumnsAndMaximizationForm) {
    // Minimizes 2x1 + 3x2 with one row of each relation: row 1 is ">", row 2 "<", row 3 "=".
    Problem p = Make(1, {2, 3}, {{{1, 1}, GE, 4}, {{1, 3}, LE, 12}, {{1, -1}, EQ, 0}});
    qv::LPBlock lp;
    ASSERT_TRUE(SolveLP(lp, p).optimal());
    // Two decision columns, then two for the ">" row (surplus 3 and artificial 4), one slack for
    // the "<" row (5) and one artificial for the "=" row (6).
    EXPECT_EQ(lp.intColumnCount, 2 + 2 + 1 + 1);
    EXPECT_EQ(lp.strVariableNames(3), "Splus 1");
    EXPECT_EQ(lp.strVariableNames(4), "Equal 1");
    EXPECT_EQ(lp.strVariableNames(5), "Slack 2");
    EXPECT_EQ(lp.strVariableNames(6), "Equal 3");
    // For the ">" row the column recorded is its artificial (4), not its surplus (3).
    EXPECT_EQ(lp.intRowSlackColumns(1), 4);
    EXPECT_EQ(lp.intRowSlackColumns(2), 5);
    EXPECT_EQ(lp.intRowSlackColumns(3), 6);
    // Row 0 is the objective turned to maximization: minimizing 2x1 + 3x2 stores -2 and -3.
    EXPECT_DOUBLE_EQ(lp.dblProblemMatrix(0, 1).num(), -2);
    EXPECT_DOUBLE_EQ(lp.dblProblemMatrix(0, 2).num(), -3);
    EXPECT_DOUBLE_EQ(lp.dblProblemMatrix(0, 4).num(), -1);
    // The surplus enters its own row with -1 and is absent from the other rows, so row 2 holds no
    // entry for column 3.
    EXPECT_DOUBLE_EQ(lp.dblProblemMatrix(1, 3).num(), -1);
    EXPECT_TRUE(lp.dblProblemMatrix(2, 3).IsEmpty());
    for (int j = 1; j <= lp.intColumnCount; ++j) {
        // After the run the phase costs equal row 0 for every column, and every column, added ones
        // included, has the upper bound 1e15.
        EXPECT_DOUBLE_EQ(lp.dblPhaseCosts(j), lp.dblProblemMatrix(0, j).num());
        EXPECT_EQ(lp.dblUpperBounds(j), 1e15);
    }
    EXPECT_EQ(lp.intPhase, 2);
    EXPECT_EQ(lp.intRoundDigits, 6);
    // Artificials that left the basis never come back.
    for (int j = 3; j <= lp.intColumnCount; ++j) {
        if (std::abs(lp.intColumnKinds(j)) == 4) {
            EXPECT_GT(lp.intColumnKinds(j), 0);
        }
    }
}

// 50 ">" rows and 100 decision columns give 100 + 2 * 50 = 200 columns, a surplus and an
// artificial for each row.
TEST(EngineSimplex, FullCapacityGreaterRowsUseAllColumns) {
    Problem p = RandomOptimalLP(4242, 50, 100, /*allGE=*/true, /*opt=*/1);
    qv::LPBlock lp;
    qv::EngineResult r = SolveLP(lp, p);
    ASSERT_TRUE(r.optimal()) << r.message;
    EXPECT_EQ(lp.intColumnCount, 200);
    EXPECT_EQ(CertificateFailure(lp, p), "");
}

// L^-1 B = U after many updates, and U is exactly zero below its diagonal.
TEST(EngineSimplex, FactorsMatchTheFinalBasis) {
    for (std::uint32_t seed : {11u, 12u, 13u}) {
        Problem p = RandomOptimalLP(seed, 30, 60);
        qv::LPBlock lp;
        ASSERT_TRUE(SolveLP(lp, p).optimal());
        const int m = lp.intConstraintCount;
        double worst = 0;
        for (int i = 1; i <= m; ++i)
            for (int q = 1; q <= m; ++q) {
                const int col = lp.intBasisColumns(q);
                double s = 0;
                for (int k = 1; k <= m; ++k) s += lp.dblBasisLInverse(i, k) * lp.dblProblemMatrix(k, col).num();
                worst = std::max(worst, std::fabs(s - lp.dblBasisUMatrix(i, q)));
                if (i > q) {
                    EXPECT_EQ(lp.dblBasisUMatrix(i, q), 0.0);
                }
            }
        EXPECT_LT(worst, 1e-9) << "seed " << seed;
    }
}

// The floating run overflows (an objective of 1e314); the program is
// decided exactly from the logicals all the same: no error box.
TEST(EngineSimplex, ArithmeticOverflowIsDecidedExactly) {
    // Maximizing 1e300 x1 under x1 <= 1e14 gives 1e314, beyond the largest double, so only the
    // exact result can report it.
    Problem p = Make(0, {1e300}, {{{1}, LE, 1e14}});
    qv::LPBlock lp;
    qv::EngineResult r = SolveLP(lp, p);
    ASSERT_EQ(r.status, EngineStatus::Optimal);
    EXPECT_TRUE(r.printEnabled);
    ASSERT_TRUE(r.exact);
    mpz_class want;
    // 10^314 is built as a GMP integer because no double can hold it.
    mpz_ui_pow_ui(want.get_mpz_t(), 10, 314);
    EXPECT_EQ(r.exact->result().objective, qv::Exact::Q(want));
    EXPECT_EQ(r.exact->result().x[1], qv::Exact::Q(100000000000000));
}

// A floating run stopped by its guard is decided exactly from where it
// stopped; a budget used up ends the run with the iteration message.
TEST(EngineSimplex, IterationGuardIsDecidedExactlyAndTheBudgetEndsTheRun) {
    // With a guard of 5 iterations and a budget too large to matter, the guarded run must still
    // end at the same exact objective as the unguarded one.
    Problem p = RandomOptimalLP(77, 40, 80);
    {
        qv::LPBlock lp;
        const qv::EngineResult r = SolveLP(lp, p, 0, TestLimits(100'000'000'000LL, 5));
        EXPECT_EQ(r.status, EngineStatus::Optimal);
        qv::LPBlock again;
        const qv::EngineResult full = SolveLP(again, p, 0, TestLimits(100'000'000'000LL));
        ASSERT_TRUE(r.exact && full.exact);
        EXPECT_EQ(r.exact->result().objective, full.exact->result().objective);
    }
    struct Case { qv::EngineLimits limits; long maxIterations; };
    // One case: a budget of 30,000 must stop the run with at most 6 iterations counted.
    for (Case c : {Case{TestLimits(30'000), 5}}) {
        qv::LPBlock lp;
        qv::EngineResult r = SolveLP(lp, p, 0, c.limits);
        EXPECT_EQ(r.status, EngineStatus::IterationLimit);
        EXPECT_FALSE(r.printEnabled);
        EXPECT_EQ(r.title, "Solution");
        EXPECT_EQ(r.icon, qv::EngineIcon::Information);
        EXPECT_LE(r.iterations, c.maxIterations + 1);
        // The number in the message is the guard when one is set, otherwise the iterations
        // actually done.
        EXPECT_EQ(r.message, "The limit of " + std::to_string(c.limits.runIterationGuard > 0 ? c.limits.runIterationGuard : r.iterations) +
                                 " simplex iterations was reached before the problem was solved. No solution is shown.");
    }
}

// Seeded random programs, feasible and bounded by construction, mixed relations.
TEST(EngineSimplex, RandomFeasibleProgramsHaveCertificates) {
    struct Size { int m, n, count; };
    // Sizes run from 3x2, with fewer columns than rows, up to 50x100.
    for (Size s : {Size{3, 2, 40}, Size{5, 8, 40}, Size{12, 10, 30}, Size{25, 50, 10}, Size{50, 100, 6}}) {
        for (int k = 0; k < s.count; ++k) {
            // Seeds are 1000 * m + k, so each size has its own range; 25x50 uses 25000 to 25009.
            const std::uint32_t seed = static_cast<std::uint32_t>(1000 * s.m + k);
            Problem p = RandomOptimalLP(seed, s.m, s.n);
            qv::LPBlock lp;
            qv::EngineResult r = SolveLP(lp, p, 0, TestLimits());
            ASSERT_TRUE(r.optimal()) << s.m << "x" << s.n << " seed " << seed << ": " << r.message;
            ASSERT_EQ(CertificateFailure(lp, p), "") << s.m << "x" << s.n << " seed " << seed;
            // The reported objective must match the one recomputed from the stored solution.
            EXPECT_NEAR(r.objectiveValue(), Objective(p, Solution(lp)), 1e-9 * std::max(1.0, std::fabs(r.objectiveValue())));
        }
    }
}

TEST(EngineSimplex, RandomInfeasibleAndUnboundedProgramsAreReported) {
    struct Size { int m, n; };
    for (Size s : {Size{4, 3}, Size{10, 12}, Size{30, 40}, Size{50, 100}}) {
        for (int k = 0; k < 8; ++k) {
            // 7000 + 100 * m + k keeps the sizes apart, so 30x40 uses 10000 to 10007. The same
            // seed feeds both generators, and one block is reused for both solves.
            const std::uint32_t seed = static_cast<std::uint32_t>(7000 + 100 * s.m + k);
            qv::LPBlock lp;
            qv::EngineResult inf = SolveLP(lp, RandomInfeasibleLP(seed, s.m, s.n), 0, TestLimits());
            EXPECT_EQ(inf.status, EngineStatus::Infeasible) << s.m << "x" << s.n << " seed " << seed;
            qv::EngineResult unb = SolveLP(lp, RandomUnboundedLP(seed, s.m, s.n), 0, TestLimits());
            EXPECT_EQ(unb.status, EngineStatus::Unbounded) << s.m << "x" << s.n << " seed " << seed;
        }
    }
}

// A second run on a freshly stored block gives the same answer: nothing of the
// previous run leaks into the next.
TEST(EngineSimplex, RunsAreIndependent) {
    // a is solved, then b of a different shape, then a again on the same block. Objective and
    // iteration count are compared exactly, so any state left over from b's run would show up as a
    // difference.
    Problem a = RandomOptimalLP(5, 20, 30), b = RandomOptimalLP(6, 8, 5);
    qv::LPBlock lp;
    qv::EngineResult r1 = SolveLP(lp, a);
    SolveLP(lp, b);
    qv::EngineResult r3 = SolveLP(lp, a);
    ASSERT_TRUE(r1.optimal());
    EXPECT_EQ(r1.objectiveValue(), r3.objectiveValue());
    EXPECT_EQ(r1.iterations, r3.iterations);
}

}  // namespace
