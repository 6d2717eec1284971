// The network modules in their windows: the start and end node dialog, the arc grid
// after New and Open, the Solve command's outcomes with menus, caption and cursor,
// and problem files saved and read again.
#include <gtest/gtest.h>

#include <QDialog>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "network/frminputnodes.h"
#include "network/qvhrtrt.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/Modules.h"
#include "shell/frmMenu.h"
#include "shell/frmModuleSelection.h"
#include "shell/frmProblem.h"
#include "shell/frmSolution.h"
#include "shell/frmUserInput.h"
#include "tests/ui_test_support.h"

namespace {

// Every message box, modal dialog, file choice and cursor change goes through this scripted host.
// Answers are queued beforehand with expect calls, and each event is appended to its transcript in
// order.
pf::ScriptedHost& h() { return pf::scriptedHost(); }

// For "Bad" this gives MSGBOX "Data Input Error" critical OK "Bad" -> OK, the transcript form of
// an input error answered OK.
std::string inputError(const std::string& text) {
    return "MSGBOX \"Data Input Error\" critical OK \"" + text + "\" -> OK";
}

// These three transcript lines are the route warning, the spanning tree warning and the file
// refusal, each answered OK.
const std::string kUnreachable =
    "MSGBOX \"WARNING!\" critical OK \"Please review the description of the network.  It is not possible to "
    "reach all nodes in the network.\" -> OK";
const std::string kNoTree =
    "MSGBOX \"WARNING!\" critical OK \"Please review the description of the network.  A spanning tree does not "
    "exist for the network description you have provided.\" -> OK";
const std::string kFileInputError =
    "MSGBOX \"Error Opening File\" critical OK \"File Input Error.  Make sure this is a file for the current "
    "module.\" -> OK";

class NetworkWindowTest : public ::testing::Test {
protected:
    // Each test begins with the program reset and its own empty folder, so no test can open a file
    // another test wrote.
    void SetUp() override {
        qvtest::resetProgram();
        dir_ = qvtest::emptyTestDir("qv_net_");
    }
    void TearDown() override {
        // Any queued answer left unused fails the test, and clearing them afterwards keeps a
        // leftover from answering a box in the next test.
        EXPECT_TRUE(h().allAnswersUsed());
        h().clearAnswers();
        pf::unloadAll();
        std::filesystem::remove_all(dir_);
    }

    // The module chosen in the chooser, its home screen open.
    void choose(int module) {
        // Picking the module and pressing OK in the chooser opens its home screen. The problem
        // folder is then pointed at the test folder so saves land there, and the transcript is
        // cleared so tests see only their own events.
        frmMenu();
        frmModuleSelection().optProblemType[static_cast<std::size_t>(module)]->userClick();
        frmModuleSelection().cmdOK.userClick();
        qv::S().strProblemFolder = dir_.string();
        h().transcript.clear();
    }
    // File New with the counts typed into the dimensions dialog.
    void newProblem(const std::string& nodes, const std::string& arcs) {
        // The dialog's answer must be queued before mnuFileNew_Click, because the modal dialog
        // runs inside that call.
        h().expectModal("frmUserInput", [nodes, arcs](pf::Form& f) {
            auto& d = static_cast<FrmUserInput&>(f);
            d.txtAnswer[0]->Text(nodes);
            d.txtAnswer[1]->Text(arcs);
            d.cmdOK.userClick();
        });
        frmMenu().mnuFileNew_Click();
    }
    pf::Grid& grid() { return frmProblem().gridDisplayEdit; }
    // Types each arc's three cells, Tab after each.
    void typeArcs(const std::vector<std::string>& cells) {
        // Clicking (1,1) puts the caret in arc 1's start node and each Tab moves to the next cell,
        // so three strings fill one arc: start, end, distance.
        grid().userClickCell(1, 1);
        std::string keys;
        for (const std::string& c : cells) keys += c + "{TAB}";
        pf::SendKeys(keys, true);
    }
    void expectNodes(const std::string& start, const std::string& end) {
        // This only queues the answer; the caller must then trigger Solve, which opens the dialog.
        h().expectModal("frminputnodes", [start, end](pf::Form& f) {
            auto& d = static_cast<Frminputnodes&>(f);
            d.txtAnswer[0]->Text(start);
            d.txtAnswer[1]->Text(end);
            d.cmdOK.userClick();
        });
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode writes the "\r\n" line ends of the test texts unchanged.
    void put(const std::string& name, const std::string& text) { std::ofstream(path(name), std::ios::binary) << text; }

    static bool enabled(pf::MenuItem* m) { return m->Enabled(); }
    // True only when both print items are enabled.
    static bool printItems() {
        return frmMenu().mnuSolutionPrinttoPrinter->Enabled() && frmMenu().mnuSolutionPrinttoText->Enabled();
    }
    // k picks an item of the Display/Edit submenu array: 0 is the edit item, and New hides 1 and
    // 2.
    static pf::MenuItem& editItem(int k) { return (*frmMenu().mnudispeditsubs)(k); }

    std::filesystem::path dir_;
};

// ---------------------------------------------------------------- node dialog

TEST_F(NetworkWindowTest, NodeDialogChecksBothAnswersInOrder) {
    const std::string range = "You may only select a number between 1 and 5.  PLEASE TRY AGAIN.";
    const std::string startInt = "Starting Node must be an integer.";
    const std::string endInt = "Ending Node must be an integer.";
    // 400 sevens exceed any integer, yet the dialog gives the range message, not the integer one.
    static const std::string kHuge(400, '7');
    // The start box is checked in full, integer then range, before the end box, so "2.0" with "x"
    // yields only the start message. A start value accepted in a refused pair stays stored, as in
    // the 2 / 3.5 row. "1,5" is accepted and stored as 1, while "-" and ",," pass the integer
    // check and fail on range.
    struct Case {
        const char* start;
        const char* end;
        std::string message;  // empty: accepted
        int box;              // the box handed back after the message
        int startStored;      // intStartNode afterwards (it was 9 before)
        int endStored;        // intEndNode afterwards (it was 9 before)
    } cases[] = {
        {"", "", startInt, 0, 9, 9},
        {"2.0", "3", startInt, 0, 9, 9},
        {" 3", "3", startInt, 0, 9, 9},
        {"3 ", "3", startInt, 0, 9, 9},
        {".", "3", startInt, 0, 9, 9},
        {"2.0", "x", startInt, 0, 9, 9},  // only the start node's message
        {"-", "3", range, 0, 9, 9},
        {",,", "3", range, 0, 9, 9},
        {"0", "3", range, 0, 9, 9},
        {"-1", "3", range, 0, 9, 9},
        {"6", "3", range, 0, 9, 9},
        {"99999", "3", range, 0, 9, 9},
        {"123456789012345678901234567890", "3", range, 0, 9, 9},
        {kHuge.c_str(), "3", range, 0, 9, 9},
        {"2", "3.5", endInt, 1, 2, 9},
        {"2", "", endInt, 1, 2, 9},
        {"2", "6", range, 1, 2, 9},
        {"1,5", "2", "", 0, 1, 2},
        {"+3", "5", "", 0, 3, 5},
        {"4", "4", "", 0, 4, 4},
        {"5", "1", "", 0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start).substr(0, 30) + " / " + c.end);
        pf::unloadAll();
        qv::resetState();
        h().transcript.clear();
        auto& s = qv::S();
        s.intNodeCount = 5;
        s.net.intStartNode = 9;
        s.net.intEndNode = 9;
        // Setting this true first means an accepted pair must clear it, while a refused one must
        // leave it set.
        s.blnDialogCancelled = true;
        Frminputnodes& d = frminputnodes();
        d.txtAnswer[0]->Text(c.start);
        d.txtAnswer[1]->Text(c.end);
        // An answer is queued only for refused pairs: an unexpected box would find none, and an
        // unused answer fails TearDown.
        if (!c.message.empty()) h().expectMessage(pf::vbOK);
        d.cmdOK.userClick();
        EXPECT_EQ(s.net.intStartNode, c.startStored);
        EXPECT_EQ(s.net.intEndNode, c.endStored);
        if (c.message.empty()) {
            EXPECT_FALSE(pf::isLoaded<Frminputnodes>());
            EXPECT_FALSE(s.blnDialogCancelled);
            continue;
        }
        // Exactly one message is shown per refusal. The dialog stays open with the offending box's
        // whole text selected: box 0 for the start node, 1 for the end node.
        ASSERT_EQ(h().transcript.size(), 1u);
        EXPECT_EQ(h().transcript[0], inputError(c.message));
        ASSERT_TRUE(pf::isLoaded<Frminputnodes>());
        pf::TextBox& box = *d.txtAnswer[static_cast<std::size_t>(c.box)];
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), static_cast<int>(box.Text().size()));
        // The verdicts are left ready for the next check.
        EXPECT_EQ(s.strNumericOK, "YES");
        EXPECT_EQ(s.strDecimalPointSeen, "NO");
        EXPECT_TRUE(s.blnDialogCancelled);
    }
}

TEST_F(NetworkWindowTest, NodeDialogCancelAndCloseCommandAfterRefusals) {
    for (bool closeCommand : {false, true}) {
        SCOPED_TRACE(closeCommand ? "close command" : "Cancel");
        pf::unloadAll();
        qv::resetState();
        auto& s = qv::S();
        s.intNodeCount = 3;
        Frminputnodes& d = frminputnodes();
        EXPECT_EQ(d.Text1.Caption(), " Select the Starting and Ending Nodes for the Route");
        EXPECT_EQ(d.lblQuestion[0]->Caption(), "Enter the Number of the Starting Node:");
        EXPECT_EQ(d.lblQuestion[1]->Caption(), "Enter the Number of the Ending Node:");
        // With 3 nodes, start 2 is stored and end 7 refused. The second OK is refused at "x"
        // before anything is stored, so start stays 2.
        d.txtAnswer[0]->Text("2");
        d.txtAnswer[1]->Text("7");
        h().expectMessage(pf::vbOK);
        d.cmdOK.userClick();
        d.txtAnswer[0]->Text("x");
        h().expectMessage(pf::vbOK);
        d.cmdOK.userClick();
        ASSERT_TRUE(pf::isLoaded<Frminputnodes>());
        // reject() is what a QDialog runs when its window is closed; the dialog must then end the
        // same way Cancel does.
        if (closeCommand)
            static_cast<QDialog*>(d.window())->reject();
        else
            d.cmdCancel.userClick();
        EXPECT_FALSE(pf::isLoaded<Frminputnodes>());
        EXPECT_TRUE(s.blnDialogCancelled);
        EXPECT_EQ(s.net.intStartNode, 2);  // stored by the first OK, kept by Cancel
    }
    // Every use starts with empty boxes.
    EXPECT_EQ(frminputnodes().txtAnswer[0]->Text(), "");
    EXPECT_EQ(frminputnodes().txtAnswer[1]->Text(), "");
    frminputnodes().txtAnswer[1]->Text("12");
    // Giving the box focus selects all its text, here both characters of "12".
    frminputnodes().txtAnswer_GotFocus(1);
    EXPECT_EQ(frminputnodes().txtAnswer[1]->SelLength(), 2);
}

// ---------------------------------------------------------------- arc grid

TEST_F(NetworkWindowTest, NewLaysOutAnEmptyArcGrid) {
    // Module 5 is the shortest route module, as the route tests' caption checks show; module 6 is
    // the minimal spanning tree.
    choose(5);
    newProblem("2", "1");
    auto& s = qv::S();
    pf::Grid& g = grid();
    // The grid has one heading row plus one row per arc, and an arc number column plus start, end
    // and distance.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(g.Top(), 1080);
    const int widths[4] = {600, 900, 900, 1400};
    const char* headings[4] = {"Arc", "Start Node", "End Node", "Distance/Cost"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.ColWidth(c), widths[c]);
        EXPECT_EQ(g.TextMatrix(0, c), headings[c]);
        if (c > 0) {
            EXPECT_EQ(g.ColAlignment(c), 1);
            EXPECT_EQ(g.TextMatrix(1, c), "");
        }
    }
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(frmProblem().lblTitle.Caption(), "Network Description:  2 NODES and 1 ARCS");
    EXPECT_TRUE(frmProblem().lblTitle.Visible());
    EXPECT_EQ(frmProblem().lblInfo.Caption(), "Enter Start Node, End Node, and Distance/Cost for each Arc.");
    EXPECT_TRUE(frmProblem().lblInfo.Visible());
    // New leaves the problem entered, the edit item shown but disabled and its two companions
    // hidden. Solve is enabled, and printing stays off until a solve.
    EXPECT_EQ(s.strProblemEntered, "YES");
    EXPECT_FALSE(s.blnNewProblem);
    EXPECT_EQ(editItem(0).Caption(), "&Display/Edit the Problem");
    EXPECT_TRUE(editItem(0).Visible());
    EXPECT_FALSE(editItem(0).Enabled());
    EXPECT_FALSE(editItem(1).Visible());
    EXPECT_FALSE(editItem(2).Visible());
    for (pf::MenuItem* m : {frmMenu().mnudispedit, frmMenu().mnuFileOpen, frmMenu().mnuFileSave,
                            frmMenu().mnuFileChangeModules, frmMenu().mnuSolution})
        EXPECT_TRUE(enabled(m)) << m->Name();
    EXPECT_FALSE(printItems());
    EXPECT_FALSE(h().busy());
    // The first start-node cell is ready for typing.
    pf::SendKeys("2{TAB}", true);
    EXPECT_EQ(s.net.lngNetworkArcs(1, 1), 2);

    // Forty arcs: 41 rows, every table at its capacity.
    h().expectMessage(pf::vbYes);
    // 20 nodes and 40 arcs are the maxima the dimensions dialog names, and the arc table and node
    // labels are sized to exactly those counts.
    newProblem("20", "40");
    EXPECT_EQ(grid().Rows(), 41);
    EXPECT_EQ(grid().TextMatrix(40, 0), "40");
    EXPECT_EQ(s.net.lngNetworkArcs.UBound(1), 40);
    EXPECT_EQ(s.net.lngNodeLabels.UBound(1), 20);
    EXPECT_EQ(s.net.lngNetworkArcs(1, 1), 0);  // nothing of the previous problem
}

TEST_F(NetworkWindowTest, ACancelledDimensionsDialogKeepsTheModel) {
    choose(6);
    newProblem("3", "2");
    typeArcs({"1", "2", "1.5", "2", "3", "4"});
    auto& s = qv::S();
    ASSERT_EQ(s.intDecimalPlaces.num(), 1);
    // Distances are held as integer thousandths: 1.5 is stored as 1500.
    ASSERT_EQ(s.net.lngNetworkArcs(1, 3), 1500);
    h().expectMessage(pf::vbYes);  // create a new problem
    h().expectModal("frmUserInput", [](pf::Form& f) {
        auto& d = static_cast<FrmUserInput&>(f);
        EXPECT_EQ(d.lblCaption.Caption(), " Nodes and Arcs");
        EXPECT_EQ(d.lblQuestion[0]->Caption(), "Enter the number of NODES (MAX=20):");
        EXPECT_EQ(d.lblQuestion[1]->Caption(), "Enter the number of ARCS (MAX=40):");
        EXPECT_EQ(d.txtAnswer[0]->Text(), "");
        // The node count 5 is stored as soon as it is read. The arc count 99 is over 40 and
        // refused, and the second Yes confirms cancelling. The old arcs and decimals remain, but
        // with the new node count.
        d.txtAnswer[0]->Text("5");
        d.txtAnswer[1]->Text("99");
        h().expectMessage(pf::vbOK);  // the arc count is refused
        d.cmdOK.userClick();
        h().expectMessage(pf::vbYes);  // cancel the current problem
        d.cmdCancel.userClick();
    });
    frmMenu().mnuFileNew_Click();
    EXPECT_TRUE(s.blnDialogCancelled);
    EXPECT_EQ(s.intNodeCount, 5);  // stored before the arc count was refused
    EXPECT_EQ(s.intArcCount, 2);
    EXPECT_EQ(s.intDecimalPlaces.num(), 1);
    EXPECT_EQ(s.net.lngNetworkArcs(1, 3), 1500);
    EXPECT_EQ(s.net.lngNetworkArcs(2, 2), 3);
    // After the cancel the arc grid is hidden and the menu has focus.
    EXPECT_FALSE(grid().Visible());
    ASSERT_NE(pf::focusedForm(), nullptr);
    EXPECT_EQ(pf::focusedForm()->Name(), "frmMenu");
}

TEST_F(NetworkWindowTest, OpenShowsTheDistancesByDecimals) {
    choose(5);
    // A file holds the decimal count, node count and arc count, one per line, then one
    // start,end,distance line per arc. With 1 or 2 decimals a distance shows four spaces and that
    // many places; with 0 it shows bare.
    struct Case {
        const char* file;
        const char* distance1;
        const char* distance2;
    } cases[] = {
        {"1\r\n3\r\n2\r\n1,2,12.5\r\n2,3,0\r\n", "    12.5", "    0.0"},
        {"0\r\n3\r\n2\r\n1,2,12\r\n3,2,7\r\n", "12", "7"},
        {"2\r\n3\r\n2\r\n1,2,12.5\r\n2,3,0.25\r\n", "    12.50", "    0.25"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = "net" + std::to_string(++n) + ".S&S";
        put(name, c.file);
        // Before the first open no problem exists, so only later opens ask to replace it.
        if (qv::S().strProblemEntered == "YES") h().expectMessage(pf::vbYes);
        h().expectFile(path(name));
        frmMenu().mnuFileOpen_Click();
        pf::Grid& g = grid();
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 3), c.distance1);
        EXPECT_EQ(g.TextMatrix(2, 3), c.distance2);
        EXPECT_EQ(g.TextMatrix(1, 1), "1");
        EXPECT_EQ(g.TextMatrix(1, 2), "2");
        EXPECT_EQ(frmProblem().lblTitle.Caption(), "Network Description:  3 NODES and 2 ARCS");
        EXPECT_EQ(qv::S().strProblemEntered, "YES");
        EXPECT_TRUE(editItem(0).Visible());
        EXPECT_FALSE(editItem(1).Visible());
        EXPECT_FALSE(printItems());
        EXPECT_TRUE(enabled(frmMenu().mnuSolution));
        EXPECT_FALSE(h().busy());
    }
    // Decimals the program never writes are the reader's to refuse.
    put("net4.S&S", "3\r\n3\r\n2\r\n1,2,12.5\r\n2,3,1\r\n");
    h().expectMessage(pf::vbYes);
    h().expectFile(path("net4.S&S"));
    // This OK answers the refusal; the refusal's place in the transcript is not fixed, so it is
    // searched for.
    h().expectMessage(pf::vbOK);
    h().transcript.clear();
    frmMenu().mnuFileOpen_Click();
    const std::string refusal =
        "MSGBOX \"Error Opening File\" critical OK \"File Input Error.  Make sure this is a file for the "
        "current module.\" -> OK";
    EXPECT_NE(std::find(h().transcript.begin(), h().transcript.end(), refusal), h().transcript.end());
}

TEST_F(NetworkWindowTest, LayingOutChecksNoCell) {
    choose(5);
    newProblem("2", "1");
    // A node number beyond N typed and not yet left; a rebuild must not judge it.
    pf::SendKeys("9", true);
    ASSERT_EQ(grid().TextMatrix(1, 1), "9");
    h().transcript.clear();
    qvhrtrt::BuildNetworkInputGrid();
    // rfind at position 0 matches only lines that start with MSGBOX, and none may.
    for (const std::string& t : h().transcript) EXPECT_EQ(t.rfind("MSGBOX", 0), std::string::npos) << t;
    EXPECT_EQ(grid().TextMatrix(1, 1), "0");  // laid out again from the model
    // The grid's own check is back in place.
    grid().SetFocus();
    // Column 2 is the end node: 7 and Tab commit it, and 7 is beyond the 2 nodes.
    grid().userClickCell(1, 2);
    h().expectMessage(pf::vbOK);
    pf::SendKeys("7{TAB}", true);
    ASSERT_FALSE(h().transcript.empty());
    EXPECT_EQ(h().transcript.back(), inputError("NOTE:  THE NODE NUMBER MUST BE BETWEEN 1 AND 2"));
}

// ---------------------------------------------------------------- files

TEST_F(NetworkWindowTest, SavedProblemReadsBackTheSame) {
    choose(6);
    newProblem("4", "3");
    // Distances 1.25, 7 and 1000000 give 2 decimals, the largest count typed.
    typeArcs({"1", "2", "1.25", "2", "3", "7", "4", "1", "1000000"});
    auto& s = qv::S();
    // The whole 40-by-3 arc table is copied, so rows past arc 3 are compared too.
    const auto arcs = s.net.lngNetworkArcs;
    ASSERT_EQ(s.intDecimalPlaces.num(), 2);
    h().expectFile(path("tree.S&S"));
    frmMenu().mnuFileSave_Click();

    h().expectMessage(pf::vbYes);
    h().expectFile(path("tree.S&S"));
    frmMenu().mnuFileOpen_Click();
    EXPECT_EQ(s.intDecimalPlaces.num(), 2);
    EXPECT_EQ(s.intNodeCount, 4);
    EXPECT_EQ(s.intArcCount, 3);
    for (int a = 1; a <= 40; ++a)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(s.net.lngNetworkArcs(a, c), arcs(a, c)) << a << "," << c;
    EXPECT_EQ(grid().TextMatrix(1, 3), "    1.25");
    EXPECT_EQ(grid().TextMatrix(3, 3), "    1000000.00");
}

// Thousandths survive Save, Open and Save byte for byte, and the widest distance the
// store holds fits its column when laid out with three decimals.
TEST_F(NetworkWindowTest, ThousandthsReadBackAndFitTheirColumn) {
    choose(5);
    newProblem("3", "3");
    // 2147483.647 is 2147483647 thousandths, the largest 32-bit signed value.
    typeArcs({"1", "2", "1.464", "2", "3", "2147483.647", "1", "3", "0.5"});
    auto slurp = [this](const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    h().expectFile(path("first.S&S"));
    frmMenu().mnuFileSave_Click();
    h().expectMessage(pf::vbYes);
    h().expectFile(path("first.S&S"));
    frmMenu().mnuFileOpen_Click();
    // Three decimals pad each distance with four spaces and write three places, so 0.5 shows as
    // 0.500.
    const char* shown[] = {"    1.464", "    2147483.647", "    0.500"};
    for (int a = 1; a <= 3; ++a) {
        EXPECT_EQ(grid().TextMatrix(a, 3), shown[a - 1]);
        // Each shown distance, measured in the grid's own font, must fit column 3's width.
        EXPECT_LE(grid().TextWidth(grid().TextMatrix(a, 3)), grid().ColWidth(3)) << a;
    }
    h().expectFile(path("second.S&S"));
    // Saving the reopened problem must write the same bytes as the first save.
    frmMenu().mnuFileSave_Click();
    const std::string first = slurp("first.S&S");
    EXPECT_NE(first.find("1.464"), std::string::npos);
    EXPECT_EQ(slurp("second.S&S"), first);
}

TEST_F(NetworkWindowTest, FilesWithArcsNoGridAcceptsAreRefused) {
    choose(5);
    const char* files[] = {
        "0\r\n3\r\n2\r\n1,2,4\r\n0,3,1\r\n",   // node 0
        "0\r\n3\r\n2\r\n1,4,4\r\n2,3,1\r\n",   // node N + 1
        "0\r\n3\r\n2\r\n1,2,4\r\n2,3,-1\r\n",  // negative distance
        "0\r\n3\r\n2\r\n1,2,4\r\n2,3,2147483.6475\r\n",  // past the largest distance, 2147483.647
    };
    int n = 0;
    // Each file breaks one rule the grid enforces on typed arcs. Opening must refuse it with the
    // file message followed by the normal cursor, enter no problem, hide the grid and keep Solve
    // and Save disabled.
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string name = "bad" + std::to_string(++n) + ".S&S";
        put(name, file);
        h().transcript.clear();
        h().expectFile(path(name));
        h().expectMessage(pf::vbOK);
        frmMenu().mnuFileOpen_Click();
        EXPECT_EQ(h().transcript.back(), "CURSOR normal");
        EXPECT_EQ(h().transcript[h().transcript.size() - 2], kFileInputError);
        EXPECT_NE(qv::S().strProblemEntered, "YES");
        EXPECT_FALSE(grid().Visible());
        EXPECT_FALSE(enabled(frmMenu().mnuSolution));
        EXPECT_FALSE(enabled(frmMenu().mnuFileSave));
    }
}

// ---------------------------------------------------------------- solve

TEST_F(NetworkWindowTest, RouteSolveShowsTheWindowAndEnablesPrint) {
    choose(5);
    newProblem("3", "2");
    // The arcs are 1 to 2 with distance 4 and 2 to 3 with 60000. The route from 3 to 1 runs
    // against both and totals 4 + 60000 = 60004.
    typeArcs({"1", "2", "4", "2", "3", "60000"});
    h().transcript.clear();
    expectNodes("3", "1");
    frmMenu().mnuSolutionSolve_Click();
    const std::vector<std::string> expected = {
        "MODAL frminputnodes", "END MODAL frminputnodes", "CURSOR busy", "CURSOR normal"};
    EXPECT_EQ(h().transcript, expected);
    ASSERT_TRUE(qv::solutionShown());
    EXPECT_EQ(frmSolution().title(), "Optimal Route");
    const std::vector<std::string> lines = frmSolution().lines();
    // The solution has seven lines, headed by the route title and ending in the total.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "            THE SHORTEST ROUTE FROM NODE 3 TO NODE 1");
    EXPECT_EQ(lines[6], "                    TOTAL DISTANCE           60004");
    EXPECT_EQ(frmSolution().gridSolution.FontName(), "Courier");
    EXPECT_TRUE(printItems());
    EXPECT_TRUE(editItem(0).Enabled());
    EXPECT_EQ(frmMenu().lblmoduleindicator.Caption(), "Shortest Route Module");
}

TEST_F(NetworkWindowTest, RouteSolveWarnsOrEndsWithoutAWindow) {
    choose(5);
    newProblem("3", "1");
    typeArcs({"1", "2", "4"});
    auto& s = qv::S();
    // Cancel: nothing more happens; the labels are back at their start.
    h().expectModal("frminputnodes", [](pf::Form& f) { static_cast<Frminputnodes&>(f).cmdCancel.userClick(); });
    frmMenu().mnuSolutionSolve_Click();
    EXPECT_FALSE(pf::isLoaded<FrmSolution>());
    EXPECT_FALSE(editItem(0).Enabled());
    EXPECT_FALSE(printItems());
    // The labels of node 2 read back their starting values after the cancel.
    EXPECT_EQ(s.net.lngNodeLabels(2, 2), qv::NetworkBlock::kNoConnection);
    EXPECT_EQ(s.net.lngNodeLabels(2, 3), 2);
    ASSERT_NE(pf::focusedForm(), nullptr);
    EXPECT_EQ(pf::focusedControl(), &grid());  // the arc grid, in front again

    // Node 3 cannot be reached although the end node can.
    h().transcript.clear();
    // Start 1 and end 2 are joined by arc 1, but no arc touches node 3.
    expectNodes("1", "2");
    h().expectMessage(pf::vbOK);
    frmMenu().mnuSolutionSolve_Click();
    ASSERT_GE(h().transcript.size(), 2u);
    EXPECT_EQ(h().transcript[h().transcript.size() - 2], kUnreachable);
    EXPECT_EQ(h().transcript.back(), "CURSOR normal");
    EXPECT_FALSE(pf::isLoaded<FrmSolution>());
    // The edit item is enabled although no solution window opens, and printing stays off.
    EXPECT_TRUE(editItem(0).Enabled());
    EXPECT_FALSE(printItems());
    EXPECT_EQ(frmMenu().lblmoduleindicator.Caption(), "Shortest Route Module");
    ASSERT_NE(pf::focusedForm(), nullptr);
    EXPECT_EQ(pf::focusedControl(), &grid());  // the arc grid, in front again
}

TEST_F(NetworkWindowTest, TreeSolveShowsTheTreeOrWarns) {
    choose(6);
    newProblem("3", "3");
    // The arcs are 1-2 at 4, 2-3 at 2 and 1-3 at 5. The tree takes 2 and 4 and skips 5, for a
    // total of 6.
    typeArcs({"1", "2", "4", "2", "3", "2", "1", "3", "5"});
    frmMenu().mnuSolutionSolve_Click();
    ASSERT_TRUE(qv::solutionShown());
    EXPECT_EQ(frmSolution().title(), "Optimal Solution");
    const std::vector<std::string> lines = frmSolution().lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "                    MINIMAL SPANNING TREE");
    EXPECT_EQ(lines[6], "                    TOTAL LENGTH            6");
    EXPECT_TRUE(printItems());
    EXPECT_EQ(frmMenu().lblmoduleindicator.Caption(), "Minimal Spanning Tree Module");

    // Three arcs joining the same pair leave node 3 out.
    frmMenu().mnudispeditsubs_Click(0);
    grid().userClickCell(2, 2);
    pf::SendKeys("1{TAB}", true);
    grid().userClickCell(3, 2);
    pf::SendKeys("2{TAB}", true);
    h().transcript.clear();
    h().expectMessage(pf::vbOK);
    frmMenu().mnuSolutionSolve_Click();
    // The warning may sit anywhere in the transcript. Afterwards there is no solution, printing is
    // off and the busy cursor is gone.
    EXPECT_NE(std::find(h().transcript.begin(), h().transcript.end(), kNoTree), h().transcript.end());
    EXPECT_FALSE(qv::solutionShown());
    EXPECT_FALSE(printItems());
    EXPECT_FALSE(h().busy());
    EXPECT_EQ(frmMenu().lblmoduleindicator.Caption(), "Minimal Spanning Tree Module");
    EXPECT_EQ(qv::S().net.blnTreeStepFailed(2), 1);
}

}  // namespace
