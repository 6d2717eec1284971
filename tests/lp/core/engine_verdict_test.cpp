// Programs whose numbers span many orders of magnitude: big-M capacity rows
// with a binary switch, fixed charges, one huge coefficient, rows and columns
// in units far apart. The engine's absolute thresholds once gave wrong verdicts
// on these; every verdict is now judged here from the data as entered, by
// certificates the test computes itself, and by optima found with a reference
// solver (GLPK's glpsol) when the table was written.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/LP_Engine.h"
#include "lp_reference.h"

using namespace enginetest;
using qv::EngineStatus;

namespace {

// The test's own tolerance, relative to the terms of each row or sum.
constexpr double kRel = 1e-7;

// Linear program: rows, dual prices of the right signs (maximization form),
// reduced costs of the decision variables of the sign their value allows, and
// the primal objective equal to the dual one.
std::string LPCertificateFailure(const Problem& p, const qv::LPBlock& lp) {
    const std::vector<double> x = Solution(lp);
    if (std::string f = lpref::RowViolation(p, x, {}, kRel); !f.empty()) return f;
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    double primal = 0, dual = 0, size = 0, ymax = 0, cmax = 0;
    for (int i = 0; i < p.m(); ++i) ymax = std::max(ymax, std::fabs(lp.dblDualPrices(i + 1)));
    for (double c : p.c) cmax = std::max(cmax, std::fabs(c));
    for (int i = 0; i < p.m(); ++i) {
        const double y = lp.dblDualPrices(i + 1);
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if ((rel == LE && y < -kRel * (ymax + cmax)) || (rel == GE && y > kRel * (ymax + cmax)))
            return "dual price of row " + std::to_string(i + 1) + " has the wrong sign";
        dual += y * p.b[static_cast<std::size_t>(i)];
        size += std::fabs(y * p.b[static_cast<std::size_t>(i)]);
    }
    for (int j = 0; j < p.n(); ++j) {
        const auto uj = static_cast<std::size_t>(j);
        double d = sign * p.c[uj], terms = std::fabs(p.c[uj]);
        for (int i = 0; i < p.m(); ++i) {
            d -= lp.dblDualPrices(i + 1) * p.A[static_cast<std::size_t>(i)][uj];
            terms += std::fabs(lp.dblDualPrices(i + 1) * p.A[static_cast<std::size_t>(i)][uj]);
        }
        if (d > kRel * terms) return "reduced cost of X" + std::to_string(j + 1) + " is " + std::to_string(d);
        if (x[uj] > 0 && d < -kRel * terms) return "X" + std::to_string(j + 1) + " > 0 with a negative reduced cost";
        primal += sign * p.c[uj] * x[uj];
        size += std::fabs(p.c[uj] * x[uj]);
    }
    if (std::fabs(primal - dual) > kRel * size)
        return "primal " + std::to_string(primal) + " and dual " + std::to_string(dual) + " differ";
    return {};
}

std::string IntegralFailure(const Problem& p, const std::vector<double>& x) {
    const bool all = !p.integerSection.empty() && (p.integerSection[0] == "DBI" || p.integerSection[0] == "DIN");
    for (int j = 0; j < p.n(); ++j) {
        bool restricted = all;
        for (std::size_t k = 1; k < p.integerSection.size(); ++k)
            if (p.integerSection[k] == std::to_string(j + 1)) restricted = true;
        const double v = x[static_cast<std::size_t>(j)];
        if (restricted && std::fabs(v - std::round(v)) > 1e-6) return "X" + std::to_string(j + 1) + " not whole";
    }
    return {};
}

struct Case {
    const char* name;
    Problem p;
    EngineStatus status;
    double objective = 0;  // the reference optimum
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Binary(std::vector<std::string> columns) {
    std::vector<std::string> s = {"BIN"};
    s.insert(s.end(), columns.begin(), columns.end());
    s.push_back("INT");
    s.push_back("");
    return s;
}

// Ten rows: a plant opens (X4, its fixed cost) before it produces (X2 <= M X4),
// ordinary rows around it. The switch is continuous, as in the textbook
// relaxation, so a value of 1/M is its true optimum.
Problem BigMTenRows(double M) {
    return Make(1, {3, 5, 2, 40, 4, 6},
                {{{1, 1, 1, 0, 0, 0}, GE, 12},
                 {{0, 1, 0, -M, 0, 0}, LE, 0},
                 {{1, 0, 0, 0, 1, 0}, GE, 4},
                 {{0, 0, 1, 0, 0, 1}, GE, 3},
                 {{2, 1, 0, 0, 1, 0}, LE, 30},
                 {{1, 0, 1, 0, 0, 0}, LE, 10.5},
                 {{0, 0, 0, 0, 1, 1}, GE, 2.5},
                 {{1, -1, 0, 0, 0, 0}, LE, 8},
                 {{0, 0, 1, 0, -1, 0}, LE, 6},
                 {{1, 1, 1, 0, 1, 1}, LE, 40}});
}

std::vector<Case> Table() {
    const int MAX = 0, MIN = 1;
    return {
        // A switch of 1e-5 would open 0.4 of capacity: the first row breaks.
        {"BinarySwitchBigM",
         Make(MAX, {10, -100000}, {{{1, -100000}, LE, 0}, {{1, 0}, LE, 0.4}}, Binary({"2"})),
         EngineStatus::Optimal, 0},
        // Once X1 enters, the other entries of its row are 1e-6 times the
        // pivot and were skipped: "Unbounded".
        {"OneHugeCoefficient",
         Make(MAX, {5, 4, 3}, {{{1000000, 1, 1}, LE, 728.5}, {{2, 3, 1}, LE, 5}, {{4, 1, 2}, LE, 11}}),
         EngineStatus::Optimal, 15},
        {"OneHugeCoefficientMillionRhs",
         Make(MAX, {5, 4, 3}, {{{1000000, 1, 1}, LE, 1000000}, {{2, 3, 1}, LE, 5}, {{4, 1, 2}, LE, 11}}),
         EngineStatus::Optimal, 15},
        // Fixed charge: closed as "No Feasible Solution".
        {"FixedChargeClosedAsInfeasible",
         Make(MAX, {1, 700, -2500, -500000},
              {{{1, 0, -100000, 0}, LE, 0}, {{0, 1, 0, -100000}, LE, 0}, {{5, 3, 0, 0}, GE, 64.5},
               {{5, 1, 0, 0}, LE, 56.5}},
              Binary({"3", "4"})),
         EngineStatus::Optimal, -460450},
        // The branch with the optimum was closed as infeasible by the dual
        // ratio test: -131500 shown.
        {"FixedChargeBranchLost",
         Make(MAX, {-10000, 700, -2500, -50000},
              {{{1, 0, -100000, 0}, LE, 0}, {{0, 1, 0, -100000}, LE, 0}, {{5, 3, 0, 0}, GE, 64.5},
               {{5, 1, 0, 0}, LE, 70}},
              Binary({"3", "4"})),
         EngineStatus::Optimal, -1000},
        // X4 = 1e-6 zeroed breaks row 2 by a unit.
        {"BigMTenRowsMillion", BigMTenRows(1e6), EngineStatus::Optimal, 40.50006},
        {"BigMTenRowsFiftyThousand", BigMTenRows(5e4), EngineStatus::Optimal, 40.5012},
        // The textbook big-M method typed by hand: artificials A1, A2 with
        // cost M in a minimization.
        {"TextbookBigMMethod",
         Make(MIN, {2, 3, 1000000, 1000000}, {{{0.5, 0.25, 0, 0}, LE, 4}, {{1, 3, 1, 0}, GE, 20}, {{1, 1, 0, 1}, EQ, 10}}),
         EngineStatus::Optimal, 25},
        // A budget in dollars beside rows in tons.
        {"DollarsBesideTons",
         Make(MAX, {0.004, 0.003, 0.0025},
              {{{250000, 310000, 180000}, LE, 9000000}, {{0.002, 0.001, 0.003}, LE, 0.08}, {{1, 1, 1}, LE, 35}}),
         EngineStatus::Optimal, 0.14},
        {"WideRangeInfeasible",
         Make(MAX, {1, 1}, {{{1000000, 1}, LE, 1}, {{1, 0.000001}, GE, 2}}), EngineStatus::Infeasible},
        {"WideRangeUnbounded",
         Make(MAX, {0.001, 1}, {{{1000000, -1}, LE, 5}, {{-1, 0.000001}, LE, 3}}), EngineStatus::Unbounded},
    };
}

class Verdicts : public ::testing::TestWithParam<Case> {};

TEST_P(Verdicts, VerdictAndOptimumHoldOnTheData) {
    const Case& c = GetParam();
    const bool integer = !c.p.integerSection.empty();
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, c.p, integer ? 1 : 0);
    ASSERT_EQ(r.status, c.status) << r.message;
    if (c.status != EngineStatus::Optimal) {
        EXPECT_FALSE(r.printEnabled);
        return;
    }
    const std::vector<double> x = Solution(lp);
    EXPECT_EQ(lpref::RowViolation(c.p, x, {}, kRel), "");
    if (integer)
        EXPECT_EQ(IntegralFailure(c.p, x), "");
    else
        EXPECT_EQ(LPCertificateFailure(c.p, lp), "");
    const double tol = 1e-7 * std::max(1.0, std::fabs(c.objective));
    EXPECT_NEAR(r.objectiveValue(), c.objective, tol);
    EXPECT_NEAR(Objective(c.p, x), c.objective, tol);
    // The window computes its objective from the state the engine left.
    QVLP::ComputeObjectiveValue(lp);
    EXPECT_NEAR(c.p.opt == 1 ? -lp.dblObjectiveValue : lp.dblObjectiveValue, c.objective, tol);
}

INSTANTIATE_TEST_SUITE_P(Engine, Verdicts, ::testing::ValuesIn(Table()),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeded problems in mixed units (rows and columns scaled apart by up to
// 10^9), 3x2 to 50x100: each answer holds by the test's certificate and its
// objective is the one the same problem has in ordinary units.
TEST(VerdictsFarApart, MixedUnitsKeepTheOrdinaryOptimum) {
    struct Size { int m, n, count; };
    for (Size s : {Size{3, 2, 30}, Size{5, 8, 30}, Size{12, 10, 20}, Size{25, 50, 10}, Size{50, 100, 6}}) {
        for (int k = 0; k < s.count; ++k) {
            const auto seed = static_cast<std::uint32_t>(500 * s.m + k);
            const Problem ordinary = RandomOptimalLP(seed, s.m, s.n);
            const Problem wide = WideRangeLP(seed, s.m, s.n);
            qv::LPBlock a, b;
            const qv::EngineResult ra = SolveLP(a, ordinary);
            ASSERT_TRUE(ra.optimal()) << seed;
            ASSERT_EQ(LPCertificateFailure(ordinary, a), "") << seed;
            const qv::EngineResult rb = SolveLP(b, wide, 0, TestLimits(20'000'000'000LL));
            ASSERT_TRUE(rb.optimal()) << s.m << "x" << s.n << " seed " << seed << ": " << rb.message;
            EXPECT_EQ(LPCertificateFailure(wide, b), "") << s.m << "x" << s.n << " seed " << seed;
            // The same optimum exactly: the units change nothing.
            ASSERT_TRUE(ra.exact && rb.exact);
            EXPECT_EQ(rb.exact->result().objective, ra.exact->result().objective) << s.m << "x" << s.n << " seed " << seed;
        }
    }
}

// The big-M ten-row program with M from 10 to 10^7: every answer holds, and
// its objective is 40.5 + 60 / M (the switch X4 = 1.5 / M at cost 40).
TEST(VerdictsFarApart, BigMOverSevenOrders) {
    for (double M = 10; M <= 1e7; M *= 10) {
        const Problem p = BigMTenRows(M);
        qv::LPBlock lp;
        const qv::EngineResult r = SolveLP(lp, p);
        ASSERT_TRUE(r.optimal()) << M << ": " << r.message;
        EXPECT_EQ(LPCertificateFailure(p, lp), "") << M;
        EXPECT_NEAR(r.objectiveValue(), 40.5 + 60 / M, 1e-7 * 40.5) << M;
    }
}

// Coefficients 10^600 apart: the floating run loses the optimum (both values
// near 10^-300) to the zeroing of small values, the exact step finds it:
// x1 = x2 = 1 / (10^300 + 10^-300), objective twice that.
TEST(VerdictsFarApart, ExactWhereTheFloatingRunFails) {
    const Problem p = Make(0, {1, 1}, {{{1e300, 1e-300}, LE, 1}, {{1e-300, 1e300}, LE, 1}});
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p);
    ASSERT_EQ(r.status, EngineStatus::Optimal);
    ASSERT_TRUE(r.exact);
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 300);
    const qv::Exact::Q x = 1 / (qv::Exact::Q(big) + qv::Exact::Q(mpz_class(1), big));
    EXPECT_EQ(r.exact->result().x[1], x);
    EXPECT_EQ(r.exact->result().x[2], x);
    EXPECT_EQ(r.exact->result().objective, 2 * x);
    // The cells keep what was typed.
    EXPECT_EQ(lp.dblProblemMatrix(1, 1).num(), 1e300);
    EXPECT_EQ(lp.dblProblemMatrix(2, 1).num(), 1e-300);
    EXPECT_EQ(lp.dblProblemMatrix(1, 0).num(), 1.0);
}

// The window of a program whose floating run went wrong reads the exact
// answer: values, slack, dual prices, reduced costs and both kinds of ranges
// (reference: glpsol's sensitivity report of the same program).
TEST(VerdictsFarApart, WindowReadsTheExactAnswer) {
    const Problem p = Make(0, {5, 4, 3}, {{{1000000, 1, 1}, LE, 728.5}, {{2, 3, 1}, LE, 5}, {{4, 1, 2}, LE, 11}});
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p);
    ASSERT_TRUE(r.optimal()) << r.message;
    QVLP::BuildLPSolutionLines(lp, 0);
    const double t = 1e-9;
    EXPECT_NEAR(QVLP::VariableValue(lp, 3), 5, t);
    EXPECT_NEAR(QVLP::SlackSurplus(lp, 1), 723.5, t);
    EXPECT_NEAR(QVLP::SlackSurplus(lp, 3), 1, t);
    EXPECT_NEAR(QVLP::DualPrice(lp, 1), 0, t);
    EXPECT_NEAR(QVLP::DualPrice(lp, 2), 3, t);
    EXPECT_NEAR(QVLP::DualPrice(lp, 3), 0, t);
    EXPECT_NEAR(std::fabs(QVLP::ReducedCost(lp, 1)), 1, t);
    EXPECT_NEAR(std::fabs(QVLP::ReducedCost(lp, 2)), 5, t);
    const QVLP::Range x1 = QVLP::ObjectiveRange(lp, 1), x2 = QVLP::ObjectiveRange(lp, 2), x3 = QVLP::ObjectiveRange(lp, 3);
    EXPECT_TRUE(x1.noLower);
    EXPECT_NEAR(x1.upper, 6, t);
    EXPECT_TRUE(x2.noLower);
    EXPECT_NEAR(x2.upper, 9, t);
    EXPECT_NEAR(x3.lower, 2.5, t);
    EXPECT_TRUE(x3.noUpper);
    const QVLP::Range b1 = QVLP::RhsRange(lp, 1), b2 = QVLP::RhsRange(lp, 2), b3 = QVLP::RhsRange(lp, 3);
    EXPECT_NEAR(b1.lower, 5, t);
    EXPECT_TRUE(b1.noUpper);
    EXPECT_NEAR(b2.lower, 0, t);
    EXPECT_NEAR(b2.upper, 5.5, t);
    EXPECT_NEAR(b3.lower, 10, t);
    EXPECT_TRUE(b3.noUpper);
}

}  // namespace
