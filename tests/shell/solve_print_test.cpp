// Solve, Print, Save As Text File and the Edit dispatch over a stand-in module.
#include "tests/shell/fake_module.h"

#include <optional>

#include "platform/ui/QtHost.h"
#include "tests/file_limits.h"

namespace {

// Every test here runs on fake::CommandTest as it stands; laidOut, menus(), caption(), h(),
// module, path, put, slurp and dir_ all come from that fixture.
class SolvePrintTest : public fake::CommandTest {};
using fake::home;

// The menus() string after a solve that shows a solution: every item on, Item0, Print and Text
// included. The three strings list the same nine keys in the same order, so each is compared
// whole.
constexpr const char* kSolved = "New=1 Open=1 Save=1 Change=1 Edit=1 Item0=1 Solution=1 Print=1 Text=1";
// A laid-out problem before any solve, or after Display/Edit item 0: item 0, Print and Text off.
// It differs from kStarted only at Item0.
constexpr const char* kLaidOut = "New=1 Open=1 Save=1 Change=1 Edit=1 Item0=0 Solution=1 Print=0 Text=0";
// A solve has started (or ended without a solution): item 0 on, no output items.
constexpr const char* kStarted = "New=1 Open=1 Save=1 Change=1 Edit=1 Item0=1 Solution=1 Print=0 Text=0";

TEST_F(SolvePrintTest, SolveFramesTheSolveAndEnablesOutputOnlyForAShownSolution) {
    laidOut(1, {"1"});
    frmMenu().mnuSolutionSolve_Click();
    EXPECT_EQ(module.solves, 1);
    EXPECT_EQ(menus(), kSolved);
    EXPECT_EQ(caption(), "Markov Processes Module");
    EXPECT_FALSE(h().busy());
    EXPECT_EQ(pf::focusedForm(), &frmMenu());

    // Display/Edit returns to the problem.
    frmMenu().mnudispeditsubs_Click(0);
    // Item 0 hides the solution window and turns item 0, Print and Text off again.
    EXPECT_EQ(menus(), kLaidOut);
    EXPECT_FALSE(fake::solution().Visible());

    // A solve that shows nothing leaves Print and Save As Text File off; Edit item 0
    // came on before the solve ran.
    module.showSolution = false;
    frmMenu().mnuSolutionSolve_Click();
    pf::collectUnloaded();
    EXPECT_EQ(menus(), kStarted);
    EXPECT_EQ(caption(), "Markov Processes Module");
}

// Modules whose solve Solve frames itself: Edit item 0 on (forecasting's period items
// off), "Solving Problem . . ." and the busy cursor, all before the solve procedure
// runs; Print and Save As Text File after it, only for a shown solution.
TEST_F(SolvePrintTest, SolveSwitchesEditItemsBeforeTheSolveProcedure) {
    struct Case {
        int module;
        bool shows;
        const char* captionAfter;
    } cases[] = {
        {6, true, "Markov Processes Module"},  {6, false, "Markov Processes Module"},
        {7, true, "Markov Processes Module"},  {11, true, "Forecasting Module:  Moving Averages"},
        {11, false, "Markov Processes Module"}, {12, true, "Markov Processes Module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        SCOPED_TRACE(c.shows);
        // Each case starts afresh: forms unloaded, state reset, the menu form rebuilt without the
        // module selection form. The problem is laid out under module 12, and only then is the
        // case's module made current.
        pf::unloadAll();
        qv::resetState();
        frmMenu();
        pf::Unload<FrmModuleSelection>();
        qv::S().intCurrentModule = 12;
        frmMenu().lblmoduleindicator.Caption("Markov Processes Module");
        laidOut(1, {"1"});
        // For forecasting, Edit items 3 and 4 are loaded and switched on first. Finding them off
        // inside the solve proves Solve turned them off before it called the procedure.
        if (c.module == 11)
            for (int k : {3, 4}) frmMenu().mnudispeditsubs->Load(k).Enabled(true);
        qv::S().intCurrentModule = c.module;
        std::string during, captionDuring;
        bool busyDuring = false;
        // The replacement solve runs inside the click and records the menus, caption and busy
        // state at that moment through the captured locals.
        qv::modules(c.module).solve = [&] {
            during = menus();
            captionDuring = caption();
            busyDuring = h().busy();
            if (c.module == 11) {
                EXPECT_FALSE((*frmMenu().mnudispeditsubs)(3).Enabled());
                EXPECT_FALSE((*frmMenu().mnudispeditsubs)(4).Enabled());
            }
            // Returning before Show stands for a solve that ends without a solution, so the menus
            // after the click must read kStarted.
            if (!c.shows) return;
            if (c.module == 11) frmMenu().lblmoduleindicator.Caption("Forecasting Module:  Moving Averages");
            fake::solution().Show();
        };
        frmMenu().mnuSolutionSolve_Click();
        pf::collectUnloaded();
        // For example {11, false}: kStarted, "Solving Problem . . ." and a busy cursor while
        // solving; then kStarted again and the Markov caption.
        EXPECT_EQ(during, kStarted);
        EXPECT_EQ(captionDuring, "Solving Problem . . .");
        EXPECT_TRUE(busyDuring);
        EXPECT_EQ(menus(), c.shows ? kSolved : kStarted);
        EXPECT_EQ(caption(), c.captionAfter);
        EXPECT_FALSE(h().busy());
    }
}

TEST_F(SolvePrintTest, SolveFailureRestoresCursorAndCaptionAndReports) {
    laidOut(1, {"1"});
    // The solve raises division by zero. One OK is queued for the error box, which reads "Error #
    // 11" in the transcript.
    module.failSolveWith = pf::errDivisionByZero;
    h().expectMessage(pf::vbOK);
    frmMenu().mnuSolutionSolve_Click();
    EXPECT_EQ(h().transcript.back(), "MSGBOX \"Error # 11\" critical OK \"Division by zero\" -> OK");
    EXPECT_EQ(caption(), "Markov Processes Module");
    EXPECT_FALSE(h().busy());
    EXPECT_EQ(menus(), kStarted);  // the Edit items keep the state they had reached
}

TEST_F(SolvePrintTest, SolveStopsAtAFailedCheck) {
    // These four values fail Solve's check. The one message is answered, the solve never runs and
    // the menus stay as laid out.
    laidOut(2, {"0.5", "0.4", "1", "0"});
    h().expectMessage(pf::vbOK);
    frmMenu().mnuSolutionSolve_Click();
    EXPECT_EQ(module.solves, 0);
    EXPECT_EQ(menus(), kLaidOut);
}

TEST_F(SolvePrintTest, PrintAndSaveAsTextWriteTheReportOrNothingOnCancel) {
    laidOut(1, {"1"});
    // Nothing to print before a solution is shown.
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    frmMenu().mnuSolutionPrinttoText_Click();
    EXPECT_TRUE(h().transcript.empty());

    frmMenu().mnuSolutionSolve_Click();
    // A cancelled printer dialog leaves only the dialog's own line and prints nothing.
    h().expectPrinter(false);
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    EXPECT_EQ(h().transcript.back(), "PRINTER DIALOG -> Cancel");

    h().transcript.clear();
    h().expectPrinter(true);
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    // The fixture's report has two pages, "Markov report" and "page two". The busy cursor brackets
    // only the printing, after the dialog has closed.
    const std::vector<std::string> printed = {"PRINTER DIALOG -> OK", "CURSOR busy",
                                              "PRINTER END DOCUMENT font=\"Courier New\" size=12",
                                              "  --- page 1", "  |Markov report", "  --- page 2",
                                              "  |page two", "CURSOR normal"};
    EXPECT_EQ(h().transcript, printed);
    EXPECT_EQ(qv::S().strReportTarget, "Printer");

    // A cancelled save dialog writes no file, so the test folder stays empty.
    h().expectFileCancel();
    frmMenu().mnuSolutionPrinttoText_Click();
    EXPECT_TRUE(std::filesystem::is_empty(dir_));

    h().transcript.clear();
    // The answer has no extension; the file written is report.OUT. Each line ends in CRLF and the
    // page break is a form feed on a line of its own.
    h().expectFile(path("report"));
    frmMenu().mnuSolutionPrinttoText_Click();
    EXPECT_EQ(h().transcript[0],
              "SAVE DIALOG \"Print Current Problem to TEXT File\" filter=\"OUT File|*.OUT|All Files (*.*)|*.*\" "
              "ext=\"OUT\" -> \"" + path("report") + "\"");
    EXPECT_EQ(slurp(path("report.OUT")), "Markov report\r\n\f\r\npage two\r\n");
    EXPECT_EQ(qv::S().strReportTarget, "File");
    EXPECT_EQ(menus(), kSolved);
}

TEST_F(SolvePrintTest, FailedReportLeavesTheEarlierTextFile) {
    laidOut(1, {"1"});
    frmMenu().mnuSolutionSolve_Click();
    put(path("old.OUT"), "earlier\r\n");
    // This report writes one line and then raises a device I/O error. The earlier file must keep
    // its old contents rather than the half-written "half".
    qv::modules(12).report = [](pf::ReportSink& out) {
        out.line("half");
        pf::raise(pf::errDeviceIO);
    };
    h().expectFile(path("old.OUT"));
    h().expectMessage(pf::vbOK);
    frmMenu().mnuSolutionPrinttoText_Click();
    EXPECT_EQ(h().transcript.back(), "MSGBOX \"Error # 57\" critical OK \"Device I/O error\" -> OK");
    EXPECT_EQ(slurp(path("old.OUT")), "earlier\r\n");
    EXPECT_FALSE(h().busy());
    // The next one works.
    qv::modules(12).report = [](pf::ReportSink& out) { out.line("new"); };
    h().expectFile(path("old.OUT"));
    frmMenu().mnuSolutionPrinttoText_Click();
    EXPECT_EQ(slurp(path("old.OUT")), "new\r\n");
}

// Print to a PDF file over an earlier one: the earlier file is replaced only by a whole
// document. A write that stops short (a file-size limit stands in for a full disk; it
// bites for root as well), a missing folder or a read-only file leave it byte for byte
// as it was, with the failure's message, and leave nothing else in the folder.
TEST_F(SolvePrintTest, PrintToAFileThatCannotBeWrittenKeepsTheEarlierFile) {
    laidOut(1, {"1"});
    frmMenu().mnuSolutionSolve_Click();
    const std::string earlier = "%PDF-1.4 earlier report\n%%EOF\n";
    // file is relative to the test folder; earlierFile puts an old PDF there first. readOnly
    // strips write permission, and stopsShort caps the file size during the print.
    struct Case {
        const char* name;
        const char* file;  // in the test folder
        bool earlierFile;
        bool readOnly;
        bool stopsShort;
        const char* message;  // nullptr: printed
    } cases[] = {
        {"replaced", "report.pdf", true, false, false, nullptr},
        {"new", "new.pdf", false, false, false, nullptr},
        {"stops short", "report.pdf", true, false, true, "MSGBOX \"Error # 57\" critical OK \"Device I/O error\" -> OK"},
        {"stops short, new", "new.pdf", false, false, true,
         "MSGBOX \"Error # 57\" critical OK \"Device I/O error\" -> OK"},
        {"read-only", "report.pdf", true, true, false, "MSGBOX \"Error # 70\" critical OK \"Permission denied\" -> OK"},
        {"no folder", "gone/report.pdf", false, false, false, "MSGBOX \"Error # 76\" critical OK \"Path not found\" -> OK"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so the names gathered below show only what this
        // case left behind.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        const std::string target = path(c.file);
        if (c.earlierFile) put(target, earlier);
        // Owner-read only. The permission is restored at the end of the case, before the next case
        // clears the folder.
        if (c.readOnly) fs::permissions(target, fs::perms::owner_read);
        h().usePrinter(pf::makePdfPrinter(target));
        h().transcript.clear();
        h().expectPrinter(true);
        if (c.message) h().expectMessage(pf::vbOK);
        {
            std::optional<qvtest::FileSizeLimit> limit;
            if (c.stopsShort) limit.emplace(1024);
            frmMenu().mnuSolutionPrinttoPrinter_Click();
        }
        h().usePrinter(nullptr);
        EXPECT_FALSE(h().busy());
        EXPECT_TRUE(h().allAnswersUsed());
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // On failure an earlier file must survive byte for byte and stay the folder's only entry.
        // Without one, the folder must be empty, with no partial or temporary file left.
        if (c.message) {
            EXPECT_EQ(h().transcript.back(), c.message);
            if (c.earlierFile) {
                EXPECT_EQ(slurp(target), earlier);
                EXPECT_EQ(names, std::vector<std::string>{"report.pdf"});
            } else {
                EXPECT_TRUE(names.empty()) << names.front();
            }
        } else {
            EXPECT_EQ(h().transcript.back(), "CURSOR normal");
            const std::string pdf = slurp(target);
            EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
            // The "%%EOF" marker must begin within the file's last eight bytes, showing that the
            // document was finished.
            EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
            EXPECT_EQ(names, std::vector<std::string>{c.file});
        }
        if (c.readOnly) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Delete Time Periods checks the last value first: an empty one asks the question,
// whether or not an earlier Save or Solve left it answered, an invalid one is selected;
// either stop deletes nothing. A check that passes leaves the user where they were.
TEST_F(SolvePrintTest, DeleteTimePeriodsChecksTheLastValueFirst) {
    // The zero-fill question up to its answer; each case's lastLine supplies the answer shown.
    const std::string question =
        "MSGBOX \"Problem Incomplete\" exclamation OK/Cancel \"Problem is incomplete.  Zeroes will be entered for "
        "empty cells\" -> ";
    // text goes in the last value cell (2,1); answer is queued for the question. lastLine is the
    // question's answer, or the whole error line for "x"; nullptr means the transcript stays
    // empty.
    struct Case {
        const char* text;
        int answer;  // 0: no question
        bool deletes;
        const char* lastLine;
    } cases[] = {
        {"", pf::vbCancel, false, "Cancel"},
        {"", pf::vbOK, true, "OK"},
        {"x", 0, false, "MSGBOX \"Data Input Error\" critical OK \"NOT A NUMBER\" -> OK"},
        {"7", 0, true, nullptr},
    };
    for (const Case& c : cases) {
        // Each case runs with the zero-fill flag both pending and already cleared. An empty value
        // must ask the question either way.
        for (bool answeredBefore : {false, true}) {
            SCOPED_TRACE(c.text);
            SCOPED_TRACE(c.answer);
            SCOPED_TRACE(answeredBefore ? "zero-fill answered before" : "zero-fill pending");
            laidOut(2, {"1", "0", "1", "0"});
            qv::S().intCurrentModule = 11;
            int deleted = 0;
            bool editing = false;
            qv::modules(11).deleteTimePeriods = [&] {
                ++deleted;
                editing = qv::S().blnEditInProgress;
            };
            auto& g = home().gridDisplayEdit;
            g.TextMatrix(2, 1, c.text);
            // The user's cell (1,2) is made current, so the checks can tell whether a stop moved
            // the current cell to (2,1).
            g.Row(1);
            g.Col(2);
            qv::S().blnZeroFillPending = !answeredBefore;
            if (c.answer) h().expectMessage(c.answer);
            // "x" asks no question, but its NOT A NUMBER box still needs an OK.
            if (std::string(c.text) == "x") h().expectMessage(pf::vbOK);
            frmMenu().mnudispeditsubs_Click(4);
            EXPECT_EQ(deleted, c.deletes ? 1 : 0);
            if (c.deletes) {
                EXPECT_TRUE(editing);
            }
            EXPECT_FALSE(qv::S().blnEditInProgress);
            EXPECT_EQ(caption(), "Markov Processes Module");
            // A check that passes leaves the user's cell current; a stop makes the last
            // value current.
            EXPECT_EQ(g.Row(), c.deletes ? 1 : 2);
            EXPECT_EQ(g.Col(), c.deletes ? 2 : 1);
            if (c.answer) {
                EXPECT_EQ(h().transcript.back(), question + c.lastLine);
                // Only an OK clears the pending zero-fill; a Cancel leaves it pending.
                EXPECT_EQ(qv::S().blnZeroFillPending, c.answer != pf::vbOK);
            }
            if (std::string(c.text) == "x") {
                EXPECT_EQ(h().transcript.back(), c.lastLine);
            }
            // A stop leaves the last value as it stood, selected, with the keyboard.
            if (!c.deletes) {
                EXPECT_EQ(g.TextMatrix(2, 1), c.text);
                EXPECT_EQ(g.SelStartRow(), 2);
                EXPECT_EQ(g.SelEndRow(), 2);
                EXPECT_EQ(g.SelStartCol(), 1);
                EXPECT_EQ(g.SelEndCol(), 1);
                EXPECT_EQ(pf::focusedControl(), &g);
            }
            if (!c.lastLine) {
                EXPECT_TRUE(h().transcript.empty());
            }
            EXPECT_TRUE(h().allAnswersUsed());
            // The program is rebuilt for the next pass: the menu form without module selection,
            // module 12, its caption and no problem entered.
            pf::unloadAll();
            frmMenu();
            pf::Unload<FrmModuleSelection>();
            frmMenu().lblmoduleindicator.Caption("Markov Processes Module");
            qv::S().strProblemEntered = "NO";
            qv::S().intCurrentModule = 12;
        }
    }
}

TEST_F(SolvePrintTest, TransportationSubmenuShowsTheCapacityMessages) {
    auto& S = qv::S();
    int added = 0;
    // One counter covers both the add under module 2 and the delete under module 3. An unchanged
    // count means the operation did not run.
    qv::modules(2).addDestination = [&] { ++added; };
    qv::modules(3).deleteDestination = [&] { ++added; };
    struct Case {
        int module;
        // m origins or agents, n destinations or tasks, and the lower submenu index. For example
        // {2, 29, 30, 1} hits the 30-destination maximum, while {2, 30, 29, 1} runs.
        int m, n, index;
        const char* text;  // nullptr: the operation runs
    } cases[] = {
        {2, 29, 30, 1, "MSGBOX \"Maximum Capacity\" exclamation OK \"There are currently 30 destinations in this "
                       "problem.  This is the maximum allowed.\" -> OK"},
        {2, 30, 29, 1, nullptr},
        {3, 30, 5, 0, "MSGBOX \"Maximum Capacity\" exclamation OK \"There are currently 30 agents in this problem.  "
                      "This is the maximum allowed.\" -> OK"},
        {2, 1, 4, 2, "MSGBOX \"Minimum Capacity\" exclamation OK \"There is currently 1 origin in this problem.  "
                     "This is the minimum allowed.\" -> OK"},
        {3, 4, 1, 3, "MSGBOX \"Minimum Capacity\" exclamation OK \"There is currently 1 task in this problem.  This "
                     "is the minimum allowed.\" -> OK"},
        {3, 4, 2, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        S.intCurrentModule = c.module;
        // Switching between "TRANSPORTATION PROBLEM" and "ASSIGNMENT PROBLEM" changes the
        // message's wording (destinations or origins against agents or tasks) for the same counts.
        S.strProblemType = c.module == 2 ? "TRANSPORTATION PROBLEM" : "ASSIGNMENT PROBLEM";
        S.tr.intOriginCount = c.m;
        S.tr.intDestinationCount = c.n;
        h().transcript.clear();
        const int before = added;
        // Only a refusal shows a box; a queued answer left unused would mean no message was shown.
        if (c.text) h().expectMessage(pf::vbOK);
        frmMenu().mnudispeditsubslower_Click(c.index);
        if (c.text) {
            EXPECT_EQ(h().transcript.back(), c.text);
            EXPECT_EQ(added, before);
        } else {
            EXPECT_EQ(added, before + 1);
        }
    }
}

}  // namespace
