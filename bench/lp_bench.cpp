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
//
// Then programs of fifteen-digit data over many magnitudes and Klee-Minty
// cubes of 16 to 30 variables, each beside GLPK, every run capped (below).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "lp/core/LP_Engine.h"
#include "lp/core/TextModel.h"
#include "platform/core/Format.h"
#include "tests/lp/core/engine_fixture.h"
#include "tests/lp/core/lp_reference.h"
#include "tests/lp/core/program_families.h"

using namespace enginetest;

namespace {

// shown: the window's text is made too, every number and range rounded to
// its decimals (from the proof's bounds where they decide it, else exactly).
// A run that ends at its budget's limit is timed and counted as such; any
// other verdict than an optimum is an error.
void RunLP(benchmark::State& state, const Problem& p, int integerLP, bool shown = false) {
    qv::LPBlock lp;
    long iterations = 0, nodes = 0;
    bool limited = false;
    for (auto _ : state) {
        qv::EngineResult r = SolveLP(lp, p, integerLP, qv::EngineLimits{});
        limited = r.status == qv::EngineStatus::IterationLimit || r.status == qv::EngineStatus::NodeLimit;
        if (!r.optimal() && !limited) state.SkipWithError("not optimal");
        iterations = r.iterations;
        nodes = r.nodes;
        if (shown && !limited) benchmark::DoNotOptimize(QVLP::BuildLPSolutionLines(lp, integerLP).size());
        benchmark::DoNotOptimize(r.status);
    }
    state.counters["simplex_iterations"] = static_cast<double>(iterations);
    state.counters["ended_at_limit"] = limited ? 1 : 0;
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

using lpref::GlpkMethod;

// timeLimit: GLPK's own limit in seconds (0: none); scale as glpsol does.
void RunGlpk(benchmark::State& state, const Problem& p, GlpkMethod method, double timeLimit = 0, bool scale = false) {
    lpref::GlpkTimed t;
    for (auto _ : state) {
        t = lpref::TimedSolve(p, {}, method, timeLimit, scale);  // GLPK's calls cannot be optimized away
    }
    if (!t.finished)
        state.SkipWithError("GLPK: no verdict within its time limit");
    else if (t.status != GLP_OPT)
        state.SkipWithError(t.status == GLP_NOFEAS ? "GLPK: no feasible solution" : "GLPK: unbounded");
}

void BM_GLPK_Simplex_25x50(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkMethod::Simplex); }
void BM_GLPK_Simplex_50x100(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkMethod::Simplex);
}
void BM_GLPK_Exact_25x50(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkMethod::Exact); }
void BM_GLPK_Exact_50x100(benchmark::State& state) { RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkMethod::Exact); }
void BM_GLPK_SimplexThenExact_25x50(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(2550, 25, 50), GlpkMethod::SimplexThenExact);
}
void BM_GLPK_SimplexThenExact_50x100(benchmark::State& state) {
    RunGlpk(state, RandomOptimalLP(50100, 50, 100), GlpkMethod::SimplexThenExact);
}

// --- Data of fifteen significant digits over many magnitudes, and Klee-Minty cubes ---
//
// The engine (with a user's budget) and GLPK side by side on each. GLPK's
// floating simplex scales the program first, as glpsol does. Some of these
// run for minutes today, so every run here is capped at QV_BENCH_CAP seconds
// (5 by default): the engine runs in a child process that is stopped at the
// cap (counter capped = 1, its time then the cap), GLPK under its own time
// limit (an error then).

double Cap() {
    const char* e = std::getenv("QV_BENCH_CAP");
    return e ? std::max(0.1, std::atof(e)) : 5.0;
}

struct CappedRun {
    bool capped = true;
    bool limited = false;  // ended at the engine's own limit
    bool optimal = false;
    bool windowOutOfWork = false;  // the window's exact numbers ran past the budget
    long iterations = 0;
    double seconds = 0;        // the Solve and the window's text, as the user waits for them
    double windowSeconds = 0;  // of which the window's text
};

// The window's decimals, as the program sets them from the data typed: three,
// raised by each number's text as a cell holds it.
void SetWindowDecimals(qv::LPBlock& lp, const Problem& p) {
    lp.intReportDecimals = 3;
    for (double v : p.c) QVLP::RaiseReportDecimals(lp, pf::EntryNumber(v));
    for (std::size_t i = 0; i < p.A.size(); ++i) {
        QVLP::RaiseReportDecimals(lp, pf::EntryNumber(p.b[i]));
        for (double v : p.A[i]) QVLP::RaiseReportDecimals(lp, pf::EntryNumber(v));
    }
}

// One Solve in a child process with the window's text made from its answer (every
// number and range as shown, at the decimals the data sets), timed there; stopped
// after cap seconds.
CappedRun SolveCapped(const Problem& p, double cap) {
    CappedRun c;
    c.seconds = cap;
    int fd[2];
    if (pipe(fd) != 0) return c;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        qv::LPBlock lp;
        const auto start = std::chrono::steady_clock::now();
        const qv::EngineResult r = SolveLP(lp, p, 0, qv::EngineLimits{});
        CappedRun done;
        done.capped = false;
        const auto solved = std::chrono::steady_clock::now();
        SetWindowDecimals(lp, p);
        if (r.optimal()) {
            try {
                benchmark::DoNotOptimize(QVLP::BuildLPSolutionLines(lp, 0).size());
            } catch (const qv::Exact::OutOfWork&) {
                done.windowOutOfWork = true;
            }
        }
        const auto shown = std::chrono::steady_clock::now();
        done.seconds = std::chrono::duration<double>(shown - start).count();
        done.windowSeconds = std::chrono::duration<double>(shown - solved).count();
        done.optimal = r.optimal();
        done.limited = r.status == qv::EngineStatus::IterationLimit;
        done.iterations = r.iterations;
        if (write(fd[1], &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(1);
        _exit(0);
    }
    close(fd[1]);
    pollfd ready{fd[0], POLLIN, 0};
    CappedRun got;
    if (pid > 0 && poll(&ready, 1, static_cast<int>(1000 * cap)) > 0 && read(fd[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
        c = got;
    else if (pid > 0)
        kill(pid, SIGKILL);
    if (pid > 0) waitpid(pid, nullptr, 0);
    close(fd[0]);
    return c;
}

void RunCapped(benchmark::State& state, const Problem& p) {
    CappedRun c;
    for (auto _ : state) {
        c = SolveCapped(p, Cap());
        state.SetIterationTime(c.seconds);
    }
    if (!c.capped && !c.optimal && !c.limited) state.SkipWithError("not optimal");
    state.counters["capped"] = c.capped ? 1 : 0;
    state.counters["ended_at_limit"] = c.limited || c.windowOutOfWork ? 1 : 0;
    state.counters["simplex_iterations"] = static_cast<double>(c.iterations);
    state.counters["window_ms"] = 1000 * c.windowSeconds;
}

// 0: 50x100, k in -3..3; 1: 50x100, k in -20..20; 2: 25x50, k in -6..6;
// 3: 50x100 with ">" rows, k in -150..150.
Problem Wide(benchmark::State& state) { return families::WideDataPrograms()[static_cast<std::size_t>(state.range(0))].p; }
Problem Cube(benchmark::State& state) { return families::KleeMinty(static_cast<int>(state.range(0))); }

void BM_LP_Wide(benchmark::State& state) { RunCapped(state, Wide(state)); }
void BM_GLPK_Simplex_Wide(benchmark::State& state) { RunGlpk(state, Wide(state), GlpkMethod::Simplex, Cap(), true); }
void BM_GLPK_SimplexThenExact_Wide(benchmark::State& state) {
    RunGlpk(state, Wide(state), GlpkMethod::SimplexThenExact, Cap(), true);
}
void BM_LP_KleeMinty(benchmark::State& state) { RunCapped(state, Cube(state)); }
void BM_GLPK_Simplex_KleeMinty(benchmark::State& state) { RunGlpk(state, Cube(state), GlpkMethod::Simplex, Cap(), true); }
void BM_GLPK_SimplexThenExact_KleeMinty(benchmark::State& state) {
    RunGlpk(state, Cube(state), GlpkMethod::SimplexThenExact, Cap(), true);
}
// The rational simplex alone takes Dantzig's path too: 2 s at 16 variables, doubling with each.
void BM_GLPK_Exact_KleeMinty(benchmark::State& state) { RunGlpk(state, Cube(state), GlpkMethod::Exact, Cap()); }

void WideCases(benchmark::internal::Benchmark* b) { b->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond); }
void Cubes(benchmark::internal::Benchmark* b) { b->ArgName("n")->DenseRange(16, 30)->Unit(benchmark::kMillisecond); }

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
BENCHMARK(BM_LP_Wide)->Apply(WideCases)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GLPK_Simplex_Wide)->Apply(WideCases);
BENCHMARK(BM_GLPK_SimplexThenExact_Wide)->Apply(WideCases)->Iterations(1);
BENCHMARK(BM_LP_KleeMinty)->Apply(Cubes)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GLPK_Simplex_KleeMinty)->Apply(Cubes);
BENCHMARK(BM_GLPK_SimplexThenExact_KleeMinty)->Apply(Cubes)->Iterations(1);
BENCHMARK(BM_GLPK_Exact_KleeMinty)->ArgName("n")->DenseRange(16, 18)->Unit(benchmark::kMillisecond)->Iterations(1);
