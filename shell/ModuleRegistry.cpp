// Each module hands the shell its procedures here. A module adds its lines in its
// own function below; an entry left empty is a step the module has not built.
#include "decision/QVDecisionAnalysis.h"
#include "forecast/QVForecasting.h"
#include "inventory/QVInvent.h"
#include "lp/QVLP.h"
#include "lp/QVLPSolution.h"
#include "lp/core/Parser.h"
#include "lp/core/TextModel.h"
#include "markov/Markov.h"
#include "network/QVPert_CPM.h"
#include "network/qvhrtrt.h"
#include "platform/ui/Host.h"
#include "shell/CellChecks.h"
#include "shell/Modules.h"
#include "shell/core/State.h"
#include "transport/QVTanda.h"
#include "transport/core/TransportReport.h"
#include "waiting/QVWait.h"

namespace qv {

namespace {

// Modules 1 and 4.
void registerLinearProgramming() {
    // Modules 1 and 4 get identical entries, so every linear-programming procedure below must
    // serve both module numbers; nothing in this loop tells them apart.
    for (int m : {1, 4}) {
        // modules() returns a reference into the shell's table, so each assignment below fills the
        // entry the shell later calls, not a copy.
        ModuleProcedures& p = modules(m);
        p.newProblem = [] { QVLP::NewLPProblem(); };
        p.copyPendingName = [] { QVLP::CopyPendingName(); };
        p.sizeForFile = [] { QVLP::InitLPArrays(); };
        p.rebuildScreen = [] { QVLP::BuildInputScreen(); };
        p.addConstraints = [] { QVLP::AddConstraints(); };
        p.deleteConstraint = [] { QVLP::DeleteConstraint(); };
        p.addVariables = [] { QVLP::AddVariables(); };
        p.deleteVariable = [] { QVLP::DeleteVariable(); };
        p.changeOptimizationType = [] { QVLP::ChangeOptimizationType(); };
        p.storeInputScreen = [] { QVLP::StoreInputScreen(); };
        p.integerDialog = [] { QVLP::AskIntegerVariables(); };
        p.solve = [] { QVLP::RunSolver(); };
        p.report = [](pf::ReportSink& sink) { QVLP::PrintLPSolution(sink); };
        // The reader lays out nothing when this returns false; on a refusal the parser's own text,
        // icon and title are shown in a box with only an OK button before false is returned.
        p.parseModel = [] {
            const QVLP::ParseResult r = QVLP::ParseModelLines();
            // The icon value and vbOKOnly are added to form one message-box style, as the box's
            // style flags combine by sum.
            if (!r.ok) pf::MsgBox(r.messageText, r.icon + pf::vbOKOnly, r.messageTitle);
            return r.ok;
        };
    }
}

// Modules 2 and 3: QVTanda.NewProblem, DimensionNetwork (sizeForFile), EnableProblemMenus
// with the tableau builder (rebuildScreen), AddOrigin ..., SolveProblem, the report parts.
void registerTransportation() {
    // Modules 2 and 3 share every File, Edit and Solve procedure; only the report differs, and it
    // is set after the loop so that each module keeps its own.
    for (int m : {2, 3}) {
        ModuleProcedures& p = modules(m);
        p.newProblem = [] { QVTanda::NewProblem(); };
        p.sizeForFile = [] { QVTanda::DimensionNetwork(); };
        // Runs inside the read, once the costs and supplies are in the shared state, to lay the
        // tableau out from them.
        p.rebuildScreen = [] { QVTanda::RebuildAfterRead(); };
        p.addOrigin = [] { QVTanda::AddOrigin(); };
        p.addDestination = [] { QVTanda::AddDestination(); };
        p.deleteOrigin = [] { QVTanda::DeleteOrigin(); };
        p.deleteDestination = [] { QVTanda::DeleteDestination(); };
        p.showMaximumCapacity = [] { QVTanda::ShowMaximumCapacity(); };
        p.showMinimumCapacity = [] { QVTanda::ShowMinimumCapacity(); };
        p.solve = [] { QVTanda::SolveProblem(); };
    }
    // Both reports are given the shared state through qv::S(); transportation and assignment print
    // from the same arrays in different layouts.
    modules(2).report = [](pf::ReportSink& sink) { transout::PrintTransportationReport(qv::S(), sink); };
    modules(3).report = [](pf::ReportSink& sink) { transout::PrintAssignmentReport(qv::S(), sink); };
}

// Modules 5 and 6 (qvhrtrt): one problem model, told apart by strProblemType.
void registerShortestRouteAndTree() {
    // Shortest route and spanning tree use one problem model, so both module numbers get the same
    // procedures and differ only at report time.
    for (int m : {5, 6}) {
        ModuleProcedures& p = modules(m);
        p.newProblem = [] { qvhrtrt::NewNetworkProblem(); };
        p.sizeForFile = [] { qvhrtrt::InitNetworkArrays(); };
        p.rebuildScreen = [] {
            // A file with arcs the program never writes is refused before anything shows.
            qvhrtrt::RequireValidArcs();
            // These two steps run only after RequireValidArcs returns, so the menus and the grid
            // are never set up for a file whose arcs it refuses.
            qvhrtrt::EnableNetworkMenus();
            qvhrtrt::BuildNetworkInputGrid();
        };
        p.solve = [] { qvhrtrt::SolveNetwork(); };
        p.report = [](pf::ReportSink& sink) {
            // The choice rests on an exact match with kShortestRouteTitle: any other problem type,
            // an empty one included, prints the spanning tree.
            if (S().strProblemType == qvhrtrt::kShortestRouteTitle)
                qvhrtrt::PrintShortestRoute(sink);
            else
                qvhrtrt::PrintSpanningTree(sink);
        };
    }
}

// Module 7: PERT/CPM.
void registerPertCpm() {
    // PERT/CPM gets no Edit add or delete procedures; those Edit steps stay empty and do nothing
    // visible for module 7.
    ModuleProcedures& p = modules(7);
    p.newProblem = [] { QVPert_CPM::NewPertProblem(); };
    // No check pass reads the activity window: its time boxes are checked here.
    p.commitEntry = [] { return QVPert_CPM::CommitPendingTimes(); };
    p.sizeForFile = [] { QVPert_CPM::InitPertArrays(); };
    p.rebuildScreen = [] { QVPert_CPM::RebuildActivityWindow(); };
    // Opens the activity window for Display/Edit the Problem; the read itself lays the window out
    // through rebuildScreen.
    p.showInputForm = [] { QVPert_CPM::ShowActivityWindow(); };
    p.solve = [] { QVPert_CPM::SolvePertNetwork(); };
    p.report = [](pf::ReportSink& sink) { QVPert_CPM::PrintPertSolution(sink); };
}

// Modules 5, 6 (qvhrtrt) and 7 (QVPert_CPM, frmPERT_CPM).
void registerNetworks() {
    // The two steps fill distinct entries, 5 and 6 then 7, so their order does not change the
    // result.
    registerShortestRouteAndTree();
    registerPertCpm();
}

// Module 8 (QVInvent).
void registerInventory() {
    // Inventory sets neither sizeForFile nor rebuildScreen, so its input appears only through
    // showInputForm, which the shell runs after a read for this module.
    ModuleProcedures& p = modules(8);
    p.newProblem = [] { QVInvent::NewInventoryProblem(); };
    p.showInputForm = [] { QVInvent::ShowInputForm(); };
    p.solve = [] { QVInvent::SolveInventoryModel(); };
    p.report = [](pf::ReportSink& sink) { QVInvent::PrintInventoryReport(sink); };
}

// Module 9 (QVWait).
void registerWaitingLines() {
    // Like inventory, waiting lines rely on showInputForm after a read, having no rebuildScreen.
    ModuleProcedures& p = modules(9);
    p.newProblem = [] { QVWait::NewWaitingLineProblem(); };
    p.showInputForm = [] { QVWait::ShowWaitingLineForm(); };
    p.solve = [] { QVWait::SolveWaitingLineModel(); };
    p.report = [](pf::ReportSink& sink) { QVWait::PrintWaitingLineReport(sink); };
}

// Modules 8 and 9.
void registerInventoryAndWaitingLines() {
    registerInventory();
    registerWaitingLines();
}

// Module 10 (QVDecisionAnalysis).
void registerDecisionAnalysis() {
    // Decision analysis uses its reset procedure as the set-up before the first record of a file.
    ModuleProcedures& p = modules(10);
    p.newProblem = [] { QVDecisionAnalysis::NewDecisionProblem(); };
    p.sizeForFile = [] { QVDecisionAnalysis::ResetDecisionProblem(); };
    p.rebuildScreen = [] { QVDecisionAnalysis::BuildDecisionInputScreen(); };
    p.solve = [] { QVDecisionAnalysis::SolveDecisionProblem(); };
    p.report = [](pf::ReportSink& sink) { QVDecisionAnalysis::PrintDecisionReport(sink); };
    // Because reportToFile is set, Save As Text File calls this instead of report, while the
    // printer still gets PrintDecisionReport.
    p.reportToFile = [](pf::ReportSink& sink) { QVDecisionAnalysis::WriteDecisionReportFile(sink); };
}

// Module 12.
void registerMarkov() {
    // Markov gets no Edit procedures, so its Edit add and delete steps do nothing visible.
    ModuleProcedures& p = modules(12);
    p.newProblem = [] { Markov::NewMarkovProblem(); };
    p.sizeForFile = [] { Markov::InitMarkovArrays(); };
    p.rebuildScreen = [] { Markov::BuildMarkovInputGrid(); };
    p.solve = [] { Markov::SolveMarkovProcess(); };
    p.report = [](pf::ReportSink& sink) { Markov::PrintMarkovSolution(sink); };
}

// Module 11.
void registerForecasting() {
    // Forecasting's only Edit procedures are adding and deleting time periods, its Edit items 3
    // and 4.
    ModuleProcedures& p = modules(11);
    p.newProblem = [] { QVForecasting::NewForecastingProblem(); };
    p.sizeForFile = [] { QVForecasting::InitTimeSeriesArray(); };
    p.rebuildScreen = [] { QVForecasting::BuildTimeSeriesGrid(); };
    p.addTimePeriods = [] { QVForecasting::AddTimePeriods(); };
    p.deleteTimePeriods = [] { QVForecasting::DeleteTimePeriods(); };
    p.solve = [] { QVForecasting::SolveForecasting(); };
    p.report = [](pf::ReportSink& sink) { QVForecasting::PrintForecastingSolution(sink); };
}

// Modules 11 (QVForecasting) and 12 (Markov).
void registerForecastingAndMarkov() {
    // Modules 11 and 12 fill separate entries, so either order gives the same table.
    registerForecasting();
    registerMarkov();
}

// The shell's cell validators of the check pass.
void registerCellValidators() {
    // The text is passed by reference so that the check may change the cell's text; result comes
    // back as 0 accepted, 888 empty with zero-fill pending, or 999 rejected.
    cellValidators().problemCell = [](int row, int col, std::string& text, int& result) {
        CellChecks::ValidateProblemCell(row, col, text, result);
    };
    // The grid argument picks the table: 0 payoffs, 1 state probabilities, 2 indicators.
    cellValidators().decisionCell = [](int row, int col, std::string& text, int grid, int& result) {
        CellChecks::ValidateDecisionCell(row, col, text, grid, result);
    };
    // Unlike the other two validators, the LP check returns its verdict and judges the current
    // cell of the given grid, so the caller must have walked the current cell there.
    cellValidators().lpCell = [](int grid) { return QVLP::JudgeCell(grid); };
}

}  // namespace

// No two steps below write the same module's entry, so their order does not change the result;
// Modules.h states that this runs once, from the first call to modules().
void registerModules() {
    registerLinearProgramming();
    registerTransportation();
    registerNetworks();
    registerInventoryAndWaitingLines();
    registerDecisionAnalysis();
    registerForecastingAndMarkov();
    registerCellValidators();
}

}  // namespace qv
