// A floating run stopped by its guard early leaves a basis far from the
// answer; the exact side re-solves from it in floating point and only checks
// the basis it ends on. Every verdict must come out so, confirmed by the
// check without a rational pivot (the rational simplex is the last resort,
// and costs far more on long fractions): an optimum, no feasible solution
// (phase 1 ending on the rows' contradiction) and an unbounded program (the
// re-solve naming the ray's column). Each verdict is judged by the test's own
// exact proof: the optimum's rows, prices and reduced costs, the Farkas
// combination, the feasible point and ray.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "exact_certificate.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LP_Engine.h"

using namespace enginetest;

namespace {

TEST(ExactResolve, EveryVerdictFromAGuardedRunIsCheckedWithoutPivoting) {
    enum class Want { Optimal, Infeasible, Unbounded };
    struct Case {
        const char* name;
        Problem p;
        Want want;
    };
    const Case cases[] = {
        {"optimal 30x60", RandomOptimalLP(31, 30, 60), Want::Optimal},
        {"optimal 50x100, all >", RandomOptimalLP(4242, 50, 100, true, 1), Want::Optimal},
        {"infeasible 20x30", RandomInfeasibleLP(17, 20, 30), Want::Infeasible},
        {"infeasible 40x60", RandomInfeasibleLP(23, 40, 60), Want::Infeasible},
        {"unbounded 15x25", RandomUnboundedLP(5, 15, 25), Want::Unbounded},
        {"unbounded 30x50", RandomUnboundedLP(9, 30, 50), Want::Unbounded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::LPBlock lp;
        const qv::EngineResult r = SolveLP(lp, c.p, 0, TestLimits(100'000'000, 2));
        ASSERT_TRUE(r.exact) << r.message;
        const qv::Exact::Outcome& o = *r.exact;
        switch (c.want) {
            case Want::Optimal:
                EXPECT_EQ(r.status, qv::EngineStatus::Optimal);
                EXPECT_EQ(exactcert::OptimalFailure(o), "");
                break;
            case Want::Infeasible:
                EXPECT_EQ(r.status, qv::EngineStatus::Infeasible);
                EXPECT_EQ(exactcert::InfeasibleFailure(o), "");
                break;
            case Want::Unbounded:
                EXPECT_EQ(r.status, qv::EngineStatus::Unbounded);
                EXPECT_EQ(exactcert::UnboundedFailure(o), "");
                break;
        }
        EXPECT_EQ(o.result().pivots, 0);
    }
}

}  // namespace
