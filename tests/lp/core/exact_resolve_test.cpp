// Programs the engine's own basis does not answer, answered exactly within
// about a second of work: the engine's run ends at its guard (Klee-Minty
// cubes, where its largest-coefficient rule takes 2^n - 1 steps) or on a basis
// its absolute thresholds chose wrongly (entries of fifteen digits over many
// magnitudes), and the exact decision goes on from there by a floating
// re-solve whose basis is then confirmed. The rational simplex on these would
// spend far more than the budget given here.
//
// Each answer is judged by the test's own exact proof of its optimum (every
// row, price and reduced cost in rational arithmetic), and the cubes'
// objective against 100^(n-1).
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "exact_certificate.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LP_Engine.h"
#include "program_families.h"

using namespace enginetest;

namespace {

std::string ExactOptimumFailure(const qv::EngineResult& r) {
    if (!r.optimal()) return "not optimal: " + r.message;
    if (!r.exact) return "no exact outcome";
    return exactcert::OptimalFailure(*r.exact);
}

TEST(ExactResolve, KleeMintyCubesAnsweredExactly) {
    for (int n = 16; n <= 30; ++n) {
        SCOPED_TRACE("cube of " + std::to_string(n));
        qv::LPBlock lp;
        const qv::EngineResult r =
            SolveLP(lp, families::KleeMinty(n), 0, TestLimits(families::kAboutOneSecondOfWork));
        ASSERT_EQ(ExactOptimumFailure(r), "");
        mpz_class top;
        mpz_ui_pow_ui(top.get_mpz_t(), 100, static_cast<unsigned long>(n - 1));
        EXPECT_EQ(r.exact->result().objective, qv::Exact::Q(top));
    }
}

TEST(ExactResolve, FifteenDigitEntriesOverManyMagnitudesAnsweredExactly) {
    for (const families::Program& g : families::WideDataPrograms()) {
        SCOPED_TRACE(g.name);
        qv::LPBlock lp;
        const qv::EngineResult r = SolveLP(lp, g.p, 0, TestLimits(families::kAboutOneSecondOfWork));
        EXPECT_EQ(ExactOptimumFailure(r), "");
    }
}

}  // namespace
