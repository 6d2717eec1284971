// Save and Solve read every period of a long series; afterwards the cell that takes the
// next key is the one the user had, drawn where the user sees it, with the view as it
// was. Real mouse and key events, sent where a user's arrive; the current cell judged
// from the picture of the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "forecast/QVForecasting.h"
#include "forecast/frmForecastingModels.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmProblem.h"
#include "tests/ui_mouse.h"
#include "tests/ui_test_support.h"

namespace {

namespace fs = std::filesystem;
using qvtest::settle;

pf::ScriptedHost& h() { return pf::scriptedHost(); }

// A series of `periods` values laid out as Open leaves it, the main window active.
pf::Grid& seriesOnScreen(int periods) {
    qvtest::mainWindowAlone(11);
    auto& s = qv::S();
    s.strProblemFileExt = "FOR";
    frmProblem().Show();
    QVForecasting::InitTimeSeriesArray();
    for (int t = 1; t <= periods; ++t) s.fc.dblTimeSeries(t, 1) = t;
    s.fc.intPeriodCount = periods;
    s.blnNewProblem = false;
    QVForecasting::BuildTimeSeriesGrid();
    qvtest::activeOnScreen(frmMenu());
    h().transcript.clear();
    return frmProblem().gridDisplayEdit;
}

void choose(pf::MenuItem& menu, pf::MenuItem& item) { qvtest::chooseWithMouse(frmMenu(), menu, item); }

// The lines of the grid's picture painted in the colour of the cell that takes the
// typing: first and one past the last; first == last when none is.
struct Band {
    int first = 0, last = 0;
};
Band drawnCurrentCell(const pf::Grid& g) {
    settle();
    const QImage img = qvtest::viewportOf(g)->grab().toImage();
    const QColor selection(0, 0, 128);
    Band b{-1, -1};
    for (int y = 0; y < img.height(); ++y) {
        bool painted = false;
        for (int x = 0; x < img.width() && !painted; ++x) painted = img.pixelColor(x, y) == selection;
        if (!painted) continue;
        if (b.first < 0) b.first = y;
        b.last = y + 1;
    }
    if (b.first < 0) b = Band{};
    return b;
}

// Period `period` is drawn as the cell that takes the typing, whole, inside the view.
void expectDrawnCurrent(const pf::Grid& g, int period) {
    const Band b = drawnCurrentCell(g);
    ASSERT_LT(b.first, b.last) << "no cell is drawn as the one that takes the typing";
    EXPECT_LE(b.last, qvtest::viewportOf(g)->height()) << "the cell is cut by the bottom of the view";
    int x = 0, y = 0;
    ASSERT_TRUE(g.cellCentre(period, 1, x, y)) << "period " << period << " is not among the rows shown";
    EXPECT_GE(y, b.first);
    EXPECT_LT(y, b.last) << "the cell drawn is not period " << period;
}

// Period `period` is current, drawn in view and has the keyboard: the next key lands in it.
void expectTakesTheNextKey(pf::Grid& g, int period) {
    ASSERT_EQ(pf::focusedControl(), &g);
    EXPECT_EQ(g.Row(), period);
    expectDrawnCurrent(g, period);
    qvtest::typeAtFocus("4");
    EXPECT_EQ(g.TextMatrix(period, 1), "4");
}

class CheckPassViewTest : public qvtest::ProgramTest {};

TEST_F(CheckPassViewTest, AfterSaveAndSolveTheUsersPeriodIsCurrentAndInView) {
    const fs::path dir = qvtest::emptyTestDir("qv_passview");
    struct Road {
        const char* name;
        std::function<void()> take;
    } roads[] = {
        {"Save",
         [&dir] {
             h().expectFile((dir / "series.FOR").string());
             choose(*frmMenu().mnuFile, *frmMenu().mnuFileSave);
         }},
        {"Solve, the method dialog cancelled",
         [] {
             h().expectModal("frmForecastingModels",
                             [](pf::Form& f) { static_cast<FrmForecastingModels&>(f).cmdCancel.userClick(); });
             choose(*frmMenu().mnuSolution, *frmMenu().mnuSolutionSolve);
         }},
    };
    struct Place {
        const char* name;
        int period;
        std::function<void(pf::Grid&)> reach;
    } places[] = {
        // Page Down goes to the last period: the view ends with it.
        {"period 40 by Page Down", 40,
         [](pf::Grid& g) {
             qvtest::clickCell(g, 1, 1);
             qvtest::pressKey(qvtest::keyTarget(), Qt::Key_PageDown);
             settle();
         }},
        {"period 5 clicked, the view at the start", 5, [](pf::Grid& g) { qvtest::clickCell(g, 5, 1); }},
    };
    for (const Place& p : places)
        for (const Road& r : roads) {
            SCOPED_TRACE(std::string(p.name) + ", " + r.name);
            qvtest::resetProgram();
            pf::Grid& g = seriesOnScreen(40);
            p.reach(g);
            ASSERT_EQ(g.Row(), p.period);
            expectDrawnCurrent(g, p.period);
            const int top = g.TopRow();
            r.take();
            ASSERT_TRUE(h().allAnswersUsed());
            ASSERT_EQ(pf::focusedControl(), &g);
            EXPECT_EQ(g.Row(), p.period);
            EXPECT_EQ(g.TopRow(), top);
            EXPECT_LE(g.TopRow(), p.period);
            expectDrawnCurrent(g, p.period);
            qvtest::typeAtFocus("7");
            EXPECT_EQ(g.TextMatrix(p.period, 1), "7");
        }
}

// The zero-fill question cancelled: the empty period it asked about is current, shown,
// and takes the next key.
TEST_F(CheckPassViewTest, AfterTheZeroFillQuestionIsCancelledTheEmptyPeriodIsCurrentAndInView) {
    pf::Grid& g = seriesOnScreen(40);
    g.TextMatrix(35, 1, "");
    qvtest::clickCell(g, 2, 1);
    h().expectMessage(pf::vbCancel);
    choose(*frmMenu().mnuFile, *frmMenu().mnuFileSave);
    ASSERT_TRUE(h().allAnswersUsed());
    expectTakesTheNextKey(g, 35);
    EXPECT_EQ(g.TextMatrix(2, 1), "2");
}

// A period typed into and left by keys is checked again, where it stands, before Save,
// Solve, Add Time Periods and a click read the grid. Far out of view, the check passes
// and the user's period stays current, drawn, with the rows in view as they were.
TEST_F(CheckPassViewTest, ACheckOfAPeriodOutOfViewLeavesTheViewAsItWas) {
    const fs::path dir = qvtest::emptyTestDir("qv_checkview");
    struct Road {
        const char* name;
        std::function<void(pf::Grid&)> take;
        int period;  // current afterwards
    } roads[] = {
        {"Save",
         [&dir](pf::Grid&) {
             h().expectFile((dir / "series.FOR").string());
             choose(*frmMenu().mnuFile, *frmMenu().mnuFileSave);
         },
         70},
        {"Solve, the method dialog cancelled",
         [](pf::Grid&) {
             h().expectModal("frmForecastingModels",
                             [](pf::Form& f) { static_cast<FrmForecastingModels&>(f).cmdCancel.userClick(); });
             choose(*frmMenu().mnuSolution, *frmMenu().mnuSolutionSolve);
         },
         70},
        {"Add Time Periods, the count cancelled",
         [](pf::Grid&) {
             h().expectInputCancel();
             choose(*frmMenu().mnudispedit, (*frmMenu().mnudispeditsubs)(3));
             qvtest::clickCell(frmProblem().gridDisplayEdit, 70, 1);
         },
         70},
        {"a click on period 90", [](pf::Grid& g) { qvtest::clickCell(g, 90, 1); }, 90},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        qvtest::resetProgram();
        pf::Grid& g = seriesOnScreen(100);
        qvtest::clickCell(g, 1, 1);
        qvtest::typeAtFocus("5");
        qvtest::pressKey(qvtest::keyTarget(), Qt::Key_PageDown);
        for (int k = 0; k < 30; ++k) qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Up);
        settle();
        ASSERT_EQ(g.Row(), 70);
        int x = 0, y = 0;
        ASSERT_FALSE(g.cellCentre(1, 1, x, y)) << "period 1 is in view: the grid shows too many rows to tell";
        const int top = g.TopRow();
        r.take(g);
        ASSERT_TRUE(h().allAnswersUsed());
        EXPECT_EQ(qv::S().fc.dblTimeSeries(1, 1).num(), 5);
        EXPECT_EQ(g.TopRow(), top);
        expectTakesTheNextKey(g, r.period);
    }
}

// Delete Time Periods asks about an empty last period every time; Cancel leaves it
// empty, current, drawn in view, and it takes the next key. Nothing is deleted.
TEST_F(CheckPassViewTest, DeleteTimePeriodsCancelledLeavesTheEmptyLastPeriodCurrentAndInView) {
    pf::Grid& g = seriesOnScreen(40);
    qvtest::clickCell(g, 1, 1);
    qvtest::pressKey(qvtest::keyTarget(), Qt::Key_PageDown);
    qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Delete);
    qvtest::pressKey(qvtest::keyTarget(), Qt::Key_PageUp);
    settle();
    ASSERT_EQ(g.Row(), 1);
    int x = 0, y = 0;
    ASSERT_FALSE(g.cellCentre(40, 1, x, y)) << "period 40 is in view: the grid shows too many rows to tell";
    h().expectMessage(pf::vbCancel);
    choose(*frmMenu().mnudispedit, (*frmMenu().mnudispeditsubs)(4));
    ASSERT_TRUE(h().allAnswersUsed());
    ASSERT_EQ(h().transcript.size(), 1u);
    EXPECT_NE(h().transcript.front().find("\"Problem is incomplete.  Zeroes will be entered for empty cells\""),
              std::string::npos)
        << h().transcript.front();
    EXPECT_EQ(qv::S().fc.intPeriodCount, 40);
    EXPECT_EQ(g.TextMatrix(40, 1), "");
    expectTakesTheNextKey(g, 40);
    EXPECT_EQ(g.TextMatrix(1, 1), "1");
}

}  // namespace

namespace {

// Add Time Periods refuses an empty current period after its count is given: the message
// shows once, nothing is added, and the next digit lands in that period, whether the item
// was clicked or chosen from the keyboard.
TEST_F(CheckPassViewTest, AddTimePeriodsRefusingTheEmptyPeriodLeavesTheNextKeyToIt) {
    struct Road {
        const char* name;
        std::function<void()> choose;
    } roads[] = {
        {"the mouse", [] { choose(*frmMenu().mnudispedit, (*frmMenu().mnudispeditsubs)(3)); }},
        {"Alt+E, A",
         [] {
             qvtest::altWith(Qt::Key_E);
             ASSERT_TRUE(frmMenu().mnudispedit->qmenu()->isVisible());
             qvtest::pressKey(qvtest::keyTarget(), Qt::Key_A, Qt::NoModifier, "a");
             settle();
             EXPECT_FALSE(frmMenu().mnudispedit->qmenu()->isVisible());
         }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        qvtest::resetProgram();
        pf::Grid& g = seriesOnScreen(4);
        qvtest::clickCell(g, 3, 1);
        qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Delete);
        settle();
        ASSERT_EQ(g.TextMatrix(3, 1), "");
        h().expectInput("2");
        h().expectMessage(pf::vbOK);
        r.choose();
        ASSERT_TRUE(h().allAnswersUsed());
        ASSERT_EQ(h().transcript.size(), 2u);
        EXPECT_NE(h().transcript.back().find("\"Values Must be Numeric.  PLEASE REENTER.\""), std::string::npos)
            << h().transcript.back();
        EXPECT_EQ(qv::S().fc.intPeriodCount, 4);
        expectTakesTheNextKey(g, 3);
        EXPECT_EQ(g.TextMatrix(4, 1), "4");
    }
}

}  // namespace

namespace {

// Delete Time Periods checks the last period before it asks for the count. With the user
// in the middle of a long series and the last period far out of view, a check that
// passes moves nothing: a count cancelled or left empty leaves the user's period
// current, the rows in view as they were, and the next key lands there. A count given
// deletes from the beginning; the user's row stays current at its place on screen (the
// last row when the rows now end above it), drawn in view, with the keyboard.
TEST_F(CheckPassViewTest, DeleteTimePeriodsLeavesTheUsersPeriodWhereItWas) {
    struct Road {
        const char* name;
        bool byKeys;                  // Alt+E, D, Enter; else the mouse
        std::function<void()> count;  // the answer to the count
        int left;                     // periods afterwards
        int period;                   // current afterwards
    } roads[] = {
        {"Alt+E, D, the count cancelled", true, [] { h().expectInputCancel(); }, 100, 50},
        {"Alt+E, D, the count empty", true, [] { h().expectInput(""); }, 100, 50},
        {"the mouse, the count cancelled", false, [] { h().expectInputCancel(); }, 100, 50},
        {"Alt+E, D, 10 deleted", true, [] { h().expectInput("10"); }, 90, 50},
        {"the mouse, 70 deleted", false, [] { h().expectInput("70"); }, 30, 30},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        qvtest::resetProgram();
        pf::Grid& g = seriesOnScreen(100);
        qvtest::clickCell(g, 1, 1);
        for (int k = 1; k < 50; ++k) qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Down);
        settle();
        ASSERT_EQ(g.Row(), 50);
        int x = 0, y = 0;
        ASSERT_FALSE(g.cellCentre(100, 1, x, y)) << "period 100 is in view: the grid shows too many rows to tell";
        ASSERT_FALSE(g.cellCentre(1, 1, x, y)) << "period 1 is in view: the view has not moved";
        const int top = g.TopRow();
        r.count();
        if (r.byKeys) {
            qvtest::altWith(Qt::Key_E);
            ASSERT_TRUE(frmMenu().mnudispedit->qmenu()->isVisible());
            qvtest::pressKey(qvtest::keyTarget(), Qt::Key_D, Qt::NoModifier, "d");
            qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Return);
            settle();
            EXPECT_FALSE(frmMenu().mnudispedit->qmenu()->isVisible());
        } else {
            choose(*frmMenu().mnudispedit, (*frmMenu().mnudispeditsubs)(4));
        }
        ASSERT_TRUE(h().allAnswersUsed());
        ASSERT_EQ(h().transcript.size(), r.left == 100 ? 1u : 3u);  // the count, and a busy layout
        EXPECT_EQ(h().transcript.front().rfind("INPUTBOX \"Delete Time Periods\"", 0), 0u) << h().transcript.front();
        ASSERT_EQ(qv::S().fc.intPeriodCount, r.left);
        ASSERT_EQ(g.Rows(), r.left + 1);
        const int deleted = 100 - r.left;
        EXPECT_EQ(g.TextMatrix(1, 1), std::to_string(1 + deleted));
        EXPECT_EQ(g.TextMatrix(r.left, 1), "100");
        // The rows left still fill the view from the user's top row: it stays at its place.
        if (r.left >= 90) {
            EXPECT_EQ(g.TopRow(), top);
        }
        expectTakesTheNextKey(g, r.period);
        EXPECT_EQ(qv::S().fc.dblTimeSeries(r.period, 1).num(), r.period == r.left ? 100 : r.period + deleted);
    }
}

}  // namespace
