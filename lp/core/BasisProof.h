#pragma once
// A proof in floating point that a basis is exactly optimal, for the common
// case where no number is near a bound: every basic value strictly inside its
// bounds and every reduced cost strictly of its sign, by more than a rigorous
// bound on the error of the double arithmetic and of the stored doubles
// against the decimals typed. Where it cannot decide, it says no and exact
// arithmetic decides; passing it is a proof, so the exact numbers of the
// answer can wait until they are shown.
#include "lp/core/ExactLP.h"
#include "lp/core/SolutionCheck.h"

namespace qv::Exact {

// An answer in doubles, indexed as Result's: x 1..n+m (decision columns,
// then the logicals s_i = b_i - a_i x), y 1..m, d 1..n+m; objective in
// maximization form.
struct FloatAnswer {
    std::vector<double> x, y, d;
    double objective = 0;
};
// The exact result rounded to doubles.
FloatAnswer Rounded(const Result& r);

// True only when the basis is optimal for the problem as typed (each stored
// double standing for the shortest decimal that reads back as it, as
// FromTyped reads them). ops counts the floating operations spent; answer,
// when given and proved, takes the refined values the proof worked with
// (each within its proved bound of the exact one).
bool ProvedOptimal(const SolutionCheck::TypedProblem& p, const Basis& basis, long long& ops,
                   FloatAnswer* answer = nullptr);

}  // namespace qv::Exact
