#pragma once
// Checks of the integer search's verdicts on the problem as it was typed (a
// linear program's verdict is decided exactly: ExactLP), and the typed
// problem itself, which the exact form is read from.
//
// The engine works with absolute thresholds (1e-5 in its ratio tests and for
// zeroing basic values), which are sound while the problem's numbers are of one
// magnitude. On a problem whose numbers span many orders they can give a wrong
// verdict, so the search's verdicts are judged here, from the typed data and
// what the engine keeps, with tolerances relative to the magnitudes involved:
// - an answer: every row and bound holds;
// - unbounded: a feasible point and a ray that the rows and bounds allow and
//   along which the objective grows;
// - infeasible: a combination of the rows that no point within the bounds
//   meets (a Farkas certificate).
// A node of the integer search is closed only by the safe bounds at the end
// of this file, or by its linear program decided exactly.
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

// x (1..n) meets every row and its box, and integer columns hold whole values
// when `integral`. Rows are judged against their own magnitude (the sum of
// |a_ij x_j| and |b_i|).
// An integer answer (integral) is judged at its whole values: integer columns
// within 1e-5 of a whole number count as that number.
bool PointHolds(const TypedProblem& p, const std::vector<double>& x, const Box& box, bool integral);

// x feasible and d (1..n) a ray from it: the rows allow x + t d for every t >= 0,
// so does the box, and the objective grows along d.
bool RayHolds(const TypedProblem& p, const std::vector<double>& x, const std::vector<double>& d, const Box& box);

// The multipliers lambda (1..m, any signs) combine the rows into one that no
// point within the box meets.
bool InfeasibilityHolds(const TypedProblem& p, const std::vector<double>& lambda, const Box& box);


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

// The rows combined by lambda (1..m), or by -lambda, leave no point within
// the box: proved as a bound below 0 on the zero objective.
bool SafeInfeasible(const TypedProblem& p, const std::vector<double>& lambda, const Box& box);

}  // namespace qv::SolutionCheck
