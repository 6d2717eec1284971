#include "lp/core/ExactDecision.h"

#include "lp/core/ExactCheck.h"
#include "lp/core/ResolveFromBasis.h"

namespace qv::Exact {

namespace {

// The floating proof of an optimal basis; its operations are charged.
bool Proved(const TypedLP::TypedProblem& typed, const Basis& basis, Budget& work, LPDecision& out) {
    long long ops = 0;
    auto proved = std::make_shared<ProvedBasis>();
    const bool held = ProvedOptimal(typed, basis, ops, proved.get());
    work.Charge(ops);
    if (held) {
        out.basis = basis;
        out.proved = std::move(proved);
    }
    return held;
}

}  // namespace

LPDecision DecideLP(const TypedLP::TypedProblem& typed, const Basis& start, bool startOptimal, Budget& work) {
    LPDecision out;
    if (startOptimal && Proved(typed, start, work, out)) return out;
    out.problem = FromTyped(typed);
    out.box = TypedBox(typed);
    if (std::optional<Result> held = CheckBasis(out.problem, out.box, start, work)) {
        out.result = std::move(*held);
        return out;
    }
    // The engine's basis does not hold (its absolute thresholds lost their
    // way, or its run ended at its guard): re-solved from it, first in
    // extended precision, then, where that basis does not hold either, in
    // quad precision from there.
    Basis from = start;
    for (const bool precise : {false, true}) {
        if (work.Exhausted()) break;
        const Resolved rs = ResolveFromBasis(typed, from, work, precise);
        out.resolveIterations += rs.iterations;
        from = rs.basis;
        if (rs.ending == ResolveEnding::Optimal && Proved(typed, from, work, out)) return out;
        if (std::optional<Result> held = CheckBasis(out.problem, out.box, from, work)) {
            out.result = std::move(*held);
            return out;
        }
    }
    out.result = RationalSimplex(out.problem, out.box, from, work);
    return out;
}

}  // namespace qv::Exact
