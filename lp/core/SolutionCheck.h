#pragma once
// Checks of the integer search's verdicts on the problem as it was typed (a
// linear program's verdict is decided exactly: ExactLP), and the typed
// problem itself, which the exact form is read from.
//
// The engine works with absolute thresholds (1e-5 in its ratio tests and for
// zeroing basic values), which are sound only while the problem's numbers are
// of one magnitude, so no verdict of the search is taken from them: a node is
// closed only by the safe bounds at the end of this file (which rounding
// cannot make too small), or by its linear program decided exactly.
#include <vector>

#include "lp/core/LPBlock.h"

namespace qv::SolutionCheck {

// The problem as typed: sense, objective, rows, relations, right-hand sides,
// and the decision columns' bounds and integer flags as the integer section
// sets them. Indices 1..m and 1..n, as in the engine.
struct TypedProblem {
    int m = 0, n = 0;
    int opt = 0;                 // 0 maximize, 1 minimize
    std::vector<double> a;       // (m + 1) x (n + 1), row-major; row 0 the objective, column 0 the rhs
    std::vector<int> rel;        // 2 "<", 3 "=", 4 ">"
    std::vector<double> lower, upper;
    std::vector<int> integer;    // 1 for a column restricted to integers

    double A(int i, int j) const { return a[static_cast<std::size_t>(i) * (n + 1) + j]; }
    double B(int i) const { return A(i, 0); }
    // Objective coefficient in maximization form.
    double C(int j) const { return opt == 1 ? -A(0, j) : A(0, j); }
};

// Copies the problem from the block as the store of the input screen leaves
// it (before the engine changes the matrix). integerLP = 1 reads the integer
// section; infinity is the engine's "no upper bound".
TypedProblem Capture(const LPBlock& lp, int integerLP, double infinity);

// Row and column factors, powers of two: the scaled problem is R A C with
// objective sigma c C and right-hand sides R b; x = C x'. The integer search
// judges and branches on values in the problem's own units.
struct Scaling {
    std::vector<double> row;     // 1..m
    std::vector<double> column;  // 1..n
    double objective = 1;
};
// A geometric-mean pass (repeated while it helps), then equilibration.
Scaling ComputeScaling(const TypedProblem& p);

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

// The rows combined by lambda (1..m), or by -lambda, leave no point within
// the box: proved as a bound below 0 on the zero objective.
bool SafeInfeasible(const TypedProblem& p, const std::vector<double>& lambda, const Box& box);

}  // namespace qv::SolutionCheck
