// How long a Solve the budget cuts short takes, in the program's own limits (the
// count of work and its ten-second deadline): programs whose search or exact work
// runs far past the budget, among them the slowest shapes the cells accept
// (numbers near 2^53 and 10^15) and a wide-data linear program. The promise is
// the limit message, or the best found marked, within eleven seconds; each case
// runs once and reports its time, its end (counter `status`: 6 best found, 4 node
// limit, 3 iteration limit, 0 answered) and its nodes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "lp/core/Budget.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/SolveProgress.h"
#include "lp/core/LP_Engine.h"
#include "tests/lp/core/budget_cases.h"
#include "tests/lp/core/engine_fixture.h"

using namespace enginetest;

namespace {

void RunToLimit(benchmark::State& state, const Problem& p, int integerLP) {
    qv::LPBlock lp;
    qv::EngineResult r;
    for (auto _ : state) {
        r = SolveLP(lp, p, integerLP, qv::ProgramLimits());
        benchmark::DoNotOptimize(r.status);
    }
    state.counters["status"] = static_cast<double>(static_cast<int>(r.status));
    state.counters["nodes"] = static_cast<double>(r.nodes);
    state.counters["work_share"] = static_cast<double>(r.work) / static_cast<double>(qv::EngineLimits{}.workBudget);
}

// Two general integers, one row: the search walks the chain X2 >= 1, 2, ...
void BM_Limit_KnapsackChain(benchmark::State& state) {
    RunToLimit(state, Make(0, {15, 2}, {{{36, 34}, LE, 4294967}}, {"DIN"}), 1);
}

// Three rows, four general integers, every number near 2^53.
void BM_Limit_NearTwoTo53(benchmark::State& state) {
    const double big = 9007199254740991.0;
    RunToLimit(state,
               Make(0, {big, big - 2, big - 6, big - 10},
                    {{{big, big - 1, big - 3, 3}, LE, big * 7 + 5},
                     {{big - 4, 5, big - 8, big - 12}, LE, big * 5 + 3},
                     {{7, big - 2, 11, big - 14}, LE, big * 3 + 1}},
                    {"DIN"}),
               1);
}

// The same shape near 10^15, with decimals.
void BM_Limit_NearTenTo15(benchmark::State& state) {
    RunToLimit(state,
               Make(0, {999999999999999, 999999999999998, 0.123456789012345, 99999999999999.9},
                    {{{999999999999997, 0.999999999999999, 999999999999991, 3}, LE, 7999999999999993},
                     {{99999999999999.7, 5, 999999999999989, 999999999999983}, LE, 5999999999999971},
                     {{7, 999999999999979, 11.0000000000001, 999999999999973}, LE, 3999999999999967}},
                    {"DIN"}),
               1);
}

// 50 x 100, "<" rows, fifteen-digit numbers times 10^k, k from -20 to 20.
Problem WideData(std::uint32_t seed, int m, int n, int spread) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<long long> digits(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> k(-spread, spread), whole(1, 999);
    Problem p;
    for (int j = 0; j < n; ++j) p.c.push_back(whole(g) + static_cast<double>(digits(g)) * 1e-15);
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        for (int j = 0; j < n; ++j) a.push_back(static_cast<double>(digits(g)) * 1e-15 * std::pow(10.0, k(g)));
        p.row(a, LE, 1000 + static_cast<double>(digits(g) % 98999));
    }
    return p;
}
void BM_Limit_WideLP(benchmark::State& state) { RunToLimit(state, WideData(67, 50, 100, 20), 0); }

}  // namespace

BENCHMARK(BM_Limit_KnapsackChain)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Limit_NearTwoTo53)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Limit_NearTenTo15)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Limit_WideLP)->Iterations(1)->Unit(benchmark::kSecond);

namespace {
// What the count says of time: programs whose exact work dominates, solved
// without a limit; `ns_per_unit` should stay near the floating engine's 0.4.
void RunUnlimited(benchmark::State& state, const Problem& p, int integerLP) {
    qv::LPBlock lp;
    qv::EngineLimits limits;
    limits.workBudget = 1'000'000'000'000'000LL;
    qv::EngineResult r;
    for (auto _ : state) r = SolveLP(lp, p, integerLP, limits);
    state.counters["work"] = static_cast<double>(r.work);
    state.counters["status"] = static_cast<double>(static_cast<int>(r.status));
}
void BM_Count_WideRangeLP(benchmark::State& state) { RunUnlimited(state, WideRangeLP(25004, 50, 100), 0); }
void BM_Count_WideDataLP(benchmark::State& state) { RunUnlimited(state, WideData(67, 25, 50, 6), 0); }
}  // namespace
BENCHMARK(BM_Count_WideRangeLP)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_WideDataLP)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
// A small budget kept: the programs of tests/lp/core/budget_cases.h, each of
// which needs more than a fifth of a second of work, most of it exact, given
// a budget of about 0.2 s: as units (`kind` 0, the count alone, as the tests
// run) or as seconds (`kind` 1, a deadline of 0.2 s beside the default count,
// as the program's Solve runs). Timed: the Solve to its limit message or
// answer; for the window's case, the window's numbers and ranges of the
// answer (its Solve given what it needs, untimed) on the small budget; for
// the rational simplex, that alone from the logicals. `ratio` is the time
// over the budget's (its units at 10 s a 22 G, or its seconds); target at
// most 1.10. `status` 0 answered, 3 the limit message (the window: 1 shown,
// 0 its limit message); `work_share` the count over the limit.
constexpr long long kSmallUnits = 440'000'000;  // about 0.2 s of work
constexpr double kSmallSeconds = 0.2;

void BM_BudgetKept(benchmark::State& state) {
    using budgetcases::Road;
    const budgetcases::Case c = budgetcases::Cases()[static_cast<std::size_t>(state.range(0))];
    const bool seconds = state.range(1) == 1;
    qv::EngineLimits limits;
    if (seconds)
        limits.seconds = kSmallSeconds;
    else
        limits.workBudget = kSmallUnits;
    const double budgetTime =
        seconds ? kSmallSeconds
                : static_cast<double>(kSmallUnits) * qv::kProgramSeconds / static_cast<double>(qv::EngineLimits{}.workBudget);
    double time = 0, status = 0;
    long long work = 0;
    for (auto _ : state) {
        qv::LPBlock lp;
        if (c.road == Road::Window) {
            const qv::EngineResult r = SolveLP(lp, c.p, c.integerLP, qv::EngineLimits{});
            if (!r.exact) {
                state.SkipWithError("not answered");
                return;
            }
            auto budget = std::make_shared<qv::Budget>(limits.workBudget, limits.seconds, qv::ProgressPoll{});
            std::const_pointer_cast<qv::Exact::Outcome>(r.exact)->Charge(budget);
            const auto start = std::chrono::steady_clock::now();
            try {
                benchmark::DoNotOptimize(QVLP::BuildLPSolutionLines(lp, c.integerLP));
                status = 1;
            } catch (const qv::Exact::OutOfWork&) {
                status = 0;
            }
            time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            work = budget->used();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        if (c.road == Road::RationalSimplex) {
            qv::Budget budget(limits.workBudget, limits.seconds, {});
            const qv::Exact::Result x = budgetcases::FromSlackBasis(c.p, budget);
            status = x.verdict == qv::Exact::Verdict::WorkLimit ? 3 : 0;
            work = budget.used();
        } else {
            const qv::EngineResult r = SolveLP(lp, c.p, c.integerLP, limits);
            status = static_cast<double>(static_cast<int>(r.status));
            work = r.work;
        }
        time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetLabel(c.name);
    state.counters["status"] = status;
    state.counters["work_share"] = static_cast<double>(work) / static_cast<double>(limits.workBudget);
    state.counters["seconds"] = time;
    state.counters["ratio"] = time / budgetTime;
}
void BudgetKinds(benchmark::internal::Benchmark* b) {
    for (int k = 0; k < static_cast<int>(budgetcases::Cases().size()); ++k)
        for (int kind : {0, 1}) b->Args({k, kind});
    b->ArgNames({"case", "kind"})->Iterations(1)->Unit(benchmark::kMillisecond);
}
}  // namespace
BENCHMARK(BM_BudgetKept)->Apply(BudgetKinds);
