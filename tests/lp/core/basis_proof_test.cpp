// The floating proof of an optimal basis. Whatever it passes must be exactly
// optimal on the decimals typed (the test's own certificate on the exact
// numbers at that basis); it must refuse a basis whose strictness lives only
// in the doubles (0.3 - 0.1 - 0.2 is not zero in doubles); and it must pass
// the ordinary programs, so that a Solve takes the fast road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "exact_certificate.h"
#include "program_families.h"
#include "lp/core/BasisProof.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/TypedProblem.h"

using namespace enginetest;

namespace {

qv::TypedLP::TypedProblem Captured(const Problem& p) {
    qv::LPBlock lp;
    Fill(lp, p);
    return qv::TypedLP::Capture(lp, 0, qv::Exact::kNoUpperBound);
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
    const qv::TypedLP::TypedProblem typed = Captured(p);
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

// The numbers a proved Solve shows come from the proof's bounds, and the
// exact ones are read only where a pattern cannot tell from the bounds. Every
// bound must hold the exact value (the program's exact result and ranges at
// that basis, with GMP), and every pattern must show what the exact value
// shows; the ranges must come from the bounds on ordinary programs.
TEST(BasisProof, BoundedNumbersShowWhatTheExactOnesShow) {
    struct Shape {
        const char* name;
        int m, n, seeds;
        double density = 0;  // sparse ones
    };
    const Shape shapes[] = {{"ordinary", 5, 8, 30},     {"ordinary", 12, 20, 15}, {"ordinary", 25, 50, 4},
                            {"ordinary", 50, 100, 2},    {"wide", 12, 20, 10},    {"cancelling", 6, 8, 120},
                            {"sparse", 20, 40, 12, 0.25}, {"sparse", 50, 100, 6, 0.1}};
    const int decimals[] = {0, 1, 2, 3, 5, 8, 13};
    for (const Shape& s : shapes) {
        int proved = 0, boundedRanges = 0;
        for (int seed = 1; seed <= s.seeds; ++seed) {
            const auto u = static_cast<std::uint32_t>(seed);
            const std::string what = std::string(s.name) + " " + std::to_string(s.m) + "x" + std::to_string(s.n) + " seed " + std::to_string(seed);
            const Problem p = s.name[0] == 'w'   ? WideRangeLP(900 + u, s.m, s.n)
                              : s.name[0] == 'c' ? CancellingLP(u, s.m, s.n)
                              : s.name[0] == 's' ? SparseLP(u, s.m, s.n, s.density)
                                                 : RandomOptimalLP(800 + u, s.m, s.n);
            qv::LPBlock lp;
            const qv::EngineResult r = SolveLP(lp, p);
            if (!r.optimal() || !r.exact || !r.exact->proved()) continue;
            ++proved;
            QVLP::FillShownNumbers(lp, true);
            const qv::ShownNumbers shown = lp.shown;
            boundedRanges += qv::Exact::ProvedRanges(r.exact->typed(), *r.exact->proved()).has_value();
            const qv::Exact::Result& e = r.exact->result();
            const qv::Exact::Problem& P = r.exact->problem();
            const qv::Exact::AllRanges g = qv::Exact::Ranges(P, r.exact->box(), e);
            auto expectShows = [&](const qv::ShownNumber& fast, const qv::Exact::Q& q, const std::string& which) {
                if (fast.enclosed) {
                    EXPECT_LE(cmp(qv::Exact::Q(fast.lo), q), 0) << what << " " << which << " below its bound";
                    EXPECT_GE(cmp(qv::Exact::Q(fast.hi), q), 0) << what << " " << which << " above its bound";
                }
                for (int d : decimals)
                    EXPECT_EQ(QVLP::NumberField(fast, d, 0), QVLP::NumberField(qv::Exact::ShownNumberOf(q), d, 0))
                        << what << " " << which << " at " << d << " decimals";
            };
            expectShows(shown.objective, P.opt == 1 ? qv::Exact::Q(-e.objective) : e.objective, "objective");
            for (int j = 1; j <= P.n; ++j) {
                const auto k = static_cast<std::size_t>(j);
                expectShows(shown.value[k], e.x[k], "value " + std::to_string(j));
                expectShows(shown.reducedCost[k], e.d[k], "reduced cost " + std::to_string(j));
            }
            for (int i = 1; i <= P.m; ++i) {
                const auto k = static_cast<std::size_t>(i);
                expectShows(shown.slack[k], abs(e.x[static_cast<std::size_t>(P.n + i)]), "slack " + std::to_string(i));
                expectShows(shown.dual[k], e.y[k], "dual " + std::to_string(i));
            }
            auto expectRange = [&](const qv::ShownLimits& fast, const qv::Exact::Range& x, const std::string& which) {
                ASSERT_EQ(fast.noLower, x.noLower) << what << " " << which;
                ASSERT_EQ(fast.noUpper, x.noUpper) << what << " " << which;
                if (!x.noLower) expectShows(fast.lower, x.lower, which + " lower");
                expectShows(fast.current, x.current, which + " current");
                if (!x.noUpper) expectShows(fast.upper, x.upper, which + " upper");
            };
            for (int j = 1; j <= P.n; ++j)
                expectRange(shown.objectiveRange[static_cast<std::size_t>(j)], g.objective[static_cast<std::size_t>(j)], "cost range " + std::to_string(j));
            for (int i = 1; i <= P.m; ++i)
                expectRange(shown.rhsRange[static_cast<std::size_t>(i)], g.rhs[static_cast<std::size_t>(i)], "rhs range " + std::to_string(i));
        }
        EXPECT_GT(proved, 0) << s.name << " " << s.m << "x" << s.n;
        if (s.name[0] == 'o' || s.name[0] == 's') {
            EXPECT_GE(boundedRanges * 4, proved * 3) << s.name << " " << s.m << "x" << s.n << ": " << boundedRanges << " of " << proved;
        }
    }
}

// A range worked out alone (what a limit the bounds cannot show asks for) is
// the range of the whole tables, on a basic variable's row, a nonbasic one's
// reduced cost and a row's unit column alike; in 64-bit and in big integers
// (entries from 10^-150 to 10^150), on degenerate programs and with ">" rows;
// and so are ranges read from the columns the proof of the ranges solved.
TEST(BasisProof, EachRangeAloneIsTheTablesRange) {
    struct Case {
        std::string name;
        Problem p;
    };
    std::vector<Case> cases;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        cases.push_back({"ordinary " + std::to_string(seed), RandomOptimalLP(700 + seed, 8, 14)});
        cases.push_back({"greater rows " + std::to_string(seed), RandomOptimalLP(710 + seed, 6, 10, true, 1)});
        cases.push_back({"wide range " + std::to_string(seed), WideRangeLP(720 + seed, 8, 12)});
        cases.push_back({"spread 10^150 " + std::to_string(seed), families::WideDataLP(730 + seed, 6, 12, -150, 150, GE)});
    }
    for (std::uint32_t seed = 1; seed <= 12; ++seed) cases.push_back({"cancelling " + std::to_string(seed), CancellingLP(seed, 6, 8)});
    int compared = 0, spread = 0, reused = 0;
    for (const Case& c : cases) {
        qv::LPBlock lp;
        const qv::EngineResult r = SolveLP(lp, c.p);
        if (!r.optimal() || !r.exact) continue;
        spread += c.name.rfind("spread", 0) == 0;
        const qv::Exact::Problem& P = r.exact->problem();
        const qv::Exact::Result& e = r.exact->result();
        const qv::Exact::AllRanges all = qv::Exact::Ranges(P, r.exact->box(), e);
        auto same = [&](const qv::Exact::Range& one, const qv::Exact::Range& want, const std::string& which) {
            EXPECT_EQ(one.noLower, want.noLower) << c.name << " " << which;
            EXPECT_EQ(one.noUpper, want.noUpper) << c.name << " " << which;
            if (!want.noLower) {
                EXPECT_EQ(one.lower, want.lower) << c.name << " " << which;
            }
            EXPECT_EQ(one.current, want.current) << c.name << " " << which;
            if (!want.noUpper) {
                EXPECT_EQ(one.upper, want.upper) << c.name << " " << which;
            }
            ++compared;
        };
        // Alone, and read from the columns the proof of the ranges solved exactly
        // (at its own order of the basis) where it solved any.
        std::vector<const qv::Exact::SolvedColumns*> roads = {nullptr};
        std::optional<qv::Exact::EnclosedRanges> proved;
        if (r.exact->proved()) proved = qv::Exact::ProvedRanges(r.exact->typed(), *r.exact->proved());
        if (proved && proved->solved.tab) {
            roads.push_back(&proved->solved);
            ++reused;
            const qv::Exact::AllRanges whole = qv::Exact::Ranges(P, r.exact->box(), e, nullptr, nullptr, &proved->solved);
            for (int j = 1; j <= P.n; ++j) same(whole.objective[static_cast<std::size_t>(j)], all.objective[static_cast<std::size_t>(j)], "reused cost " + std::to_string(j));
            for (int i = 1; i <= P.m; ++i) same(whole.rhs[static_cast<std::size_t>(i)], all.rhs[static_cast<std::size_t>(i)], "reused rhs " + std::to_string(i));
        }
        for (const qv::Exact::SolvedColumns* solved : roads) {
            const std::string road = solved ? "reused " : "";
            for (int j = 1; j <= P.n; ++j) {
                const qv::Exact::OneRange only{true, j};
                const auto k = static_cast<std::size_t>(j);
                same(qv::Exact::Ranges(P, r.exact->box(), e, nullptr, &only, solved).objective[k], all.objective[k],
                     road + "cost " + std::to_string(j));
            }
            for (int i = 1; i <= P.m; ++i) {
                const qv::Exact::OneRange only{false, i};
                const auto k = static_cast<std::size_t>(i);
                same(qv::Exact::Ranges(P, r.exact->box(), e, nullptr, &only, solved).rhs[k], all.rhs[k], road + "rhs " + std::to_string(i));
            }
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_GE(spread, 2) << "programs of a 10^150 spread answered";
    EXPECT_GE(reused, 2) << "programs whose proof of the ranges solved columns exactly";
}

// Bounds that straddle a rounding point of the pattern ask for the exact
// value; bounds inside one step of it need nothing more.
TEST(BasisProof, BoundsAtAHalfAskForTheExactValue) {
    struct Case {
        const char* exact;  // the exact value as decimal text
        double lo, hi;
        int decimals;
        bool asks;
    };
    const Case cases[] = {
        {"20005e-4", 2.0004999999, 2.0005000001, 3, true},  // a half at three decimals
        {"20005e-4", 2.0004999999, 2.0005000001, 2, false},
        {"5e-1", 0.5, 0.5, 0, false},                       // the double is the half itself: away from zero
        {"-5e-1", -0.5, -0.5, 0, false},
        {"10005e-4", 1.0005, 1.0005, 3, false},             // the double 1.0005 lies below the half
        {"-1e-9", -1e-9, 1e-9, 3, false},                   // both ends show 0, never -0
        {"123456789012345e-3", 123456789012.345, 123456789012.345, 3, false},  // fifteen digits shown
        {"1234567890123456e-3", 1234567890123.456, 1234567890123.456, 3, true},  // sixteen: the cut may apply
        {"3", 2.9999999999999, 3.0000000000001, 13, true},
        {"3", 2.9999999999999, 3.0000000000001, 12, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        qv::ShownNumber n;
        n.enclosed = true;
        n.lo = c.lo;
        n.hi = c.hi;
        n.exact = [&] {
            asked = true;
            qv::ShownNumber e;
            e.digits = c.exact;
            return e;
        };
        const std::string shown = QVLP::NumberField(n, c.decimals, 0);
        EXPECT_EQ(asked, c.asks) << c.exact << " at " << c.decimals;
        // Where the bounds decide alone, they decide what the value in them
        // shows (the double's own decimal when lo = hi).
        qv::ShownNumber fromLo;
        fromLo.digits = c.asks ? c.exact : qv::Exact::ShownNumberOf(qv::Exact::Q(c.lo)).digits;
        EXPECT_EQ(shown, QVLP::NumberField(fromLo, c.decimals, 0)) << c.exact << " at " << c.decimals;
    }
}

}  // namespace
