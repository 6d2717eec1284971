#pragma once
// The solution of a linear or integer program as text: the solution window's lines
// and the pieces the printed report shares with them (number fields, the
// sensitivity ranging). A linear program's numbers are read from the exact
// decision of the last Solve, each rounded once (FillShownNumbers); an
// integer program's from the engine's final state until its answer is exact.
//
// Trailing blanks, one rule for every LP line (window, printer and text file alike):
// a line ends with its last field. Blanks are written only to bring the next field
// to its column, so a row never ends in padding of its own (an integer program's
// rows stop after the value). Fixed headings are written exactly as given, their
// blanks included.
#include <string>
#include <vector>

#include "lp/core/LPBlock.h"
#include "platform/core/Columns.h"

namespace QVLP {

inline constexpr const char* kNoLowerLimit = " No Lower Limit";
inline constexpr const char* kNoUpperLimit = " No Upper Limit";

// Header pairs.
inline constexpr const char* kVariablesHeaderLP = "      Variable             Value             Reduced Costs   ";
inline constexpr const char* kVariablesRuleLP = "   --------------     ---------------      ------------------ ";
inline constexpr const char* kVariablesHeaderIP = "      Variable             Value";
inline constexpr const char* kVariablesRuleIP = "   --------------     ---------------  ";
inline constexpr const char* kConstraintsHeaderLP = "     Constraint        Slack/Surplus           Dual Prices    ";
inline constexpr const char* kConstraintsRuleLP = "   --------------     ---------------      ------------------";
inline constexpr const char* kConstraintsHeaderIP = "     Constraint        Slack/Surplus";
inline constexpr const char* kConstraintsRuleIP = "   --------------     --------------- ";
inline constexpr const char* kObjectiveRangesHeader = "   Variable       Lower Limit       Current Value     Upper Limit";
inline constexpr const char* kRhsRangesHeader = "  Constraint      Lower Limit       Current Value     Upper Limit";
inline constexpr const char* kRangesRule = " ------------   ---------------    ---------------  ---------------";

// (13 - d) "#", "0.", d "0": 15 characters for d = 0..13.
std::string ReportPattern(int decimals);
// The value through the report pattern (never "-0.000"), right-aligned in w columns;
// an exact value through its decimal text, rounded once. A number is never cut:
// a longer text is returned whole. Every shown LP number takes this road.
std::string NumberField(const qv::ShownNumber& v, int decimals, int w);
// The magnitude of a shown number (reduced costs are shown without their sign).
qv::ShownNumber Magnitude(qv::ShownNumber v);

// Cuts decision-variable names to 14 characters in place.
void CutVariableNames(qv::LPBlock& lp);
// Recomputes dblObjectiveValue (maximization form) from the basis and the bounds.
void ComputeObjectiveValue(qv::LPBlock& lp);
// First column the engine added for constraint i (slack, surplus or the artificial
// of an "=" row).
int ConstraintColumn(const qv::LPBlock& lp, int i);

// Turns the exact outcome of the last Solve (lp.exactOutcome) into the numbers
// the window and the report show (lp.shown), each rounded once; ranges only
// when asked (a linear program's window). The one road from an exact answer
// to what is shown, for linear and integer programs alike.
void FillShownNumbers(qv::LPBlock& lp, bool ranges);

// What the window and the report show, from lp.shown (filled on first use)
// when the last Solve decided exactly, else from the engine's state: the
// objective in the problem's own sense; decision variable j's value (and
// intBasisPositions(j) when basic) and reduced cost (maximization form);
// constraint i's slack or surplus and dual price.
qv::ShownNumber ShownObjective(qv::LPBlock& lp);
qv::ShownNumber VariableValue(qv::LPBlock& lp, int j);
qv::ShownNumber ReducedCost(qv::LPBlock& lp, int j);
qv::ShownNumber SlackSurplus(qv::LPBlock& lp, int i);
qv::ShownNumber DualPrice(qv::LPBlock& lp, int i);

// One line of a ranging table, in the problem's own sign.
using Range = qv::ShownLimits;
// Objective-coefficient range of decision variable j and right-hand-side range
// of constraint i, from the exact optimal basis (linear programs).
Range ObjectiveRange(qv::LPBlock& lp, int j);
Range RhsRange(qv::LPBlock& lp, int i);

// The rows of the solution's tables, their numbers as text (not yet in fields):
// a row's lead (the name or constraint number, padded to the first field) and its
// numbers. Read once by the window and once by the report, so both show the same.
struct TableRow {
    std::string lead;
    std::vector<std::string> numbers;
};
struct SolutionTables {
    std::vector<TableRow> variables, constraints;       // value (reduced cost / dual price)
    std::vector<TableRow> objectiveRanges, rhsRanges;  // lower, current, upper (linear only)
};
// Changes the shared LP state as the window procedure does (basis positions, the
// shown numbers); names are cut first.
SolutionTables BuildSolutionTables(qv::LPBlock& lp, bool linear);

// The number fields of the window and of the report (printer and text file), each
// fitted to the tables' numbers: the variables and constraints tables share their
// columns, and so do the two ranging tables, so that each pair stands aligned.
enum class Medium { Window, Report };
struct TableColumns {
    pf::NumberColumns values, ranges;
};
TableColumns FitColumns(const SolutionTables& t, Medium medium);

// The whole window text of a solved program (integerLP 1: no ranging), changing
// the shared LP state as the window procedure does (names cut, objective value,
// basis positions, transformed columns, reset reduced costs).
std::vector<std::string> BuildLPSolutionLines(qv::LPBlock& lp, int integerLP);
// The same on the shared state: S().lp with S().intIntegerLP.
std::vector<std::string> BuildLPSolutionLines();

}  // namespace QVLP
