#pragma once
// Exact decisions for linear programs, in rational arithmetic (GMP).
//
// The floating engine finds a basis fast; what is shown is decided here, on the
// problem as typed. Every number a cell or a file accepts is a decimal, and the
// store keeps it as a double: its exact value is taken to be the shortest
// decimal that reads back as that double, which is the decimal typed for every
// entry of up to 15 significant digits (the double itself would make 0.1 + 0.2
// differ from 0.3, and an integer program on such rows infeasible).
//
// Form: columns 1..n are the decision variables, columns n+1..n+m the rows'
// logicals s_i = b_i - a_i x, whose bounds follow the relation ("<": s >= 0,
// ">": s <= 0, "=": s = 0). Objective in maximization form.
#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lp/core/Budget.h"
#include "lp/core/LPEngineState.h"
#include "lp/core/ShownNumbers.h"
#include "lp/core/TypedProblem.h"

namespace qv::Exact {

using Q = mpq_class;

// The exact value of a stored number (see above).
Q FromStored(double v);

// An upper bound of this size or more is none (the engine's infinity).
inline constexpr double kNoUpperBound = 1e15;

struct Problem {
    int m = 0, n = 0;
    int opt = 0;                 // 0 maximize, 1 minimize (as typed)
    std::vector<Q> c;            // 1..n, maximization form
    std::vector<Q> a;            // m x n row-major, rows 1..m and columns 1..n at (i-1)*n + (j-1)
    std::vector<Q> b;            // 1..m
    std::vector<int> rel;        // 1..m: 2 "<", 3 "=", 4 ">"
    std::vector<int> integer;    // 1..n
    // Optional, from FromTyped: row i times 10^rowDecimals[i] in integers
    // (m x n like a), where every entry of the row is a short decimal;
    // rowDecimals[i] is -1 (or the vectors empty) where not. A faster start
    // for the check of a basis; a Problem made otherwise may leave them empty.
    std::vector<std::int64_t> scaledRows;
    std::vector<int> rowDecimals;  // 1..m
    const Q& A(int i, int j) const { return a[static_cast<std::size_t>(i - 1) * n + (j - 1)]; }
};
Problem FromTyped(const TypedLP::TypedProblem& p);

// Bounds of the decision columns 1..n (a node's box in the integer search).
struct Box {
    std::vector<Q> lower, upper;    // 1..n
    std::vector<char> upperFinite;  // 1..n; 0: no upper bound
};
// The box as typed (binary columns at most 1).
Box TypedBox(const TypedLP::TypedProblem& p);

// A starting basis: m basic columns (in 1..n+m; duplicates or a singular set
// are repaired with logicals), and for the other columns which bound they sit
// at (1 upper, 0 lower; a free logical of a ">" row sits at its upper bound 0).
struct Basis {
    std::vector<int> basic;           // m entries
    std::vector<signed char> atUpper; // 1..n+m
    // A hint: the column (1..n+m) along which the basis looked unbounded, and
    // its direction (+1 rising, -1 falling); 0 for none.
    int rayColumn = 0;
    int rayDirection = 0;
    // 1..m, optional: rows whose basic logical stands for the floating
    // engine's artificial column, which it prices at -1. Such a logical at 0
    // keeps that price in the check of the start basis, so that a degenerate
    // optimum keeps the dual prices the engine found (they are as valid as any).
    std::vector<signed char> artificial;
};

enum class Verdict { Optimal, Infeasible, Unbounded, WorkLimit };

// Counts what the exact work costs against the Solve's one budget.
using Work = Budget;

struct Result {
    Verdict verdict = Verdict::WorkLimit;
    Basis basis;             // the final basis
    std::vector<Q> x;        // 1..n+m: values (decision columns, then logicals)
    std::vector<Q> y;        // 1..m: dual prices, maximization form
    std::vector<Q> d;        // 1..n+m: reduced costs c_j - y a_j (logicals: -y_i)
    Q objective;             // maximization form
    std::vector<Q> ray;      // Unbounded: 1..n+m, x + t ray feasible for t >= 0, objective rising
    // Infeasible: 1..m, lambda A x over the box never meets lambda b: for every x
    // in the box and every logical s within its row's bounds, lambda (A x + s)
    // exceeds lambda b.
    std::vector<Q> farkas;
    long pivots = 0;         // exact pivots taken after the start basis
    bool startHeld = false;  // the start basis was already exactly optimal (or proved the verdict)
};

// Decides the program on the box from the start basis: checks it exactly and,
// where it does not hold, pivots in rational arithmetic (a rule that cannot
// cycle) until an exact optimum, ray or infeasibility proof.
Result Decide(const Problem& p, const Box& box, const Basis& start, Work& work);
// The pivoting alone, from the start basis (the last resort after the checks).
Result RationalSimplex(const Problem& p, const Box& box, const Basis& start, Work& work);

// Sensitivity ranges from an exact optimal result, in the problem's own sign:
// the objective coefficient of decision column j, the right-hand side of row i.
struct Range {
    bool noLower = false, noUpper = false;
    Q lower, current, upper;
};
// Both tables at once (one factorization): objective 1..n, rhs 1..m.
struct AllRanges {
    std::vector<Range> objective, rhs;
};
// One range: the cost range of decision column `index` or the right-hand-side
// range of row `index`.
struct OneRange {
    bool objective = true;
    int index = 0;
};
struct Tableau;
// Columns of the tableau solved exactly before (by the proof of the ranges),
// by position in the order of `basic`.
struct SolvedColumns {
    std::shared_ptr<const Tableau> tab;
    std::vector<int> basic;
};
// Charged to `work` when given, as it goes; OutOfWork once it is spent. With
// `only`, that range alone is worked out (the others are left empty), from no
// more of the tableau than it reads. With `solved`, columns solved before are
// read where they hold every column needed, not solved again.
AllRanges Ranges(const Problem& p, const Box& box, const Result& r, Work* work = nullptr, const OneRange* only = nullptr,
                 const SolvedColumns* solved = nullptr);

struct ProvedBasis;

// The exact numbers of an answer could not be worked out within the Solve's
// budget: nothing of the answer is shown.
class OutOfWork : public std::runtime_error {
public:
    OutOfWork() : std::runtime_error("the exact numbers of the answer need more work than the budget allows") {}
};

// What a Solve decided, kept for the window, the report and the tests.
class Outcome {
public:
    Outcome() = default;
    // box: the box of the answer (an integer answer: its integer columns fixed).
    Outcome(Problem problem, Box box, Result result);
    // An optimal basis of a linear program, already proved so: its exact
    // numbers are worked out when first read (a Solve whose answer is never
    // shown does not pay for them). The proof's bounded numbers, when kept,
    // serve what they decide on their own.
    Outcome(const TypedLP::TypedProblem& typed, Basis optimal, std::shared_ptr<const ProvedBasis> proved = nullptr);

    const Problem& problem() const;
    const Box& box() const;
    const Result& result() const;
    // The proof of the basis (nothing for an answer decided exactly) and the
    // problem it read.
    const ProvedBasis* proved() const { return proved_.get(); }
    const TypedLP::TypedProblem& typed() const { return typed_; }
    // The exact numbers worked out when first read charge this budget (the
    // Solve's Afterwards(); once it is spent, its last allowance); past that
    // the read throws OutOfWork rather than return a number not worked out.
    void Charge(std::shared_ptr<Budget> budget) { budget_ = std::move(budget); }
    const std::shared_ptr<Budget>& budget() const { return budget_; }
    // What exact work on the answer's numbers (its settling, the ranges)
    // charges: that budget, its last allowance given once it is spent (none
    // without one). The work throws OutOfWork when it cannot be paid for.
    Work& Meter() const;

private:
    void Settle() const;
    std::shared_ptr<Budget> budget_;
    mutable Work unlimited_;

    mutable bool settled_ = true;
    mutable Problem problem_;
    mutable Box box_;
    mutable Result result_;
    TypedLP::TypedProblem typed_;  // what the numbers are worked out from
    Basis optimal_;
    std::shared_ptr<const ProvedBasis> proved_;
};

}  // namespace qv::Exact
