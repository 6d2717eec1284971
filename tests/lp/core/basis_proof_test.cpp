// The floating proof of an optimal basis. Whatever it passes must be exactly
// optimal on the decimals typed (the test's own certificate on the exact
// numbers at that basis); it must refuse a basis whose strictness lives only
// in the doubles (0.3 - 0.1 - 0.2 is not zero in doubles); and it must pass
// the ordinary programs, so that a Solve takes the fast road.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "exact_certificate.h"
#include "lp/core/BasisProof.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/SolutionCheck.h"

using namespace enginetest;

namespace {

qv::SolutionCheck::TypedProblem Captured(const Problem& p) {
    qv::LPBlock lp;
    Fill(lp, p);
    return qv::SolutionCheck::Capture(lp, 0, qv::Exact::kNoUpperBound);
}

struct Judged {
    bool solved = false;  // Optimal, with an exact outcome
    bool proved = false;  // the proof passed on the answer's basis
    std::string failure;  // "" when every check held
};

// Solves p, then runs the proof on the basis of the exact answer and, where
// it passes, proves that basis optimal with the test's own certificate.
Judged Judge(const Problem& p) {
    Judged j;
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p);
    if (!r.optimal() || !r.exact) return j;
    j.solved = true;
    if (std::string f = exactcert::OptimalFailure(*r.exact); !f.empty()) {
        j.failure = "answer: " + f;
        return j;
    }
    const qv::Exact::Basis& basis = r.exact->result().basis;
    const qv::SolutionCheck::TypedProblem typed = Captured(p);
    long long ops = 0;
    j.proved = qv::Exact::ProvedOptimal(typed, basis, ops);
    if (!j.proved) return j;
    // The basis itself, decided exactly from scratch: optimal without a pivot.
    qv::Exact::Problem exact = qv::Exact::FromTyped(typed);
    qv::Exact::Box box = qv::Exact::TypedBox(typed);
    qv::Exact::Work work;
    qv::Exact::Result res = qv::Exact::Decide(exact, box, basis, work);
    const long pivots = res.pivots;
    const qv::Exact::Outcome o(std::move(exact), std::move(box), std::move(res));
    if (std::string f = exactcert::OptimalFailure(o); !f.empty()) j.failure = "proved basis: " + f;
    else if (pivots != 0) j.failure = "proved basis is not optimal itself";
    return j;
}

// Small programs in tenths whose vertices are often degenerate and whose
// reduced costs often cancel: the proof's error bounds are what stands
// between a double's residue and a wrong "strictly".
Problem CancellingLP(std::uint32_t seed, int m, int n) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> tenth(-3, 3), pick(0, 9);
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (auto& v : x0) v = pick(g) < 5 ? 0.0 : tenth(g) * 0.1 + 0.4;
    for (int i = 0; i < m; ++i) {
        std::vector<double> a(static_cast<std::size_t>(n));
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a[static_cast<std::size_t>(j)] = pick(g) < 3 ? 0.0 : tenth(g) * 0.1;
            ax += a[static_cast<std::size_t>(j)] * x0[static_cast<std::size_t>(j)];
        }
        const int rel = RandomRel(g);
        // Tight at x0 more often than not: degenerate vertices.
        const double slack = pick(g) < 6 ? 0.0 : 0.1 * (1 + pick(g));
        p.row(a, rel, enginetest::Typed(rel == LE ? ax + slack : rel == GE ? ax - slack : ax, 2));
    }
    for (int j = 0; j < n; ++j) p.c.push_back(tenth(g) * 0.1);
    // Bounded: every column at most 1 + a little.
    for (int j = 0; j < n; ++j) {
        std::vector<double> a(static_cast<std::size_t>(n), 0.0);
        a[static_cast<std::size_t>(j)] = 1;
        p.row(a, LE, 1.3);
    }
    return p;
}

TEST(BasisProof, WhatItPassesIsExactlyOptimal) {
    struct Shape {
        int m, n, seeds;
        bool cancelling;
    };
    // The shapes and sizes of the engine's own programs, and small cancelling ones.
    const Shape shapes[] = {{5, 8, 40, false}, {12, 20, 25, false}, {25, 50, 8, false}, {50, 100, 3, false},
                            {3, 4, 300, true}, {6, 8, 200, true}, {10, 12, 60, true}};
    for (const Shape& s : shapes) {
        int solved = 0, proved = 0;
        for (int seed = 1; seed <= s.seeds; ++seed) {
            const Problem p = s.cancelling ? CancellingLP(static_cast<std::uint32_t>(seed), s.m, s.n)
                                           : RandomOptimalLP(static_cast<std::uint32_t>(700 + seed), s.m, s.n);
            const Judged j = Judge(p);
            EXPECT_EQ(j.failure, "") << s.m << "x" << s.n << (s.cancelling ? " cancelling" : "") << " seed " << seed;
            solved += j.solved;
            proved += j.proved;
        }
        // The fast road is the common one on ordinary data.
        if (!s.cancelling) EXPECT_GE(proved * 4, solved * 3) << s.m << "x" << s.n << ": " << proved << " of " << solved;
        else EXPECT_GT(solved, proved) << s.m << "x" << s.n << ": every cancelling program proved";
    }
}

// Programs whose optimum is degenerate or tied only in the decimals: the
// doubles give the zero a residue of about 1e-17, which is no proof.
TEST(BasisProof, StrictOnlyInTheDoublesIsRefused) {
    struct Case {
        const char* name;
        Problem p;
        bool proved;
    };
    const Case cases[] = {
        // x = (2, 6), every value and price strict.
        {"textbook", Make(0, {3, 5}, {{{1, 0}, LE, 4}, {{0, 2}, LE, 12}, {{3, 2}, LE, 18}}), true},
        // d3 = 0.3 - 0.1 - 0.2 = 0: another optimum along X3.
        {"reduced cost cancels",
         Make(0, {0.1, 0.2, 0.3}, {{{1, 0, 1}, LE, 1}, {{0, 1, 1}, LE, 1}}), false},
        // X3 = 0.3 - 0.1 - 0.2 = 0 basic on an "=" row.
        {"basic value cancels",
         Make(0, {1, 1, -1}, {{{1, 0, 0}, LE, 1}, {{0, 1, 0}, LE, 1}, {{0.1, 0.2, 1}, EQ, 0.3}}), false},
        // The slack of row 3 is 0.3 - 0.1 - 0.2 = 0 at the optimum.
        {"slack cancels", Make(0, {1, 1}, {{{1, 0}, LE, 1}, {{0, 1}, LE, 1}, {{0.1, 0.2}, LE, 0.3}}), false},
        // The price of a row 0.1 + 0.2 apart from another's 0.3.
        {"price cancels",
         Make(1, {0.3, 0.3}, {{{0.1, 0.2}, GE, 0.3}, {{1, 1}, GE, 2}, {{1, -1}, EQ, 0}}), false},
    };
    for (const Case& c : cases) {
        const Judged j = Judge(c.p);
        ASSERT_TRUE(j.solved) << c.name;
        EXPECT_EQ(j.failure, "") << c.name;
        EXPECT_EQ(j.proved, c.proved) << c.name;
    }
}

// A Solve on the fast road shows the same exact numbers as the exact road:
// the outcome works them out when first read.
TEST(BasisProof, ShownNumbersOfTheFastRoadAreTheExactOnes) {
    const Problem p = RandomOptimalLP(2550, 25, 50);
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, p);
    ASSERT_TRUE(r.optimal());
    ASSERT_TRUE(r.exact);
    const qv::SolutionCheck::TypedProblem typed = Captured(p);
    long long ops = 0;
    ASSERT_TRUE(qv::Exact::ProvedOptimal(typed, r.exact->result().basis, ops));
    EXPECT_EQ(exactcert::OptimalFailure(*r.exact), "");
    QVLP::FillShownNumbers(lp, true);
    const qv::Exact::Result& e = r.exact->result();
    for (int j = 1; j <= p.n(); ++j) {
        EXPECT_EQ(lp.shown.value[static_cast<std::size_t>(j)].value, qv::Exact::Shown(e.x[static_cast<std::size_t>(j)])) << j;
        EXPECT_EQ(lp.shown.reducedCost[static_cast<std::size_t>(j)].value, qv::Exact::Shown(e.d[static_cast<std::size_t>(j)])) << j;
    }
    const qv::Exact::Q objective = p.opt == 1 ? qv::Exact::Q(-e.objective) : e.objective;
    EXPECT_EQ(r.objectiveValue(), qv::Exact::Shown(objective));
    EXPECT_EQ(lp.shown.objective.value, qv::Exact::Shown(objective));
}

}  // namespace
