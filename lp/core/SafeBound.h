#pragma once
// Bounds for the integer search's verdicts on the problem as it was typed (a
// linear program's verdict is decided exactly: ExactLP).
//
// The engine works with absolute thresholds (1e-5 in its ratio tests and for
// zeroing basic values), which are sound only while the problem's numbers are
// of one magnitude, so no verdict of the search is taken from them: a node is
// closed only by the safe bounds below (which rounding
// cannot make too small), or by its linear program decided exactly.
#include <vector>

#include "lp/core/TypedProblem.h"

namespace qv::TypedLP {

// A box for the decision columns (1..n); infinity at or above `infinity`.
struct Box {
    const double* lower;
    const double* upper;
    double infinity;
};

// Bounds that rounding cannot make too small, for closing nodes of the integer
// search without an exact solve. They hold for the problem's exact values (a
// stored number stands for the decimal it was typed as, within half a unit in
// its last place): the sums are taken in floating point and then widened by
// a bound on everything rounding can have done to them.
//
// The largest objective (maximization form) of any point of the rows within
// the box, from any multipliers y (1..m): y b plus, for each column, the most
// (c_j - y a_j) x_j reaches on the box. A multiplier of the wrong sign for its
// row ("<": y < 0, ">": y > 0) is taken as 0. +infinity when it proves no
// bound (a column without an upper bound whose term may grow, an overflow).
// The box's lower bounds are at least 0.
// withObjective false: the bound on the zero objective, below 0 when the rows
// combined by y leave no point within the box.
double SafeBound(const TypedProblem& p, const std::vector<double>& y, const Box& box, bool withObjective = true);

// The most the entry c_j - y a_j of column j (c = 0 without the objective) can
// be for the exact values, as SafeBound takes it: at most 0, the column's term
// is greatest at its lower bound. entry, when given, gets the entry as summed.
double MostEntry(const TypedProblem& p, const std::vector<double>& y, int j, bool withObjective = true,
                 double* entry = nullptr);

}  // namespace qv::TypedLP
