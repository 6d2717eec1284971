/*
 * Judges one typed cell of the problem grid or the decision window for the current module, stores
 * an accepted value in that module's block of qv::S(), and shows a critical message box for a
 * refused one. checkGridCell picks the tableau, network, series or transition check by
 * intCurrentModule. ValidateProblemCell and ValidateDecisionCell are the check pass's entries.
 * storeEmptiedGridCells clears stored values behind emptied cells without any check. A result is
 * kAccepted, kRejected, or kEmptyZeroFilled for an empty check-pass cell while blnZeroFillPending
 * is set, which the pass turns into its zero-fill question; accepted numbers can raise
 * intDecimalPlaces.
 */
#include "shell/CellChecks.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/Host.h"
#include "shell/core/State.h"
#include "shell/core/tanumchk.h"
#include "shell/frmProblem.h"
#include "transport/QVTanda.h"
#include "transport/core/TransportModel.h"

namespace CellChecks {

namespace {

constexpr const char* kNodeMessage = "NOTE:  THE NODE NUMBER MUST BE BETWEEN 1 AND ";
constexpr const char* kDistanceNotNumber = "NOTE:  DISTANCE MUST BE A NUMBER.";
constexpr const char* kDistanceNegative = "NOTE:  DISTANCE CANNOT BE NEGATIVE.";
constexpr const char* kDistanceTooPrecise = "NOTE:  DISTANCE CANNOT HAVE MORE THAN THREE DECIMAL PLACES.";
constexpr const char* kSeriesNotNumber = "Values Must be Numeric.  PLEASE REENTER.";
constexpr const char* kTransitionRange = "PROBABILITIES MUST BE BETWEEN 0 AND 1!  PLEASE REENTER.";
constexpr const char* kPayoffNotNumber = "NOTE:  THE PAYOFF MUST BE A NUMERICAL VALUE.";
constexpr const char* kProbabilityRange = "NOTE:  THE PROBABILITY MUST BE BETWEEN 0 AND 1.";

// Shows the message as a critical box and answers kRejected, so that each check can refuse and
// return in one statement.
int refuse(const std::string& message) {
    pf::MsgBox(message, pf::vbCritical + pf::vbOKOnly, "Data Input Error");
    return kRejected;
}

// Only ever raises the shown decimal places: with 2 already set, a call for 1 leaves 2.
void raiseDecimals(int places) {
    auto& dp = qv::S().intDecimalPlaces;
    if (dp.num() < places) dp = places;
}

// Exact test: any fraction counts.
void exactDecimalsTest(double v) {
    // Example: 1.5 has fraction 0.5, so at least 1 place; 10 × 1.5 = 15 is whole, so it stays 1.
    // For 1.25, 12.5 is not whole, so 2 places.
    if (v - std::floor(v) != 0) {
        raiseDecimals(1);
        if (10 * v - std::floor(10 * v) != 0) qv::S().intDecimalPlaces = 2;
    }
}

// Tolerant test: fractions below a half of the last shown digit do not count.
void tolerantDecimalsTest(double v) {
    // Example: 3.004 leaves 0.004, below 0.0095, so nothing changes. For 3.25 the fraction 0.25
    // gives at least 1 place; 32.5 leaves 0.5, not below 0.095, so 2 places. For negatives floor
    // rounds down, so -2.3 leaves 0.7.
    if (std::fabs(v - std::floor(v)) >= 0.0095) {
        raiseDecimals(1);
        if (std::fabs(10 * v - std::floor(10 * v)) >= 0.095) qv::S().intDecimalPlaces = 2;
    }
}

// While the pass has not yet put its zero-fill question, an empty cell answers 888 so that the
// caller asks it; once it has been answered, empty cells are plain acceptances.
int emptyAnswer() { return qv::S().blnZeroFillPending ? kEmptyZeroFilled : kAccepted; }

// ---- transportation and assignment

enum class TableauPart { None, Cost, Supply, Demand };

// What the tableau's cell (row, col) holds. Headings and the transportation corner are
// never data, whatever the cell the grid has current; the assignment tableau has
// costs only.
TableauPart tableauPart(int row, int col) {
    // Rows 1..m are origins and columns 1..n destinations; row m+1 and column n+1 hold demand and
    // supply. Example with m = 3 and n = 4: (2, 5) is origin 2's supply and (4, 1) is destination
    // 1's demand.
    const int m = qv::S().tr.intOriginCount;
    const int n = qv::S().tr.intDestinationCount;
    const bool originRow = row >= 1 && row <= m, destinationCol = col >= 1 && col <= n;
    if (originRow && destinationCol) return TableauPart::Cost;
    // Module 3 has no supply column and no demand row, so every cell outside the cost block is no
    // data.
    if (qv::S().intCurrentModule == 3) return TableauPart::None;
    if (originRow && col == n + 1) return TableauPart::Supply;
    if (row == m + 1 && destinationCol) return TableauPart::Demand;
    return TableauPart::None;
}

int transportCell(int row, int col, const std::string& text) {
    switch (tableauPart(row, col)) {
        case TableauPart::Cost: return QVTanda::CheckCostCell(row, col, text);
        case TableauPart::Supply: return QVTanda::CheckSupplyCell(row, text);
        // Demands follow the m supplies in one numbering, so destination col is node m + col;
        // storeEmptyCell clears the same index.
        case TableauPart::Demand: return QVTanda::CheckDemandCell(qv::S().tr.intOriginCount + col, text);
        case TableauPart::None: break;
    }
    return kAccepted;
}

// ---- shortest route and spanning tree: row = arc

int networkCell(Pass pass, int arc, int col, const std::string& text) {
    // Node columns take the leading number of the text, and the distance column a checked number
    // kept in thousandths; other columns are accepted untouched.
    auto& s = qv::S();
    auto& arcs = s.net.lngNetworkArcs;
    if (col == qv::NetworkBlock::kArcStart || col == qv::NetworkBlock::kArcEnd) {
        double v = 0, node = 0;
        if (NodeNamed(text, v, node) && v >= 1 && v <= s.intNodeCount) {
            // 1.9999999999999999 reads as the double 2, not as the node its digits name.
            if (tanumchk::TooManyDigits(text)) return refuse(tanumchk::kTooManyDigitsText);
            // Example with 5 nodes: "2abc" leads with 2, which is within 1..5, so node 2 is stored
            // and the cell is rewritten to "2". "7" is refused with "...BETWEEN 1 AND 5".
            arcs(arc, col) = static_cast<std::int32_t>(node);
            // The node is the entry's whole part ("1.5", "2abc"): the cell shows the node
            // held, as Open will.
            const std::string held = std::to_string(arcs(arc, col));
            // The cell is rewritten only while the grid window is loaded; the stored node does not
            // depend on it.
            if (text != held && pf::isLoaded<FrmProblem>()) frmProblem().gridDisplayEdit.TextMatrix(arc, col, held);
            return kAccepted;
        }
        // An empty node cell may be left while editing, but the check pass refuses it.
        if (pass == Pass::Editing && text.empty()) return kAccepted;
        return refuse(kNodeMessage + std::to_string(s.intNodeCount));
    }
    if (col == qv::NetworkBlock::kArcDistance) {
        if (text.empty()) {
            // An empty distance is stored as 0 in the check pass and answers kAccepted rather than
            // 888, so it never raises the zero-fill question.
            if (pass == Pass::CheckPass) arcs(arc, col) = 0;
            return kAccepted;
        }
        // The order is: numeric form, then the parse, the digit count, the sign and the decimal
        // places, and only then is anything stored.
        if (!tanumchk::IsNumeric(pf::UCase(pf::Trim(text)))) {
            tanumchk::ResetVerdicts();
            return refuse(kDistanceNotNumber);
        }
        double v = 0;
        if (!pf::TryValLeading(s.strNumericText, v)) return refuse(kDistanceNotNumber);
        if (tanumchk::TooManyDigits(s.strNumericText)) return refuse(tanumchk::kTooManyDigitsText);
        if (v < 0) return refuse(kDistanceNegative);
        // Kept in thousandths: a finer distance would change without a word.
        if (tanumchk::FractionDigits(s.strNumericText) > qv::NetworkBlock::kDistanceDecimals)
            return refuse(kDistanceTooPrecise);
        // Stored in thousandths; a distance beyond that range is no usable number.
        double thousandths = pf::RoundHalfEven(1000 * v);
        // Example: 12.25 becomes 12250 thousandths; a value above the int32 maximum is refused as
        // not a number rather than stored wrapped.
        if (thousandths > std::numeric_limits<std::int32_t>::max()) return refuse(kDistanceNotNumber);
        arcs(arc, col) = static_cast<std::int32_t>(thousandths);
        // The exact test is used here: a distance with any fraction raises the decimal places.
        exactDecimalsTest(v);
        return kAccepted;
    }
    return kAccepted;
}

// ---- forecasting: row = period

int seriesCell(Pass pass, int period, const std::string& text) {
    auto& s = qv::S();
    auto& series = s.fc.dblTimeSeries;
    std::string upper = pf::UCase(text);
    // Only the check pass stores 0 for an empty period. While editing, the empty text goes through
    // the numeric check like any other.
    if (pass == Pass::CheckPass && upper.empty()) {
        series(period, 1) = 0;
        return emptyAnswer();
    }
    double v = 0;
    if (!tanumchk::CheckedValue(upper, v)) return refuse(kSeriesNotNumber);
    if (tanumchk::TooManyDigits(s.strNumericText)) return refuse(tanumchk::kTooManyDigitsText);
    series(period, 1) = v;
    // The tolerant test is used, so a series value such as 4.003 does not raise the shown places.
    tolerantDecimalsTest(v);
    return kAccepted;
}

// ---- Markov processes: (from state, to state)

int transitionCell(Pass pass, int i, int j, const std::string& text) {
    auto& s = qv::S();
    if (text.empty()) {
        // An empty transition is stored as 0 in both passes; only the check pass can answer 888.
        s.mk.dblTransitionMatrix(i, j) = 0;
        return pass == Pass::CheckPass ? emptyAnswer() : kAccepted;
    }
    if (!tanumchk::IsNumeric(pf::UCase(text))) {
        tanumchk::ResetVerdicts();
        return refuse(kTransitionRange);
    }
    if (tanumchk::TooManyDigits(s.strNumericText)) return refuse(tanumchk::kTooManyDigitsText);
    // The text is kept before the range check, so an out-of-range entry keeps its text while the
    // matrix keeps its previous number.
    s.mk.strTransitionTexts(i, j) = s.strNumericText;
    double p = 0;
    // Both ends are allowed: 0 and 1 are accepted, and 1.0001 is refused.
    if (!pf::TryValLeading(s.strNumericText, p) || p < 0 || p > 1) return refuse(kTransitionRange);
    s.mk.dblTransitionMatrix(i, j) = p;
    return kAccepted;
}

// ---- a cell the user emptied, stored as one never filled; no check, no message

void storeEmptyCell(int row, int col) {
    // Only modules whose grids an Edit item lays out again are cleared here; for the others,
    // nothing is stored.
    auto& s = qv::S();
    switch (s.intCurrentModule) {
        case 2:
        case 3: {
            auto& t = s.tr;
            const int m = t.intOriginCount, n = t.intDestinationCount;
            switch (tableauPart(row, col)) {
                // The cost cell's index comes from qv::arcIndex with the n destinations, the same
                // layout the tableau checks store into.
                case TableauPart::Cost: t.dblArcCosts(qv::arcIndex(row, col, n)) = 0; break;
                case TableauPart::Supply: t.lngNodeSupplies(row) = 0; break;
                case TableauPart::Demand: t.lngNodeSupplies(m + col) = 0; break;
                case TableauPart::None: break;
            }
            break;
        }
        case 11:
            // Only column 1 of periods 1..intPeriodCount holds the series. Clear leaves the value
            // unset rather than 0, so it reads as never filled.
            if (col == 1 && row >= 1 && row <= s.fc.intPeriodCount) s.fc.dblTimeSeries(row, 1).Clear();
            break;
        default:
            // No Edit item lays these grids out again from their stored values.
            break;
    }
}

}  // namespace

void storeEmptiedGridCells() {
    // Without the grid window there are no cells to walk; fixed heading rows and columns are
    // skipped.
    if (!pf::isLoaded<FrmProblem>()) return;
    const pf::Grid& g = frmProblem().gridDisplayEdit;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = g.FixedCols(); c < g.Cols(); ++c)
            if (g.TextMatrix(r, c).empty()) storeEmptyCell(r, c);
}

int checkGridCell(Pass pass, int row, int col, const std::string& text) {
    switch (qv::S().intCurrentModule) {
        case 2:
        case 3: {
            int r = transportCell(row, col, text);
            // The tableau checks' other results collapse to kAccepted, except 888 in the check
            // pass, which the zero-fill question needs.
            if (r == kRejected) return kRejected;
            return pass == Pass::CheckPass && r == kEmptyZeroFilled ? kEmptyZeroFilled : kAccepted;
        }
        case 5:
        case 6:
            return networkCell(pass, row, col, text);
        case 11:
            return seriesCell(pass, row, text);
        case 12:
            return transitionCell(pass, row, col, text);
        default:
            return kAccepted;
    }
}

void ValidateProblemCell(int row, int col, const std::string& text, int& result) {
    switch (qv::S().intCurrentModule) {
        case 2: case 3: case 5: case 6:
            // The pass makes (row, col) the grid's current cell before it calls, so Text() is that
            // cell's text for these modules.
            result = checkGridCell(Pass::CheckPass, row, col, frmProblem().gridDisplayEdit.Text());
            break;
        default:
            result = checkGridCell(Pass::CheckPass, row, col, text);
            break;
    }
}

int checkDecisionCell(Pass pass, int row, int col, const std::string& text, int gridIndex) {
    auto& s = qv::S();
    auto& d = s.dec;
    // A grid index outside 0..2 is accepted and nothing is stored.
    if (gridIndex < 0 || gridIndex > 2) return kAccepted;
    if (text.empty()) {
        if (pass == Pass::Editing) return kAccepted;
        if (gridIndex == 0) d.dblPayoffTable(row, col) = 0;
        else if (gridIndex == 1) d.dblStateProbabilities(col) = 0;
        else d.dblIndicatorGivenStateTable(row, col) = 0;
        return emptyAnswer();
    }
    double v = 0;
    switch (gridIndex) {
        case 0:
            if (!tanumchk::CheckedValue(pf::UCase(text), v)) return refuse(kPayoffNotNumber);
            if (tanumchk::TooManyDigits(s.strNumericText)) return refuse(tanumchk::kTooManyDigitsText);
            d.dblPayoffTable(row, col) = v;
            tolerantDecimalsTest(d.dblPayoffTable(row, col));
            return kAccepted;
        case 1: {
            // The row heading is no entry.
            if (col == 0) return kAccepted;
            // No numeric check here: a text counts as a number when it starts like one
            // (a point or a zero) or has a value other than 0.
            bool fits = pf::TryValLeading(text, v);
            // text[0] is safe because empty text returned above. Example: "abc" gives 0 with first
            // letter 'a' and is refused; "0.3" is taken; "-0.2" is taken because its value is not
            // 0, stored, and then refused below as out of range.
            bool taken = fits && (text[0] == '.' || text[0] == '0' || v != 0);
            if (!taken) return refuse(kProbabilityRange);
            if (tanumchk::TooManyDigits(text)) return refuse(tanumchk::kTooManyDigitsText);
            d.dblStateProbabilities(col) = v;  // kept even when out of range, until corrected
            if (v < 0 || v > 1) return refuse(kProbabilityRange);
            return kAccepted;
        }
        default:
            if (!tanumchk::IsNumeric(pf::UCase(text))) {
                tanumchk::ResetVerdicts();
                return refuse(kProbabilityRange);
            }
            if (tanumchk::TooManyDigits(s.strNumericText)) return refuse(tanumchk::kTooManyDigitsText);
            if (!pf::TryValLeading(s.strNumericText, v) || v < 0 || v > 1) return refuse(kProbabilityRange);
            d.dblIndicatorGivenStateTable(row, col) = v;
            return kAccepted;
    }
}

void ValidateDecisionCell(int row, int col, const std::string& text, int gridIndex, int& result) {
    result = checkDecisionCell(Pass::CheckPass, row, col, text, gridIndex);
}

bool NodeNamed(const std::string& text, double& leading, double& node) {
    // The node is the floor of the leading value: "2.7" is node 2. The range check judges the
    // leading value, not the floor.
    if (!pf::TryValLeading(text, leading)) return false;
    node = std::floor(leading);
    return true;
}

}  // namespace CellChecks
