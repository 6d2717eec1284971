/*
 * Keeps a forecasting problem's time series in the shared state's forecast block and shows it in
 * the problem window's two-column grid. A new problem sizes the series and asks its dimensions
 * before the grid is laid out. Adding or deleting periods changes intPeriodCount, moves or clears
 * series entries, then rebuilds the whole grid from the block. Solving sizes the output arrays,
 * shows the models dialog modally, and writes the lines from SolveMethod into the solution window.
 */
#include "forecast/QVForecasting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "forecast/frmForecastingModels.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/Host.h"
#include "platform/ui/Keys.h"
#include "shell/AskNumber.h"
#include "shell/CellChecks.h"
#include "shell/MenuState.h"
#include "shell/Modules.h"
#include "shell/QVCommon.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmProblem.h"
#include "shell/frmSolution.h"
#include "shell/frmUserInput.h"

namespace QVForecasting {

namespace {

constexpr const char* kGridInstruction = "Enter Time Series Value for Each Period.";
constexpr const char* kAddPrompt =
    "Enter the Number of Time Periods to Add (Data will be added to the end of the time series.):";
constexpr const char* kDeletePrompt =
    "Enter the Number of Time Periods to Delete (Data will be deleted from the beginning of the time series.):";
// Returned by the add check when the new total would pass kMaxPeriods; an empty string accepts the
// answer.
constexpr const char* kTooManyPeriods = "The Number of Time Periods must not Exceed 100  PLEASE TRY AGAIN.";

// Every function here reaches the series, counts and outputs through this block of the shared
// state.
qv::ForecastBlock& fc() { return qv::S().fc; }

// The busy cursor goes off again also when a step fails; the failure itself is the
// calling command's to handle.
struct BusyCursor {
    BusyCursor() { pf::SetBusyCursor(true); }
    ~BusyCursor() { pf::SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The last-row beep stays silent only while our own keystroke is handled.
struct SilentLastRow {
    SilentLastRow() { qv::S().blnSuppressLastRowBeep = true; }
    ~SilentLastRow() { qv::S().blnSuppressLastRowBeep = false; }
    SilentLastRow(const SilentLastRow&) = delete;
    SilentLastRow& operator=(const SilentLastRow&) = delete;
};

}  // namespace

// The series is indexed as (period, 1) from period 1, so it has a single column of kSeriesUpper
// rows.
void InitTimeSeriesArray() { fc().dblTimeSeries.ReDim(qv::ForecastBlock::kSeriesUpper, 1); }

void NewForecastingProblem() {
    auto& s = qv::S();
    InitTimeSeriesArray();
    // Every new problem starts from whole numbers, as in the other modules.
    s.intDecimalPlaces = 0;
    s.blnDialogCancelled = true;  // only OK clears it
    // If this returns false, the grid is not built and blnDialogCancelled stays true.
    if (!qv::askDimensions()) return;
    BuildTimeSeriesGrid();
}

void BuildTimeSeriesGrid() {
    auto& s = qv::S();
    FrmProblem& f = frmProblem();
    pf::Grid& g = f.gridDisplayEdit;
    s.strProblemEntered = "YES";
    // During an edit, the grid is hidden while its rows and texts change and is shown again once
    // it is laid out.
    if (s.blnEditInProgress) g.Visible(false);
    qv::menuEvent(qv::MenuEvent::ProblemLaidOut);
    // The cursor stays busy until this function returns, including the focus step, even if a step
    // throws.
    BusyCursor busy;
    long colour = f.BackColor();
    f.BackColor(QVCommon::PaletteColor(colour));
    f.lblInfo.Caption(kGridInstruction);
    f.lblInfo.Visible(true);

    const int periods = fc().intPeriodCount;
    g.Move(120, 720, 3255, 8655);
    // Row 0 holds the headings, so 12 periods give 13 rows.
    g.Rows(periods + 1);
    g.FixedRows(1);
    g.Cols(2);
    g.FixedCols(1);
    g.ColWidth(0, 1100);
    g.ColWidth(1, 1800);
    g.ColAlignment(1, 1);
    qv::fitGridToWindow(g);
    g.TextMatrix(0, 0, "Period");
    g.TextMatrix(0, 1, "Time Series Value");
    for (int t = 1; t <= periods; ++t) {
        g.TextMatrix(t, 0, std::to_string(t));
        const pf::Value& v = fc().dblTimeSeries(t, 1);
        // A new problem or an empty entry shows a blank cell rather than a number.
        g.TextMatrix(t, 1, s.blnNewProblem || v.IsEmpty() ? std::string() : pf::EntryNumber(v.num()));
    }
    g.Visible(true);
    qv::focusLaidOutGrid(f, s.blnNewProblem);
}

void AddTimePeriods() {
    const int before = fc().intPeriodCount;
    double added = 0;
    // Counts are compared as numbers before one is stored: "1,000" is too many, not 1.
    if (!qv::askWholeNumber(kAddPrompt, "Add Time Periods", "The Number of Time Periods must be an Integer!!",
                            "Time Periods to Add Must be Positive", qv::AnswerReading::AsChecked,
                            [before](double n) {
                                return std::string(before + n > qv::ForecastBlock::kMaxPeriods ? kTooManyPeriods : "");
                            },
                            added))
        return;

    // The value being edited is stored before the grid is laid out again.
    FrmProblem& f = frmProblem();
    pf::Grid& g = f.gridDisplayEdit;
    const int row = g.Row();
    // A rejected cell stops the command before any period is added, and focus goes back to the
    // grid.
    if (CellChecks::checkGridCell(CellChecks::Pass::Editing, row, 1, g.Text()) == CellChecks::kRejected) {
        if (g.canTakeFocus()) g.SetFocus();
        return;
    }

    // The answer has been checked as a whole number, so the cast drops nothing.
    const int n = static_cast<int>(added);
    fc().intPeriodCount = before + n;
    BuildTimeSeriesGrid();
    // The new periods are cleared both in the series and in the grid, so no stored entry past the
    // old count can show through.
    for (int r = before + 1; r <= before + n; ++r) {
        fc().dblTimeSeries(r, 1).Clear();
        g.TextMatrix(r, 1, "");
    }
    f.editor().moveTo(before + 1, 1);
    if (!g.canTakeFocus()) return;
    g.SetFocus();
    // Down and Up through the grid's own key handling leave the first new period
    // current with nothing pending; the last row stays silent on Down.
    {
        SilentLastRow silent;
        pf::SendKeys("{DOWN}", true);
    }
    // With one new period, that period is the last row, so Down leaves it current and an Up would
    // move off it; otherwise Down moved one row and Up returns.
    if (n != 1) pf::SendKeys("{UP}", true);
}

void DeleteTimePeriods() {
    const int before = fc().intPeriodCount;
    double deleted = 0;
    if (!qv::askWholeNumber(kDeletePrompt, "Delete Time Periods", "The Time Periods must be an Integer!!",
                            "Time Periods Must be Positive", qv::AnswerReading::AsChecked,
                            [before](double d) {
                                // At least one period must remain: with 10 periods, at most 9 can
                                // be deleted.
                                return d >= before ? "The Number of Time Periods to Delete must be less than " +
                                                         std::to_string(before)
                                                   : std::string();
                            },
                            deleted))
        return;
    const int d = static_cast<int>(deleted);
    const int left = before - d;
    // The periods move up under the user's row, which keeps its place on screen.
    const qv::GridPlace place = qv::gridPlace();
    fc().intPeriodCount = left;
    auto& series = fc().dblTimeSeries;
    // Entries shift toward the front; with 10 periods and 3 deleted, period 1 takes old period 4
    // and period 7 takes old period 10. Each source index is above its target, so ascending order
    // reads before overwriting.
    for (int i = 1; i <= left; ++i) series(i, 1) = series(d + i, 1);
    BuildTimeSeriesGrid();
    // The row is clamped to the new count, so a user on row 9 after deleting 3 of 10 periods lands
    // on row 7.
    qv::restoreGridPlace(place, {std::min(place.cell.row, left), place.cell.col});
}

void SolveForecasting() {
    auto& s = qv::S();
    auto& f = fc();
    f.dblForecasts.ReDim(qv::ForecastBlock::kSeriesUpper);
    f.dblForecastErrors.ReDim(qv::ForecastBlock::kSeriesUpper);
    f.dblSeasonalIndexes.ReDim(qv::ForecastBlock::kMaxSeasons);
    // The cursor is off while the modal dialog waits for the user.
    pf::SetBusyCursor(false);
    s.blnDialogCancelled = true;  // only Solve clears it
    frmForecastingModels().Show(pf::vbModal);
    if (s.blnDialogCancelled) {
        frmMenu().SetFocus();
        return;
    }
    pf::SetBusyCursor(true);
    const SolveOutcome out = SolveMethod(f, s.intDecimalPlaces);
    if (out.status == MethodStatus::Refused) return;  // the dialog lets no such parameters through
    // Indexes that sum to zero give only the warning, and no solution window is shown.
    if (out.status == MethodStatus::IndexesSumToZero) {
        pf::MsgBox(kIndexesSumToZero, pf::vbInformation + pf::vbOKOnly, "WARNING!");
        return;
    }
    FrmSolution& w = frmSolution();
    // The first line starts the window and the rest are appended; with no lines, the window is
    // shown unchanged.
    if (!out.lines.empty()) {
        w.hideTitle(false);
        w.startLines(out.lines.front());
        for (std::size_t i = 1; i < out.lines.size(); ++i) w.addLine(out.lines[i]);
    }
    w.showSolution();
    // A zero seasonal index still shows the solution, with the warning after it.
    if (out.status == MethodStatus::ZeroSeasonalIndex)
        pf::MsgBox(out.warning, pf::vbInformation + pf::vbOKOnly, "WARNING!");
}

void PrintForecastingSolution(pf::ReportSink& sink) {
    auto& s = qv::S();
    // Prints with the shared block and its decimal places.
    PrintForecastingSolution(s.fc, s.intDecimalPlaces, sink);
}

}  // namespace QVForecasting
