#pragma once
// The problem as the user typed it, which every exact decision and safe bound
// is worked out from, and the scaling the floating engine runs it in.
#include <vector>

#include "lp/core/LPBlock.h"

namespace qv::TypedLP {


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

}  // namespace qv::TypedLP
