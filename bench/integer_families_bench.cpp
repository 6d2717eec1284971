// Integer programs of the shapes students type (tests/lp/core/program_families.h),
// beside GLPK's branch and cut (glp_intopt with its presolver) in the same
// process. One benchmark per family runs each of its programs once on each
// side and reports, as counters:
//   programs        programs in the family
//   glpk_answered   of them, those glp_intopt settles within 1 s
//   answered        of those, the ones the engine settles within its budget
//                   (about a second of work) with GLPK's verdict
//   differs         answers whose objective is not GLPK's (to 10^-9 relative)
//   median_ratio, worst_ratio   the engine's time over GLPK's, on the programs
//                   GLPK settles; a run that ends at the limit counts with its
//                   time, so the worst ratio is then a lower bound
//   engine_worst_ms the engine's longest run
// QV_FAMILIES_LIST=1 prints every program's two runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lp/core/LP_Engine.h"
#include "tests/lp/core/engine_fixture.h"
#include "tests/lp/core/lp_reference.h"
#include "tests/lp/core/program_families.h"

namespace {

constexpr double kGlpkSeconds = 1;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

void BM_IntegerFamily(benchmark::State& state) {
    const families::Family family = families::IntegerFamilies()[static_cast<std::size_t>(state.range(0))];
    const std::vector<families::Program> programs = families::Programs(family);
    const bool list = std::getenv("QV_FAMILIES_LIST") != nullptr;
    int glpkAnswered = 0, answered = 0, differs = 0;
    std::vector<double> ratios;
    double worstMs = 0;
    for (auto _ : state) {
        for (const families::Program& g : programs) {
            const lpref::GlpkTimed ref = lpref::TimedSolve(g.p, g.kinds, lpref::GlpkMethod::Intopt, kGlpkSeconds);
            qv::LPBlock lp;
            const auto start = std::chrono::steady_clock::now();
            const qv::EngineResult r = enginetest::SolveLP(lp, g.p, 1, enginetest::TestLimits(families::kAboutOneSecondOfWork));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, 1000 * seconds);
            const bool same = (ref.status == GLP_OPT && r.status == qv::EngineStatus::Optimal) ||
                              (ref.status == GLP_NOFEAS && r.status == qv::EngineStatus::Infeasible) ||
                              (ref.status == GLP_UNBND && r.status == qv::EngineStatus::Unbounded);
            bool differ = false;
            if (ref.finished) {
                ++glpkAnswered;
                ratios.push_back(seconds / std::max(ref.seconds, 1e-6));
                if (same) ++answered;
                differ = same && ref.status == GLP_OPT &&
                         std::fabs(r.objectiveValue() - ref.objective) > 1e-9 * std::max(1.0, std::fabs(ref.objective));
                if (differ) ++differs;
            }
            if (list)
                std::printf("  %-48s glpk %s %.6g %8.2f ms | engine %s %.6g %8.2f ms, %ld nodes%s\n", g.name.c_str(),
                            !ref.finished ? "no verdict" : ref.status == GLP_OPT ? "optimal" : ref.status == GLP_NOFEAS ? "infeasible" : "unbounded",
                            ref.objective, 1000 * ref.seconds,
                            r.optimal() ? "optimal" : r.status == qv::EngineStatus::Infeasible ? "infeasible"
                                                    : r.status == qv::EngineStatus::NodeLimit  ? "LIMIT"
                                                                                               : "other",
                            r.optimal() ? r.objectiveValue() : 0.0, 1000 * seconds, r.nodes, differ ? " DIFFERS" : "");
        }
    }
    state.SetLabel(families::FamilyName(family));
    state.counters["programs"] = static_cast<double>(programs.size());
    state.counters["glpk_answered"] = glpkAnswered;
    state.counters["answered"] = answered;
    state.counters["differs"] = differs;
    state.counters["median_ratio"] = Median(ratios);
    state.counters["worst_ratio"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["engine_worst_ms"] = worstMs;
}

}  // namespace

BENCHMARK(BM_IntegerFamily)
    ->ArgName("family")
    ->DenseRange(0, static_cast<int>(families::IntegerFamilies().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
