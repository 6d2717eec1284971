// Simplex engine timings: dense random linear programs up to the capacity, an
// integer program whose search needs 40 branchings, and two searches of tens of
// thousands of nodes. Each iteration stores the problem into a fresh block (as
// Solve does) and runs the engine with its default limits, which includes the
// check of every verdict on the data as typed. One more program, in mixed
// units, fails that check and is solved again scaled: its time is both runs.
//
// Beside the engine, GLPK on the same 25x50 and 50x100 programs in the same
// process, so that the engine's time can be given as a ratio to both: its
// floating simplex (glp_simplex) and its rational simplex (glp_exact, alone and
// after glp_simplex as an exact answer is usually had from it). Each iteration
// builds GLPK's problem afresh, as the engine's stores the block afresh.
#include <benchmark/benchmark.h>

#include "lp/core/LPSolution.h"
#include "lp/core/LP_Engine.h"
#include "tests/lp/core/engine_fixture.h"
#include "tests/lp/core/lp_reference.h"

using namespace enginetest;

namespace {

// shown: the window's text is made too, every number and range rounded to
// its decimals (from the proof's bounds where they decide it, else exactly).
void RunLP(benchmark::State& state, const Problem& p, int integerLP, bool shown = false) {
    qv::LPBlock lp;
    long iterations = 0, nodes = 0;
    for (auto _ : state) {
        qv::EngineResult r = SolveLP(lp, p, integerLP, qv::EngineLimits{});
        if (!r.optimal()) state.SkipWithError("not optimal");
        iterations = r.iterations;
        nodes = r.nodes;
        if (shown) benchmark::DoNotOptimize(QVLP::BuildLPSolutionLines(lp, integerLP).size());
        benchmark::DoNotOptimize(r.status);
    }
    state.counters["simplex_iterations"] = static_cast<double>(iterations);
    if (integerLP == 1) state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_LP_25x50(benchmark::State& state) { RunLP(state, RandomOptimalLP(2550, 25, 50), 0); }
void BM_LP_50x100(benchmark::State& state) { RunLP(state, RandomOptimalLP(50100, 50, 100), 0); }
void BM_LP_25x50_Shown(benchmark::State& state) { RunLP(state, RandomOptimalLP(2550, 25, 50), 0, true); }
void BM_LP_50x100_Shown(benchmark::State& state) { RunLP(state, RandomOptimalLP(50100, 50, 100), 0, true); }
// A tenth of the entries nonzero: the tableau holds zeros the bounds cannot
// tell, some of them 0 by the values alone.
void BM_LP_50x100_Sparse_Shown(benchmark::State& state) { RunLP(state, SparseLP(3, 50, 100, 0.1), 0, true); }
// All ">" rows: 100 decision columns plus a surplus and an artificial per row,
// the full 200 columns.
void BM_LP_50x100_AllGreater(benchmark::State& state) {
    RunLP(state, RandomOptimalLP(4242, 50, 100, /*allGE=*/true, /*opt=*/1), 0);
}

// The 50 x 100 program in mixed units: rows by 10^5 and 10^-3, columns by
// 10^-3 and 10^4. Its first verdict does not hold; it is solved again scaled.
void BM_LP_50x100_WideRange(benchmark::State& state) { RunLP(state, WideRangeLP(25000, 50, 100), 0); }

// General-integer knapsack with five rows; its search makes 40 branchings.
Problem Knapsack(std::uint32_t seed, int m, int n) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> a(1, 9), c(5, 20);
    Problem p;
    for (int j = 0; j < n; ++j) p.c.push_back(c(g));
    for (int i = 0; i < m; ++i) {
        std::vector<double> row;
        for (int j = 0; j < n; ++j) row.push_back(a(g));
        p.row(row, LE, 10 + static_cast<double>(g() % 40));
    }
    p.integerSection = {"DIN"};
    return p;
}

void BM_ILP_40Branchings(benchmark::State& state) {
    const Problem p = Knapsack(129, 5, 8);
    RunLP(state, p, 1);
    qv::LPBlock lp;
    SolveLP(lp, p, 1);
    state.counters["branchings"] = static_cast<double>((lp.intNodeClosed.size() - 1) / 2);
}

// All binary, 15 rows by 30 variables: about 26,000 nodes.
void BM_ILP_Binary15x30(benchmark::State& state) { RunLP(state, RandomBinaryIP(1, 15, 30), 1); }

// All general integer, 10 rows by 15 variables: about 26,000 nodes.
void BM_ILP_General10x15(benchmark::State& state) { RunLP(state, RandomGeneralIP(38, 10, 15), 1); }

// --- GLPK on the same programs ---------------------------------------------------

enum class GlpkRun { Simplex, Exact, SimplexThenExact };

void RunGlpk(benchmark::State& state, const Problem& p, GlpkRun run) {
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    int status = 0;
    for (auto _ : state) {
        lpref::Glp P = lpref::Build(p, {});
        if (run != GlpkRun::Exact) glp_simplex(P.get(), &parm);
        if (run != GlpkRun::Simplex) glp_exact(P.get(), &parm);
        status = glp_get_status(P.get());
        benchmark::DoNotOptimize(status);
    }
    if (status != GLP_OPT) state.SkipWithError("GLPK: not optimal");
}

void BM_GLPK_Simplex_25x50(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkRun::Simplex); }
void BM_GLPK_Simplex_50x100(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkRun::Simplex);
}
void BM_GLPK_Exact_25x50(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkRun::Exact); }
void BM_GLPK_Exact_50x100(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkRun::Exact); }
void BM_GLPK_SimplexThenExact_25x50(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkRun::SimplexThenExact);
}
void BM_GLPK_SimplexThenExact_50x100(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkRun::SimplexThenExact);
}

}  // namespace

BENCHMARK(BM_LP_25x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_50x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_25x50_Shown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_50x100_Shown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_50x100_Sparse_Shown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_50x100_AllGreater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LP_50x100_WideRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ILP_40Branchings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ILP_Binary15x30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ILP_General10x15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_Simplex_25x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_Simplex_50x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_Exact_25x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_Exact_50x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_SimplexThenExact_25x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLPK_SimplexThenExact_50x100)->Unit(benchmark::kMillisecond);
