#pragma once
// A proof in floating point that a basis is exactly optimal, for the common
// case where no number is near a bound: every basic value strictly inside its
// bounds and every reduced cost strictly of its sign, by more than a rigorous
// bound on the error of the double arithmetic and of the stored doubles
// against the decimals typed. Where it cannot decide, it says no and exact
// arithmetic decides; passing it is a proof, so the exact numbers of the
// answer can wait until they are shown.
#include <optional>
#include <vector>

#include "lp/core/ExactLP.h"
#include "lp/core/TypedProblem.h"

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

// What a passed proof worked with: its answer with a proved bound on the
// error of every number, and the basis block (rows R by decision columns S)
// with its approximate inverse, from which the ranges are bounded too.
struct ProvedBasis {
    FloatAnswer answer;
    std::vector<double> xErr, yErr, dErr;  // indexed as answer's
    double objectiveErr = 0;
    std::vector<signed char> atUpper;      // 1..n+m: a nonbasic column at its upper bound
    std::vector<int> S, R;
    std::vector<int> inS, inR;             // column 1..n's index in S, row 1..m's in R; -1 if none
    std::vector<double> B, X;              // k x k, row-major
    std::vector<double> alphaRow;          // row sums of |I - X B|, bounded
    std::vector<int> matchedColumn;        // each row of B's column in the elimination
    double alphaInf = 0;
};

// True only when the basis is optimal for the problem as typed (each stored
// double standing for the shortest decimal that reads back as it, as
// FromTyped reads them). ops counts the floating operations spent; kept,
// when given and proved, takes the refined values the proof worked with
// (each within its proved bound of the exact one) and the block.
bool ProvedOptimal(const TypedLP::TypedProblem& p, const Basis& basis, long long& ops,
                   ProvedBasis* kept = nullptr);

// A number known to lie in [lo, hi].
struct Enclosure {
    double lo = 0, hi = 0;
};
// [v - err, v + err] rounded outward.
Enclosure Within(double v, double err);
// -a.
Enclosure Negated(Enclosure a);
// One line of a ranging table bounded so, in the problem's own sign.
struct EnclosedRange {
    bool noLower = false, noUpper = false;
    Enclosure lower, current, upper;
};
struct EnclosedRanges {
    std::vector<EnclosedRange> objective, rhs;  // 1..n, 1..m
    SolvedColumns solved;  // the columns its bounds left undecided, solved exactly
};
// Both ranging tables of a proved basis, each limit enclosed: the ratio
// tests read the tableau B^-1 a with a proved bound on every entry. An entry
// the bounds cannot tell from 0 is 0 by the pattern of the nonzeros, or its
// column is solved exactly; nothing when that is beyond the integer road,
// and the exact ranges decide.
// The columns solved exactly charge `work` when given (OutOfWork past it).
std::optional<EnclosedRanges> ProvedRanges(const TypedLP::TypedProblem& p, const ProvedBasis& proved,
                                           Work* work = nullptr);

}  // namespace qv::Exact
