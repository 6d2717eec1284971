#pragma once
// Work state of the simplex engine, part of the LP block. Every run of
// LP_Engine::Solve re-dimensions and refills it; the LP solution window and the
// LP report read what an optimal run leaves here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Array.h"

namespace qv {

namespace Exact {
class Outcome;
}

// A number as shown. Read from the exact decision: `digits` holds the exact
// value as decimal text (Exact::ShownNumberOf), which every pattern rounds once
// (QVLP::NumberField), and `value` the double nearest to what is shown
// (Exact::Shown; infinite beyond the double range). Read from a proof's
// bounds: the exact value lies in [lo, hi] (`enclosed`), which decides what
// a pattern shows wherever both ends round alike; `exact` gives the number
// read from the exact decision for the others, and `value` is near it.
// Read from the engine's doubles: `value` alone, `digits` empty.
struct ShownNumber {
    double value = 0;
    std::string digits;
    bool enclosed = false;
    double lo = 0, hi = 0;
    std::function<ShownNumber()> exact;

    ShownNumber() = default;
    ShownNumber(double v) : value(v) {}  // NOLINT: a double is a shown number
    operator double() const { return value; }  // NOLINT
};

// One line of a ranging table as shown, in the problem's own sign. A side
// without a limit has its flag set and its value unused.
struct ShownLimits {
    bool noLower = false;
    bool noUpper = false;
    ShownNumber lower;
    ShownNumber current;
    ShownNumber upper;
};

// Every number the solution window and the report show, each the exact value
// rounded once (Exact::ShownNumberOf), filled from the exact outcome by
// QVLP::FillShownNumbers.
struct ShownNumbers {
    bool filled = false;
    ShownNumber objective;                    // in the problem's own sense
    std::vector<ShownNumber> value;           // 1..n
    std::vector<ShownNumber> reducedCost;     // 1..n, maximization form
    std::vector<ShownNumber> slack;           // 1..m: slack of a "<" row, surplus of a ">" row
    std::vector<ShownNumber> dual;            // 1..m, maximization form
    std::vector<ShownLimits> objectiveRange;  // 1..n (linear programs)
    std::vector<ShownLimits> rhsRange;        // 1..m (linear programs)
};

// An integer answer shown as the best found but not proved optimal: the search
// was stopped by the user or reached the limit of work first.
struct UnprovedAnswer {
    bool shown = false;
    bool stopped = false;  // by the user; else at the limit of work
    long nodes = 0;        // nodes solved when it ended
    bool hasBound = false; // a node still open had a bound (else none is known)
    ShownNumber bound;     // no better integer point exists: in the problem's own sense
    ShownNumber gap;       // between the bound and the answer's objective, at least 0
};

struct LPEngineState {
    // --- Columns, phase and constants of the run -------------------------------
    int intColumnCount = 0;       // decision columns 1..n, then the added columns
    int intAddedColumnCount = 0;  // slack, surplus and artificial columns added
    int intArtificialCount = 0;   // artificial columns made by the set-up
    int intArtificialsDone = 0;   // artificials out of the basis or basic at zero
    int intBoundViolation = 0;    // 1 when some basic variable lies outside its bounds
    int intPhase = 0;             // 0 before the first pricing, then 1 or 2
    double dblInfinity = 0;       // 1e15: "no upper bound"
    double dblTolerance = 0;      // 1e-5: pivot threshold and zero rounding

    // Arrays dimensioned at the start of every run (row capacity 50, column
    // capacity 200; element 0 unused); the factors have rows 0..m only.
    pf::Array<double> dblPhaseCosts;          // cost of each column in the current phase
    pf::Array<double> dblRightHandSides;      // copy of the right-hand sides
    pf::Array2<double> dblBasisUMatrix;       // U, upper triangular, with L^-1 B = U
    pf::Array2<double> dblBasisLInverse;      // L^-1
    pf::Array<double> dblPartialColumn;       // L^-1 a of the column last transformed
    pf::Array<double> dblTransformedColumn;   // B^-1 a of the column last transformed
    pf::Array<int> intBasisColumns;           // column basic at each position 1..m
    pf::Array<double> dblBasicValues;         // its value
    pf::Array<double> dblDualWork;            // w with U^T w = c_B
    pf::Array<double> dblDualPrices;          // y = w L^-1 = c_B B^-1, by constraint row
    pf::Array<double> dblReducedCosts;        // d_j = c_j - y a_j
    pf::Array<int> intColumnStatuses;         // 0 basic, -1 at lower, 1 at upper, -2/2 basic outside
    pf::Array<int> intColumnKinds;            // +-1 decision, +-2 slack, +-3 surplus, +-4 artificial, 0 artificial gone
    pf::Array<int> intIntegerFlags;           // 1 for a column restricted to integers
    pf::Array<int> intRowSlackColumns;        // column of row i that starts basic
    pf::Array<int> intBasisPositions;         // left for the solution window
    pf::Array<double> dblUpperBounds;
    pf::Array<double> dblLowerBounds;

    // --- Primal and dual iteration ----------------------------------------------
    int intEnteringColumn = 0;
    int intEnteringDirection = 0;   // +1 rises from its lower bound, -1 falls from its upper
    double dblBestReducedCost = 0;  // improvement rate of the entering column
    double dblStepLength = 0;
    int intLeavingPosition = 0;
    int intLeavingBound = 0;        // 0 bound flip, 1 leaves to lower, 2 leaves to upper
    double dblLeavingGap = 0;       // dual simplex: value minus the violated bound
    double dblBestDualRatio = 0;
    long intIterationCount = 0;     // primal iterations of the run
    long intDualIterationCount = 0; // dual iterations of the run
    int intNodeState = 0;           // 1 solved, 2 infeasible, 3 all integer variables integral

    // --- Branch and bound -------------------------------------------------------
    // Growable node store; node 0 is the root. A node knows its parent, so the
    // path from the root (and with it the node's bounds) is explicit.
    std::vector<int> intNodeClosed;            // 0 open, 1 closed
    std::vector<double> dblNodeBounds;         // bound imposed on the branching column
    std::vector<int> intNodeColumns;           // +c: c <= bound; -c: c >= bound
    std::vector<int> intNodeParents;           // index of the parent node, -1 for the root
    std::vector<double> dblNodeParentValues;   // v of the parent relaxation (minimization form)
    std::vector<int> intOpenNodes;             // open nodes, deepest / at-least child on top
    int intCurrentNode = 0;        // node being solved, -1 when none is left
    int intIncumbentNode = -1;     // -1 while there is no incumbent
    double dblIncumbentValue = 0;  // v of the incumbent (minimization form)
    long intNodesSolved = 0;
    int intSearchDone = 0;
    int intBranchColumn = 0;
    double dblBranchValue = 0;
    double dblBranchFraction = 0;
    // intIntegerCount (integer variables restricted) is the input side's field.
    int intIntegralCount = 0;      // of them integral at the current node
    double dblObjectiveValue = 0;  // maximization form

    // --- The exact decision ------------------------------------------------------
    // What the last Solve decided (none after a run without a verdict), and
    // the numbers shown from it.
    std::shared_ptr<const Exact::Outcome> exactOutcome;
    ShownNumbers shown;
    UnprovedAnswer unproved;

    // Copies of the root relaxation's optimal basis, dimensioned by a search.
    pf::Array2<double> dblRootUMatrix, dblRootLInverse;
    pf::Array<double> dblRootPartialColumn, dblRootTransformedColumn;
    pf::Array<int> intRootBasisColumns;
    pf::Array<double> dblRootBasicValues, dblRootDualWork;
    pf::Array<int> intRootColumnStatuses, intRootColumnKinds;
    pf::Array<double> dblRootUpperBounds, dblRootLowerBounds;
};

}  // namespace qv
