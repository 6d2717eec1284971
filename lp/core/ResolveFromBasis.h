#pragma once
// The floating re-solve that hands the exact check a basis. Where the
// engine's basis does not hold exactly (its absolute thresholds lose their way
// on numbers of many magnitudes, or its run ended at its guard), the program
// is solved again from that basis: scaled by powers of two, in extended
// precision, with a fresh factor, relative tolerances and steepest-edge
// pricing (which is not exponential on the cubes where the largest
// coefficient is). Its basis is only a proposal: exact arithmetic decides.
#include <vector>

#include "lp/core/ExactLP.h"
#include "lp/core/TypedProblem.h"

namespace qv::Exact {

enum class ResolveEnding { Optimal, Infeasible, Unbounded, Stopped };

struct Resolved {
    ResolveEnding ending = ResolveEnding::Stopped;
    Basis basis;       // the basis it ended on (the unbounded one names its ray)
    long iterations = 0;
};

// precise: __float128 in place of long double (several times slower, for a
// basis the first re-solve could not make hold).
Resolved ResolveFromBasis(const TypedLP::TypedProblem& p, const Basis& start, Budget& work, bool precise = false);

}  // namespace qv::Exact
