// One budget for a whole Solve: the floating engine, the search and the exact
// work charge it by what they really cost; a watcher may stop the Solve; at the
// limit or a stop an integer point in hand is shown as the best found, marked,
// never as proved. Every figure here is in the budget's units, which are the
// same under every build: time is measured in bench/.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "lp/core/Budget.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/SolveTexts.h"
#include "tests/lp/core/budget_cases.h"
#include "tests/lp/core/engine_fixture.h"

namespace {

using namespace enginetest;
using qv::EngineStatus;
using Q = qv::Exact::Q;

// A binary program whose search takes some tens of nodes; its optimum is 4.
Problem LongBinaryProgram() {
    Problem p = StalledBinaryRows();
    p.integerSection = {"DBI"};
    return p;
}
constexpr double kLongOptimum = 4;

// General integers with coefficients near 2^53: the slowest numbers the cells take.
Problem NearTwoTo53() {
    const double big = 9007199254740991.0;  // 2^53 - 1
    return Make(0, {big, big - 2, big - 6, big - 10},
                {{{big, big - 1, big - 3, 3}, LE, big * 7 + 5},
                 {{big - 4, 5, big - 8, big - 12}, LE, big * 5 + 3},
                 {{7, big - 2, 11, big - 14}, LE, big * 3 + 1}},
                {"DIN"});
}

// The answer shown is an integer point of the program, its objective the one
// reported, no better than the optimum; it is marked with a bound no integer
// point beats (so at least the optimum) and the gap between the two.
void ExpectBestFound(const qv::LPBlock& lp, const qv::EngineResult& r, const Problem& p, double optimum, bool stopped) {
    ASSERT_EQ(r.status, EngineStatus::BestFound) << r.message;
    EXPECT_TRUE(r.printEnabled);
    EXPECT_TRUE(r.message.empty());
    const std::vector<double> x = Solution(lp);
    EXPECT_EQ(PrimalViolation(p, x), "");
    double objective = 0;
    for (int j = 0; j < p.n(); ++j) {
        EXPECT_EQ(x[static_cast<std::size_t>(j)], std::round(x[static_cast<std::size_t>(j)])) << "X" << j + 1;
        objective += p.c[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
    }
    EXPECT_NEAR(r.objectiveValue(), objective, 1e-9);
    EXPECT_LE(r.objectiveValue(), optimum);  // maximizing: never better than the optimum
    const qv::UnprovedAnswer& u = lp.unproved;
    EXPECT_TRUE(u.shown);
    EXPECT_EQ(u.stopped, stopped);
    EXPECT_EQ(u.nodes, r.nodes);
    ASSERT_TRUE(u.hasBound);
    EXPECT_GE(u.bound.value, optimum);  // no integer point beats the bound
    EXPECT_NEAR(u.gap.value, u.bound.value - r.objectiveValue(), 1e-9);
}

// A watcher that presses Stop once the search has solved `after` nodes, and
// counts what it saw.
struct StopAfter {
    long after;
    long looks = 0;
    qv::SolveProgress last;
    qv::ProgressPoll Poll() {
        return [this](const qv::SolveProgress& p) {
            ++looks;
            last = p;
            return p.nodes >= after;
        };
    }
};

TEST(SolveBudget, StopEndsTheSearchAtTheNodeWithTheBestFoundOrTheStoppedMessage) {
    const Problem p = LongBinaryProgram();
    qv::LPBlock lp;
    const qv::EngineResult full = SolveLP(lp, p, 1);
    ASSERT_TRUE(full.optimal()) << full.message;
    ASSERT_EQ(full.objectiveValue(), kLongOptimum);
    ASSERT_GT(full.nodes, 50);
    bool sawBoth[2] = {false, false};
    for (long after : {1L, 2L, 15L, 30L, 45L, full.nodes - 5, full.nodes - 1}) {
        StopAfter watch{after, 0, {}};
        qv::EngineLimits limits = TestLimits();
        limits.poll = watch.Poll();
        const qv::EngineResult r = SolveLP(lp, p, 1, limits);
        EXPECT_EQ(r.nodes, after) << "the stop comes at the node it was asked at";
        EXPECT_TRUE(watch.last.search);
        EXPECT_EQ(watch.last.nodes, after);
        if (watch.last.hasIncumbent) {
            sawBoth[1] = true;
            ExpectBestFound(lp, r, p, kLongOptimum, true);
            EXPECT_EQ(r.objectiveValue(), watch.last.incumbent) << "the value the window showed";
            EXPECT_GE(lp.unproved.bound.value, r.objectiveValue());
        } else {
            sawBoth[0] = true;
            EXPECT_EQ(r.status, EngineStatus::Stopped);
            EXPECT_FALSE(r.printEnabled);
            EXPECT_EQ(r.title, "Solution");
            EXPECT_EQ(r.message, qv::SolveTexts::StoppedSearchText(after));
            EXPECT_FALSE(lp.unproved.shown);
        }
        // The same stop gives the same end: nothing of it depends on time.
        StopAfter again{after, 0, {}};
        limits.poll = again.Poll();
        qv::LPBlock lp2;
        const qv::EngineResult r2 = SolveLP(lp2, p, 1, limits);
        EXPECT_EQ(r2.status, r.status);
        EXPECT_EQ(r2.work, r.work);
        EXPECT_EQ(again.looks, watch.looks);
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]) << "stops before and after the first integer point";
}

TEST(SolveBudget, TheLimitShowsAnIntegerPointInHandMarkedAndTheMessageWithoutOne) {
    const Problem p = LongBinaryProgram();
    qv::LPBlock lp;
    const qv::EngineResult full = SolveLP(lp, p, 1);
    ASSERT_TRUE(full.optimal()) << full.message;
    bool sawBestFound = false;
    for (long long budget : {full.work / 100, full.work / 10, full.work / 2, full.work * 9 / 10, full.work - 1}) {
        const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(budget));
        EXPECT_GT(r.work, budget);
        // The answer in hand is worked out within a twentieth more.
        EXPECT_LE(r.work, budget + budget / 20 + 10'000) << budget;
        if (r.status == EngineStatus::Optimal) {
            // The search had ended; the proved answer needs no mark.
            EXPECT_EQ(r.nodes, full.nodes);
            EXPECT_FALSE(lp.unproved.shown);
            continue;
        }
        if (r.status == EngineStatus::NodeLimit) {
            EXPECT_FALSE(lp.unproved.shown);
            EXPECT_EQ(r.message, qv::SolveTexts::NodeLimitText(r.nodes));
            continue;
        }
        sawBestFound = true;
        ExpectBestFound(lp, r, p, kLongOptimum, false);
    }
    EXPECT_TRUE(sawBestFound);
}

// The slowest numbers: a small budget ends the Solve within it (plus the
// allowance for the answer in hand), however long each exact step's numbers.
TEST(SolveBudget, NumbersNearTwoTo53EndWithinTheBudget) {
    const Problem p = NearTwoTo53();
    qv::LPBlock lp;
    for (long long budget : {20'000'000LL, 200'000'000LL, 1'000'000'000LL}) {
        const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(budget));
        if (r.status == EngineStatus::Optimal) continue;  // answered within it
        EXPECT_TRUE(r.status == EngineStatus::NodeLimit || r.status == EngineStatus::BestFound) << r.message;
        EXPECT_LE(r.work, budget + budget / 10) << budget;
    }
}

// Programs whose exact work on long numbers needs more than a small budget:
// the Solve, the window's numbers and ranges of its answer, and the rational
// simplex alone each end at their limit, their count within a tenth over it
// (so no step on long fractions runs long before it is charged). Their time
// follows the count: bench/solve_limit_bench.cpp, BM_BudgetKept.
TEST(SolveBudget, ExactWorkPastASmallBudgetEndsWithinATenthMore) {
    using budgetcases::Road;
    for (const budgetcases::Case& c : budgetcases::Cases()) {
        for (const long long limit : {50'000'000LL, 200'000'000LL}) {
            SCOPED_TRACE(c.name + " with " + std::to_string(limit));
            long long used = 0;
            if (c.road == Road::Window) {
                qv::LPBlock lp;
                const qv::EngineResult r = SolveLP(lp, c.p, c.integerLP, TestLimits(qv::EngineLimits{}.workBudget));
                ASSERT_TRUE(r.optimal()) << r.message;
                auto budget = std::make_shared<qv::Budget>(limit);
                std::const_pointer_cast<qv::Exact::Outcome>(r.exact)->Charge(budget);
                EXPECT_THROW(QVLP::BuildLPSolutionLines(lp, c.integerLP), qv::Exact::OutOfWork);
                used = budget->used();
            } else if (c.road == Road::RationalSimplex) {
                qv::Budget budget(limit);
                EXPECT_EQ(budgetcases::FromSlackBasis(c.p, budget).verdict, qv::Exact::Verdict::WorkLimit);
                used = budget.used();
            } else {
                qv::LPBlock lp;
                const qv::EngineResult r = SolveLP(lp, c.p, c.integerLP, TestLimits(limit));
                if (c.integerLP == 1)
                    EXPECT_TRUE(r.status == EngineStatus::NodeLimit || r.status == EngineStatus::BestFound) << r.message;
                else
                    EXPECT_EQ(r.status, EngineStatus::IterationLimit) << r.message;
                used = r.work;
            }
            EXPECT_GT(used, limit);
            EXPECT_LE(used, limit + limit / 10);
        }
    }
}

// Exact work is charged by the size of its numbers: the same shape of program
// with entries near 2^53, whose fractions grow long, costs half as much again
// per pivot as with small entries (a flat charge per operation: the same).
TEST(SolveBudget, ExactWorkCostsMoreOnLongerNumbers) {
    auto program = [](const Q& k) {
        qv::Exact::Problem p;
        p.m = 4;
        p.n = 4;
        p.c = {0, 3 * k + 1, 5 * k + 2, 4 * k + 3, 6 * k + 1};
        const std::vector<std::vector<int>> a = {{1, 2, 3, 1}, {3, 1, 2, 2}, {2, 3, 1, 3}, {1, 1, 2, 4}};
        p.b = {0, 10 * k + 1, 11 * k + 3, 12 * k + 7, 9 * k + 5};
        p.rel = {0, 2, 2, 2, 2};
        int t = 0;
        for (const auto& row : a)
            for (int v : row) p.a.push_back(Q(v) * k + (++t % 5));
        p.integer.assign(5, 0);
        return p;
    };
    qv::Exact::Box box;
    box.lower.assign(5, Q(0));
    box.upper.assign(5, Q(0));
    box.upperFinite.assign(5, 0);
    qv::Exact::Basis slack;
    slack.basic = {5, 6, 7, 8};
    slack.atUpper.assign(9, 0);
    qv::Exact::Work smallWork, bigWork;
    const qv::Exact::Result small = qv::Exact::Decide(program(Q(1)), box, slack, smallWork);
    const qv::Exact::Result big = qv::Exact::Decide(program(Q(mpz_class("9007199254740991"))), box, slack, bigWork);
    ASSERT_EQ(small.verdict, qv::Exact::Verdict::Optimal);
    ASSERT_EQ(big.verdict, qv::Exact::Verdict::Optimal);
    ASSERT_GT(small.pivots, 0);
    ASSERT_GT(big.pivots, 0);
    EXPECT_GT(2 * (bigWork.used() / (big.pivots + 1)), 3 * (smallWork.used() / (small.pivots + 1)));
}

// The budget itself: the watcher looks every few milliseconds of work and at
// every Look; a stop ends it; the last allowance is given once.
TEST(SolveBudget, BudgetLooksStopsAndGivesOneAllowance) {
    long looks = 0;
    bool stop = false;
    qv::Budget b(1'000'000'000, 0, [&](const qv::SolveProgress&) {
        ++looks;
        return stop;
    });
    b.Charge(1000);
    EXPECT_EQ(looks, 0);
    b.Charge(1LL << 22);
    EXPECT_EQ(looks, 1);
    b.Look();
    EXPECT_EQ(looks, 2);
    EXPECT_FALSE(b.Exhausted());
    stop = true;
    b.Look();
    EXPECT_TRUE(b.Exhausted());
    EXPECT_TRUE(b.Stopped());
    b.Overtime();
    EXPECT_FALSE(b.Exhausted()) << "the answer in hand is still worked out";
    EXPECT_TRUE(b.Stopped());
    const long before = looks;
    b.Look();
    EXPECT_EQ(looks, before) << "nobody is asked again in the allowance";
    b.Charge(b.limit() - b.used() + 1);
    EXPECT_TRUE(b.Exhausted());
    const long long limit = b.limit();
    b.Overtime();
    EXPECT_EQ(b.limit(), limit) << "once only";
    EXPECT_TRUE(b.Exhausted());
    // Without a watcher or deadline nothing is looked at, and only the count ends it.
    qv::Budget plain(100);
    plain.Charge(1LL << 40);
    EXPECT_TRUE(plain.Exhausted());
    EXPECT_FALSE(plain.Stopped());
}

}  // namespace
