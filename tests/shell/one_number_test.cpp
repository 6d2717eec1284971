// One number on every road: a number of 14 to 20 significant digits in the objective, a
// constraint and a right-hand side of a linear program, and in one grid or box of each
// other module (a network's distance, a PERT/CPM activity time), by every road the user
// takes (typed, pasted, File Open, the Edit items, Save then Open, Solve, Save As Text
// File, Print). What the cell shows, what the program holds and
// solves, what the file keeps and what Open shows again are one number; an entry of
// more than 15 significant digits is refused with its message and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>

#include "decision/frmDecisionProblem.h"
#include "inventory/InventoryForms.h"
#include "lp/frmLPproblem.h"
#include "network/frmPERT_CPM.h"
#include "network/frminputnodes.h"
#include "platform/core/Format.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmProblem.h"
#include "shell/frmSolution.h"
#include "shell/frmuserlistinput.h"
#include "tests/ui_keys.h"
#include "tests/ui_test_support.h"
#include "transport/core/TransportModel.h"
#include "waiting/QVWait.h"
#include "waiting/frmWL_Model.h"

namespace {

pf::ScriptedHost& h() { return pf::scriptedHost(); }

// The last line noted: a message never shown fails the comparison instead of reading
// past an empty transcript.
std::string lastNote() { return h().transcript.empty() ? "(nothing noted)" : h().transcript.back(); }

constexpr const char* kTooManyDigits =
    "MSGBOX \"Data Input Error\" critical OK \"NOTE:  A NUMBER CANNOT HAVE MORE THAN 15 SIGNIFICANT DIGITS.\" -> OK";

// A number as typed or as a file holds it, and the number the program holds for it:
// the file's number rounded once at its fifteenth significant digit (worked by hand),
// as a cell shows it and as a problem file of the grid modules writes it.
struct Number {
    int digits;
    const char* text;
    const char* held;
    const char* written;
};
const Number kNumbers[] = {
    {14, "0.29999999999999", "0.29999999999999", "0.29999999999999"},
    {15, "0.299999999999999", "0.299999999999999", "0.299999999999999"},
    {16, "0.2999999999999999", "0.3", "0.3"},
    {17, "0.30000000000000004", "0.3", "0.3"},
    {20, "0.12345678901234567891", "0.123456789012346", "0.123456789012346"},
};

// 1 - x for x = 0.d1...dn, digit by digit: the nines' complement and 1 more in the last place.
std::string complement(const std::string& x) {
    std::string c = x;
    for (std::size_t i = 2; i < c.size(); ++i) c[i] = static_cast<char>('9' - (c[i] - '0'));
    std::size_t i = c.size() - 1;
    while (c[i] == '9') c[i--] = '0';
    ++c[i];
    return c;
}

// The double a decimal text reads to, by the C library: the test's own reading.
double valueOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A grid and one cell of it that holds the number.
struct Place {
    const char* what;
    std::function<pf::Grid&()> grid;
    int row;
    std::function<int(const pf::Grid&)> col;
    std::function<double(int row)> held;  // the number the program holds in the place's row
    bool padded = false;                   // the cell sets its number off with blanks before it
};

// An Edit item of a module, with the row its place moves to.
struct EditItem {
    const char* name;
    std::function<void()> run;
    int rowAfter;
};
// A module: a problem file with the number at the place, its Edit items, and the
// questions its Solve asks.
struct Module {
    const char* name;
    int module;
    const char* ext;
    std::function<std::string(const std::string&)> file;
    std::vector<Place> places;
    std::vector<EditItem> edits = {};
    std::function<void()> answerSolve = nullptr;  // the questions Solve asks; none: not solved here
};

pf::Grid& lpGrid(int i) { return *frmLPproblem().Grid[static_cast<std::size_t>(i)]; }
pf::Grid& problemGrid() { return frmProblem().gridDisplayEdit; }
auto fixedCol(int c) {
    return [c](const pf::Grid&) { return c; };
}

// The linear program: MAX aX1+1X2, bX1+1X2<c, 1X1<3 with one of a, b, c the number.
std::string lpFile(int place, const std::string& x) {
    const std::string a = place == 0 ? x : "1", b = place == 1 ? x : "1", c = place == 2 ? x : "4";
    return "2\r\n\"x\"\r\n\"MAX " + a + "X1+1X2\"\r\n\"" + b + "X1+1X2<" + c + "\"\r\n\"1X1<3\"\r\n";
}
// The line of the saved file where the number stands, as the store writes it.
std::string lpLine(int place, const std::string& x) {
    if (place == 0) return "\"MAX " + x + "X1+1X2\"";
    if (place == 1) return "\"" + x + "X1+1X2<4\"";
    return "\"1X1+1X2<" + x + "\"";
}

std::vector<Place> lpPlaces() {
    auto& lp = qv::S().lp;
    return {
        {"objective", []() -> pf::Grid& { return lpGrid(0); }, 1, fixedCol(1),
         [&lp](int) { return lp.dblProblemMatrix(0, 1).num(); }},
        {"constraint", []() -> pf::Grid& { return lpGrid(1); }, 1, fixedCol(1),
         [&lp](int) { return lp.dblProblemMatrix(1, 1).num(); }},
        {"right-hand side", []() -> pf::Grid& { return lpGrid(1); }, 1,
         [](const pf::Grid& g) { return g.Cols() - 1; }, [&lp](int) { return lp.dblProblemMatrix(1, 0).num(); }},
    };
}

// The grid modules, each with its first data cell: no cell empty, so that Save asks nothing.
std::vector<Module> gridModules() {
    auto& s = qv::S();
    auto cell = [](std::function<double(int)> held, int row = 1) {
        return std::vector<Place>{{"cell", problemGrid, row, fixedCol(1), std::move(held)}};
    };
    auto lower = [](int index, const char* answer) {
        return [index, answer] {
            if (answer) h().expectInput(answer);
            frmMenu().mnudispeditsubslower_Click(index);
        };
    };
    // The tableau's Edit items: a line added after the last and deleted again.
    const std::vector<EditItem> tableauEdits = {{"add origin", lower(0, nullptr), 1},
                                                {"delete origin", lower(2, "3"), 1},
                                                {"add destination", lower(1, nullptr), 1},
                                                {"delete destination", lower(3, "3"), 1}};
    auto criterion = [] { h().expectModal("frmTransObj", [](pf::Form& f) { f.control("cmdOK")->userClick(); }); };
    return {
        {"transportation", 2, "TRN",
         [](const std::string& x) { return "1,2,2\r\n" + x + "\r\n2\r\n15\r\n3\r\n10\r\n20\r\n-15\r\n-15\r\n"; },
         cell([&s](int) { return s.tr.dblArcCosts(qv::arcIndex(1, 1, s.tr.intDestinationCount)).num(); }), tableauEdits,
         criterion},
        {"assignment", 3, "ASN", [](const std::string& x) { return "1,2,2\r\n" + x + "\r\n2\r\n15\r\n3\r\n"; },
         cell([&s](int) { return s.tr.dblArcCosts(qv::arcIndex(1, 1, s.tr.intDestinationCount)).num(); }), tableauEdits,
         criterion},
        {"decision", 10, "DSN",
         [](const std::string& x) { return "2,2,2,0,0,\"NO\",\"NO\"\r\n" + x + "\r\n0.5\r\n4\r\n-20\r\n"; },
         {{"payoff", []() -> pf::Grid& { return *frmDecisionProblem().Grid[0]; }, 1, fixedCol(1),
           [&s](int) { return s.dec.dblPayoffTable(1, 1).num(); }}}},
        // The number in period 2: deleting the first period moves it to period 1.
        {"forecasting", 11, "FOR", [](const std::string& x) { return "3,1\r\n2\r\n" + x + "\r\n150\r\n"; },
         {{"cell", problemGrid, 2, fixedCol(1),
           [&s](int row) { return s.fc.dblTimeSeries(row, 1).num(); }}},
         {{"delete a period",
           [] {
               h().expectInput("1");
               frmMenu().mnudispeditsubs_Click(4);
           },
           1},
          {"add a period",
           [] {
               h().expectInput("1");
               frmMenu().mnudispeditsubs_Click(3);
           },
           1}}},
        // The row sums to 1 with the number's complement beside it, to the last digit.
        {"Markov", 12, "MRK",
         [](const std::string& x) { return "2\r\n" + x + "\r\n" + complement(x) + "\r\n0\r\n1\r\n"; },
         cell([&s](int) { return s.mk.dblTransitionMatrix(1, 1).num(); }), {}, [] {}},
    };
}

class OneNumberTest : public qvtest::ProgramTest {
protected:
    std::filesystem::path dir_ = qvtest::emptyTestDir("qv_onenumber");

    // File Open of a problem file, in a module with no problem entered yet.
    void open(const std::string& text, const std::string& ext) {
        const std::filesystem::path p = dir_ / ("in." + ext);
        std::ofstream(p, std::ios::binary) << text;
        h().expectFile(p.string());
        frmMenu().mnuFileOpen_Click();
    }
    // Save Problem to a new file; its bytes.
    std::string save(const std::string& ext) {
        const std::filesystem::path p = dir_ / ("out" + std::to_string(++saves_) + "." + ext);
        h().expectFile(p.string());
        frmMenu().mnuFileSave_Click();
        lastSaved_ = p;
        return readFile(p);
    }
    void reopenSaved() {
        h().expectMessage(pf::vbYes);
        h().expectFile(lastSaved_.string());
        frmMenu().mnuFileOpen_Click();
    }
    // Types into the place's cell as a user does, and leaves the cell with Tab.
    void type(const Place& p, const std::string& text) {
        pf::Grid& g = p.grid();
        g.userClickCell(p.row, p.col(g));
        pf::SendKeys(text + "{TAB}", true);
    }
    std::string shown(const Place& p) {
        pf::Grid& g = p.grid();
        const std::string text = g.TextMatrix(p.row, p.col(g));
        return p.padded ? pf::LTrim(text) : text;
    }
    // The cell shows `text` and the program holds the number it reads to.
    void agree(const Place& p, const std::string& text, const char* road) {
        SCOPED_TRACE(road);
        EXPECT_EQ(shown(p), text);
        EXPECT_EQ(p.held(p.row), valueOf(text));
    }

    int saves_ = 0;
    std::filesystem::path lastSaved_;
};

// ---------------------------------------------------------------- linear programs

TEST_F(OneNumberTest, LinearProgramEveryRoad) {
    for (const Number& n : kNumbers) {
        for (int place = 0; place < 3; ++place) {
            SCOPED_TRACE(std::to_string(n.digits) + " digits, place " + std::to_string(place));
            qvtest::chosenModule(1);
            const Place p = lpPlaces()[static_cast<std::size_t>(place)];

            // Open: the file's number read once to 15 digits, shown and held so.
            open(lpFile(place, n.text), "LPM");
            agree(p, n.held, "open");
            // Save then Open: the file keeps the number shown.
            EXPECT_NE(save("LPM").find(lpLine(place, n.held)), std::string::npos);
            reopenSaved();
            agree(p, n.held, "save then open");

            // Typed: taken as typed up to 15 digits, refused beyond with nothing changed.
            h().transcript.clear();
            const bool taken = n.digits <= 15;
            if (!taken) h().expectMessage(pf::vbOK);
            type(p, n.text);
            if (taken) {
                EXPECT_TRUE(h().transcript.empty()) << h().transcript.front();
                EXPECT_EQ(shown(p), n.text);
            } else {
                ASSERT_FALSE(h().transcript.empty());
                EXPECT_EQ(h().transcript.front(), kTooManyDigits);
                EXPECT_EQ(shown(p), "");
                EXPECT_EQ(p.held(p.row), valueOf(n.held)) << "a refused entry changes nothing";
                type(p, n.held);
            }
            const std::string cell = shown(p);
            const std::string saved = save("LPM");
            EXPECT_NE(saved.find(lpLine(place, cell)), std::string::npos) << saved;
            agree(p, cell, "typed, saved");
            reopenSaved();
            agree(p, cell, "typed, saved, opened");

            // Every Edit item that lays the grids out again, and the change of type.
            struct Item {
                int index;
                const char* answer;
            } items[] = {{3, "1"}, {4, "3"}, {5, "1"}, {6, "X3"}, {7, nullptr}};
            for (const Item& item : items) {
                if (item.index == 6) {  // the variable added has no name yet
                    lpGrid(0).userClickCell(0, 3);
                    pf::SendKeys("X3{ENTER}", true);
                }
                if (item.answer)
                    h().expectInput(item.answer);
                else
                    h().expectModal("frmTransObj", [](pf::Form& f) { f.control("cmdOK")->userClick(); });
                frmMenu().mnudispeditsubs_Click(item.index);
                EXPECT_EQ(shown(p), cell) << "Edit item " << item.index;
                EXPECT_EQ(p.held(p.row), valueOf(cell)) << "Edit item " << item.index;
            }
            // Solve reads the number shown; the report and the text file show it too.
            frmMenu().mnuSolutionSolve_Click();
            agree(p, cell, "solve");
            const std::filesystem::path out = dir_ / "report.OUT";
            h().expectFile(out.string());
            frmMenu().mnuSolutionPrinttoText_Click();
            const std::string report = readFile(out);
            const std::string term = place == 2 ? "<" + cell : cell + "X1";
            EXPECT_NE(report.find(term), std::string::npos) << report;
            h().expectPrinter(true);
            frmMenu().mnuSolutionPrinttoPrinter_Click();
            agree(p, cell, "print");
        }
    }
}

// The problems a user met: each number was solved as one number and saved, or shown
// after Open, as another.
TEST_F(OneNumberTest, LinearProgramsSolveTheProblemShown) {
    struct Case {
        int module;
        const char* file;
    } cases[] = {
        // The file's right-hand side reads as 3: X1 = 3 is the answer to the problem shown.
        {4, "1\r\n\"x\"\r\n\"MAX 1X1\"\r\n\"1X1<2.999999999999999\"\r\n"},
        // 2.999999999999999 and 3 are one number: X1 <= 3 and X1 >= 3 give X1 = 3.
        {1, "2\r\n\"x\"\r\n\"MAX 1X1\"\r\n\"1X1<2.999999999999999\"\r\n\"1X1>3\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qvtest::chosenModule(c.module);
        open(c.file, "LPM");
        EXPECT_EQ(lpGrid(1).TextMatrix(1, 3), "3");
        EXPECT_EQ(qv::S().lp.dblProblemMatrix(1, 0).num(), 3.0);
        const std::string saved = save("LPM");
        EXPECT_NE(saved.find("\"1X1<3\""), std::string::npos) << saved;
        // Solved as shown: X1 = 3 (by hand), where the file's digits would give X1 = 2
        // as an integer and no feasible solution as a linear program.
        if (c.module == 4)
            h().expectModal("frmIP", [](pf::Form& f) { f.control("CmdSolve")->userClick(); });
        frmMenu().mnuSolutionSolve_Click();
        std::string objective;
        const pf::Grid& lines = frmSolution().gridSolution;
        for (int r = 0; r < lines.Rows(); ++r)
            if (lines.TextMatrix(r, 0).find("Objective Function Value") != std::string::npos)
                objective = pf::Trim(lines.TextMatrix(r, 0));
        EXPECT_EQ(objective, "Objective Function Value =           3.000");
    }
    // Typed, the 17-digit objective coefficient is refused: it was solved as typed and
    // saved as 0.3, and the saved problem then had another answer.
    qvtest::chosenModule(1);
    open("2\r\n\"x\"\r\n\"MAX 0.3X1-0.3X2\"\r\n\"1X1-1X2<0\"\r\n\"1X1<1\"\r\n", "LPM");
    h().expectMessage(pf::vbOK);
    lpGrid(0).userClickCell(1, 1);
    pf::SendKeys("0.30000000000000004{ENTER}", true);
    EXPECT_EQ(lastNote(), kTooManyDigits);
    EXPECT_EQ(lpGrid(0).TextMatrix(1, 1), "");
}

// ---------------------------------------------------------------- the grid modules

TEST_F(OneNumberTest, GridModulesEveryRoad) {
    for (const Module& m : gridModules()) {
        for (const Number& n : kNumbers) {
            SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(n.digits) + " digits");
            qvtest::chosenModule(m.module);
            const Place& p = m.places.front();

            open(m.file(n.text), m.ext);
            agree(p, n.held, "open");
            const std::string record = "\r\n" + std::string(n.written) + "\r\n";
            EXPECT_NE(save(m.ext).find(record), std::string::npos);
            reopenSaved();
            agree(p, n.held, "save then open");

            h().transcript.clear();
            if (n.digits > 15) h().expectMessage(pf::vbOK);
            type(p, n.text);
            if (n.digits > 15) {
                ASSERT_FALSE(h().transcript.empty());
                EXPECT_EQ(h().transcript.front(), kTooManyDigits);
                EXPECT_EQ(p.held(p.row), valueOf(n.held)) << "a refused entry changes nothing";
                type(p, n.held);
            } else {
                agree(p, n.text, "typed");
            }
            const std::string cell = shown(p);
            EXPECT_NE(save(m.ext).find("\r\n" + cell + "\r\n"), std::string::npos);
            reopenSaved();
            agree(p, cell, "typed, saved, opened");

            // The Edit items lay the grid out again from the numbers held.
            Place at = p;
            for (const EditItem& e : m.edits) {
                e.run();
                at.row = e.rowAfter;
                agree(at, cell, e.name);
            }
            // Solve, Save As Text File and Print leave the number as it is.
            if (m.answerSolve) {
                m.answerSolve();
                frmMenu().mnuSolutionSolve_Click();
                h().expectFile((dir_ / "report.OUT").string());
                frmMenu().mnuSolutionPrinttoText_Click();
                h().expectPrinter(true);
                frmMenu().mnuSolutionPrinttoPrinter_Click();
                agree(at, cell, "solve, save as text, print");
            }
        }
    }
}

// The payoff typed as a lone sign and point was accepted as 0, saved as 0 and shown as
// 0 only after Open; a time-series value of 60 digits was taken and then shown as
// another number by Delete Time Periods.
TEST_F(OneNumberTest, GridEntriesUsersMet) {
    qvtest::chosenModule(10);
    open("2,2,2,0,0,\"NO\",\"NO\"\r\n1\r\n0.5\r\n4\r\n-20\r\n", "DSN");
    const Place payoff = gridModules()[2].places.front();
    type(payoff, "-.");
    agree(payoff, "0", "a lone sign and point, left");
    EXPECT_NE(save("DSN").find("\r\n0\r\n0.5\r\n"), std::string::npos);
    reopenSaved();
    agree(payoff, "0", "saved and opened");

    qvtest::chosenModule(11);
    const std::string sixty = "123456789012345678901234567890123456789012345678901234567890";
    open("3,0\r\n2\r\n5\r\n150\r\n", "FOR");
    const Place period2 = gridModules()[3].places.front();
    h().expectMessage(pf::vbOK);
    type(period2, sixty);
    EXPECT_EQ(lastNote(), kTooManyDigits);
    EXPECT_EQ(shown(period2), "");
    EXPECT_EQ(period2.held(2), 5) << "a refused entry changes nothing";
}

// ---------------------------------------------------------------- networks

// A distance is held in thousandths below 2^31 of them: at most three decimals and at
// most 2147483.647, so at most 10 significant digits. Typed, a longer one is refused by
// its decimals or, beyond 15 digits, by its digits; a file's is read once to 15 digits
// and kept to the thousandths, a half to the even neighbour, and shown, solved and saved
// so.
constexpr const char* kDistanceTooPrecise =
    "MSGBOX \"Data Input Error\" critical OK \"NOTE:  DISTANCE CANNOT HAVE MORE THAN THREE DECIMAL PLACES.\" -> OK";

struct Distance {
    int digits;
    const char* text;
    const char* held;     // worked by hand: the distance kept, as the cell shows it after Open
    const char* refused;  // what a typed entry meets; nullptr: taken as typed
};
const Distance kDistances[] = {
    {10, "2147483.647", "2147483.647", nullptr},  // the largest distance held
    {14, "1.2345678901234", "1.235", kDistanceTooPrecise},
    {15, "123456.123456789", "123456.123", kDistanceTooPrecise},
    {16, "2147483.646999999", "2147483.647", kTooManyDigits},
    // 0.5015 at 15 digits: a half at the thousandths, to the even 0.502 (the double
    // times 1000 falls just below 501.5).
    {17, "0.50149999999999999", "0.502", kTooManyDigits},
    // 1.0005 at 15 digits: a half, to the even 1.000.
    {20, "1.0004999999999999999", "1", kTooManyDigits},
};

// Two nodes and one arc, whose distance is the number.
std::string networkFile(const std::string& x) { return "0,2,1\r\n1\r\n2\r\n" + x + "\r\n"; }

// The number after a solution line's label ("TOTAL DISTANCE", "PROJECT COMPLETION TIME =").
std::string solutionNumber(const std::string& label) {
    const pf::Grid& lines = frmSolution().gridSolution;
    for (int r = 0; r < lines.Rows(); ++r) {
        const std::string line = lines.TextMatrix(r, 0);
        const std::size_t at = line.find(label);
        if (at != std::string::npos) return pf::Trim(line.substr(at + label.size()));
    }
    return "(no line " + label + ")";
}

TEST_F(OneNumberTest, NetworkDistanceEveryRoad) {
    const Place p{"distance", problemGrid, 1, fixedCol(3),
                  [](int row) { return qv::S().net.lngNetworkArcs(row, 3) / 1000.0; }, true};
    for (int module : {5, 6}) {
        for (const Distance& n : kDistances) {
            SCOPED_TRACE("module " + std::to_string(module) + ", " + std::to_string(n.digits) + " digits");
            qvtest::chosenModule(module);

            open(networkFile(n.text), "S&S");
            agree(p, n.held, "open");
            EXPECT_NE(save("S&S").find("\r\n" + std::string(n.held) + "\r\n"), std::string::npos);
            reopenSaved();
            agree(p, n.held, "save then open");

            h().transcript.clear();
            if (n.refused) h().expectMessage(pf::vbOK);
            type(p, n.text);
            if (n.refused) {
                ASSERT_FALSE(h().transcript.empty());
                EXPECT_EQ(h().transcript.front(), n.refused);
                EXPECT_EQ(shown(p), "");
                EXPECT_EQ(p.held(p.row), valueOf(n.held)) << "a refused entry changes nothing";
                type(p, n.held);
            } else {
                agree(p, n.text, "typed");
            }
            const std::string cell = shown(p);
            EXPECT_NE(save("S&S").find("\r\n" + cell + "\r\n"), std::string::npos);
            reopenSaved();
            agree(p, cell, "typed, saved, opened");

            // Solve answers with the distance shown; the reports print it; Display/Edit
            // the Problem checks the cells again and leaves it.
            if (module == 5)
                h().expectModal("frminputnodes", [](pf::Form& f) {
                    auto& d = static_cast<Frminputnodes&>(f);
                    d.txtAnswer[0]->Text("1");
                    d.txtAnswer[1]->Text("2");
                    d.cmdOK.userClick();
                });
            frmMenu().mnuSolutionSolve_Click();
            EXPECT_EQ(solutionNumber(module == 5 ? "TOTAL DISTANCE" : "TOTAL LENGTH"), cell);
            const std::filesystem::path out = dir_ / "report.OUT";
            h().expectFile(out.string());
            frmMenu().mnuSolutionPrinttoText_Click();
            const std::string report = readFile(out);
            EXPECT_NE(report.find(" " + cell + "\r\n"), std::string::npos) << report;
            h().expectPrinter(true);
            frmMenu().mnuSolutionPrinttoPrinter_Click();
            agree(p, cell, "solve, save as text, print");
            frmMenu().mnudispeditsubs_Click(0);
            agree(p, cell, "display/edit the problem");
        }
    }
}

// A node number read from more than 15 digits is the double they read to, not the node
// the digits name; refused like any other number of more digits, in either node column.
// A node taken from an entry's whole part is what the cell shows once left.
TEST_F(OneNumberTest, NetworkNodeOfTooManyDigits) {
    for (int col : {1, 2}) {
        SCOPED_TRACE("column " + std::to_string(col));
        qvtest::chosenModule(5);
        open(networkFile("5"), "S&S");
        const Place node{"node", problemGrid, 1, fixedCol(col), [](int) { return 0.0; }};
        h().expectMessage(pf::vbOK);
        type(node, "1.9999999999999999");
        EXPECT_EQ(lastNote(), kTooManyDigits);
        EXPECT_EQ(qv::S().net.lngNetworkArcs(1, col), col) << "a refused entry changes nothing";
        const int other = 3 - col;
        type(node, std::to_string(other) + ".000000000000000000");  // trailing zeros do not count
        EXPECT_EQ(qv::S().net.lngNetworkArcs(1, col), other);
        EXPECT_EQ(shown(node), std::to_string(other));
        // A node is the whole part of the entry: the cell shows that node when left.
        for (const char* entry : {"1.5", "1abc", " 1"}) {
            type(node, entry);
            EXPECT_EQ(qv::S().net.lngNetworkArcs(1, col), 1) << entry;
            EXPECT_EQ(shown(node), "1") << entry;
        }
    }
}

// ---------------------------------------------------------------- the input forms' boxes

// Typed or pasted into a box and left: the box, the number held and the saved file agree,
// or the entry is refused with its message and the number held stays as it was.
enum class Road { Typed, Pasted };

void enter(pf::TextBox& box, const std::string& text, pf::Control& next, Road road) {
    box.SetFocus();
    if (road == Road::Typed) {
        box.Text(text);
    } else {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        box.Text("");
        qvtest::pressKey(box.widget(), Qt::Key_V, Qt::ControlModifier);
    }
    next.SetFocus();
}

TEST_F(OneNumberTest, InventoryBoxTypedAndPasted) {
    for (Road road : {Road::Typed, Road::Pasted})
        for (const Number& n : kNumbers) {
            SCOPED_TRACE(std::to_string(n.digits) + (road == Road::Typed ? " digits typed" : " digits pasted"));
            qvtest::resetProgram();
            qvtest::mainWindowAlone(8);
            auto& s = qv::S();
            s.inv.ReDimArrays();
            s.inv.intInventoryModel = 1;
            s.blnNewProblem = true;
            FrmEOQ& f = pf::instance<FrmEOQ>();
            pf::TextBox& box = *f.mainBoxes[0];
            const bool taken = n.digits <= 15;
            if (!taken) h().expectMessage(pf::vbOK);
            enter(box, n.text, *f.cmdCancel, road);
            EXPECT_EQ(box.Text(), n.text);
            if (taken) {
                EXPECT_EQ(s.inv.dblAnnualDemand.num(), valueOf(n.text));
            } else {
                EXPECT_EQ(lastNote(), kTooManyDigits);
                EXPECT_TRUE(s.inv.dblAnnualDemand.IsEmpty());
            }
        }
}

TEST_F(OneNumberTest, WaitingLineBoxTypedPastedSavedAndOpened) {
    for (Road road : {Road::Typed, Road::Pasted})
        for (const Number& n : kNumbers) {
            SCOPED_TRACE(std::to_string(n.digits) + (road == Road::Typed ? " digits typed" : " digits pasted"));
            qvtest::resetProgram();
            qvtest::mainWindowAlone(9);
            auto& s = qv::S();
            s.blnNewProblem = true;
            const std::filesystem::path path = dir_ / "wait.WLM";
            std::filesystem::remove(path);
            const bool taken = n.digits <= 15;
            h().expectModal("frmuserlistinput", [](pf::Form& form) {
                auto& d = static_cast<FrmUserListInput&>(form);
                d.lstModelSelection.userSelect(0);
                d.cmdOK.userClick();
            });
            h().expectModal("frmWL_Model", [&](pf::Form& form) {
                auto& f = static_cast<FrmWLModel&>(form);
                enter(*f.txt_WL[0], "1", f.cmdCancel, Road::Typed);
                if (!taken) h().expectMessage(pf::vbOK);
                enter(*f.txt_WL[1], n.text, f.cmdCancel, road);
                if (!taken) {
                    EXPECT_EQ(lastNote(), kTooManyDigits);
                    EXPECT_TRUE(s.wl.dblArrivalRate.IsEmpty());
                    enter(*f.txt_WL[1], n.held, f.cmdCancel, road);
                }
                enter(*f.txt_WL[2], "2", f.cmdCancel, Road::Typed);
                h().expectFile(path.string());
                f.cmdSave.userClick();
                f.cmdCancel.userClick();
            });
            QVWait::NewWaitingLineProblem();
            pf::collectUnloaded();
            const std::string shown = taken ? n.text : n.held;
            EXPECT_EQ(s.wl.dblArrivalRate.num(), valueOf(shown));
            EXPECT_NE(readFile(path).find("," + std::string(shown) + ","), std::string::npos) << readFile(path);
        }
}

// PERT/CPM: a time of activity B, typed or pasted into its box, which its grid row
// mirrors: the known time, and the optimistic one of three estimates (most probable 1,
// pessimistic 2, so that every number of the table is within their bounds). A comes
// first with times 0 and B has no predecessor, so a known time is the completion time.
struct PertBox {
    const char* name;
    int mode;
    pf::TextBox FrmPERT_CPM::*box;
    pf::Array<pf::Value> qv::PertBlock::*times;
    std::string (*file)(const std::string& x);
    const char* after;  // what follows the number on its line of the file
};
const PertBox kPertBoxes[] = {
    {"known time", 1, &FrmPERT_CPM::txtExpectedTime, &qv::PertBlock::dblExpectedTimes,
     [](const std::string& x) { return "0,0,2,1\r\n0,0\r\n" + x + ",0\r\n"; }, ",0\r\n"},
    {"optimistic time", 2, &FrmPERT_CPM::txtOptimistic, &qv::PertBlock::dblOptimisticTimes,
     [](const std::string& x) { return "0,0,2,2\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n" + x + ",1\r\n2,0\r\n"; },
     ",1\r\n"},
};

TEST_F(OneNumberTest, PertTimeEveryRoad) {
    auto& P = qv::S().pert;
    for (const PertBox& b : kPertBoxes)
        for (Road road : {Road::Typed, Road::Pasted})
            for (const Number& n : kNumbers) {
                SCOPED_TRACE(std::string(b.name) + ", " + std::to_string(n.digits) +
                             (road == Road::Typed ? " digits typed" : " digits pasted"));
                qvtest::chosenModule(7);
                // B chosen: its box and its grid cell show `text`, and the program holds
                // the number it reads to.
                auto agreeTime = [&](const std::string& text, const char* where) {
                    SCOPED_TRACE(where);
                    FrmPERT_CPM& w = frmPERT_CPM();
                    w.lstActivityName.userSelect(1);
                    EXPECT_EQ((w.*b.box).Text(), text);
                    EXPECT_EQ(w.gridDisplayEdit.TextMatrix(3, 2), text);
                    EXPECT_EQ((P.*b.times)(2).num(), valueOf(text));
                };
                open(b.file(n.text), "CPM");
                agreeTime(n.held, "open");
                EXPECT_NE(save("CPM").find("\r\n" + std::string(n.written) + b.after), std::string::npos);
                reopenSaved();
                agreeTime(n.held, "save then open");

                FrmPERT_CPM& w = frmPERT_CPM();
                pf::TextBox& box = w.*b.box;
                h().transcript.clear();
                const bool taken = n.digits <= 15;
                if (!taken) h().expectMessage(pf::vbOK);
                enter(box, n.text, w.lstActivityName, road);
                if (taken) {
                    agreeTime(n.text, "typed");
                } else {
                    EXPECT_EQ(lastNote(), kTooManyDigits);
                    EXPECT_EQ(w.gridDisplayEdit.TextMatrix(3, 2), n.held) << "a refused entry changes nothing";
                    EXPECT_EQ((P.*b.times)(2).num(), valueOf(n.held)) << "a refused entry changes nothing";
                    enter(box, n.held, w.lstActivityName, road);
                }
                const std::string cell = w.gridDisplayEdit.TextMatrix(3, 2);
                EXPECT_NE(save("CPM").find("\r\n" + cell + b.after), std::string::npos);
                reopenSaved();
                agreeTime(cell, "typed, saved, opened");

                // Another activity and back lays the box out again from the number held.
                frmPERT_CPM().lstActivityName.userSelect(0);
                agreeTime(cell, "another activity and back");
                // Solve schedules the time shown; the reports and Display/Edit the
                // Problem leave it.
                frmMenu().mnuSolutionSolve_Click();
                if (b.mode == 1) {
                    EXPECT_EQ(solutionNumber("PROJECT COMPLETION TIME ="), cell);
                }
                h().expectFile((dir_ / "report.OUT").string());
                frmMenu().mnuSolutionPrinttoText_Click();
                h().expectPrinter(true);
                frmMenu().mnuSolutionPrinttoPrinter_Click();
                frmMenu().mnudispeditsubs_Click(0);
                agreeTime(cell, "solve, save as text, print, display/edit");
            }
}

}  // namespace
