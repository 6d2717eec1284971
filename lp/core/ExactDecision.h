#pragma once
// The verdict of a linear program from the engine's basis. Exactness should
// cost a check: the engine's basis is confirmed where it holds (the floating
// proof, then the lifted integer check); where it does not, the program is
// solved again in floating point from it (extended precision, then quad
// precision) and that basis is confirmed the same way; the rational simplex
// decides only what none of them confirms.
#include <memory>

#include "lp/core/BasisProof.h"
#include "lp/core/Budget.h"
#include "lp/core/ExactLP.h"
#include "lp/core/TypedProblem.h"

namespace qv::Exact {

struct LPDecision {
    // Set when the floating proof decided an optimum: basis is the optimal
    // basis and proved its proof (the exact numbers wait until they are read).
    std::shared_ptr<ProvedBasis> proved;
    Basis basis;
    // Otherwise the exact decision.
    Problem problem;
    Box box;
    Result result;
    long resolveIterations = 0;  // floating re-solve steps taken
};

// startOptimal: the engine ended on an optimum (its basis is worth proving).
LPDecision DecideLP(const TypedLP::TypedProblem& typed, const Basis& start, bool startOptimal, Budget& work);

}  // namespace qv::Exact
