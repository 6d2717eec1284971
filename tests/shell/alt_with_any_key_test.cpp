// Alt held with a key, with Shift or Ctrl too, belongs to the menu bar wherever it is
// pressed: Enter and Tab do with it what the arrows do, which is nothing. In a grid cell
// with an entry pending the cell does not move, nothing is checked, and the entry goes
// on; in the module chooser the choice stays. Real key events, sent where a user's arrive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "lp/frmLPproblem.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmModuleSelection.h"
#include "tests/lp/lp_test_support.h"
#include "tests/ui_mouse.h"
#include "tests/ui_test_support.h"

namespace {

struct AltKey {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
};
const AltKey kAltKeys[] = {
    {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
    {"Shift+Alt+Enter", Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier},
    {"Ctrl+Alt+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier},
    {"Alt+Tab", Qt::Key_Tab, Qt::AltModifier},
    {"Shift+Alt+Tab", Qt::Key_Backtab, Qt::ShiftModifier | Qt::AltModifier},
    {"Ctrl+Alt+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier},
    {"Shift+Alt+Down", Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier},
    {"Ctrl+Alt+Right", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier},
};

class AltWithAnyKeyTest : public qvtest::ProgramTest {};

// LP, constraint 1 / X1 with 4 typed: the key moves nothing and checks nothing; the
// keyboard is still in the cell, so 5 goes on with the entry, and Enter then moves
// down as always.
TEST_F(AltWithAnyKeyTest, AnLPCellWithAnEntryPendingStaysWhereItIs) {
    for (const AltKey& k : kAltKeys) {
        SCOPED_TRACE(k.what);
        qvtest::resetProgram();
        pf::Grid& g = *qvtest::newLPLaidOut(1, 2, 2).Grid[1];
        qvtest::activeOnScreen(frmMenu());
        qvtest::clickCell(g, 1, 1);
        qvtest::typeAtFocus("4");
        pf::scriptedHost().transcript.clear();
        QTest::keyClick(qvtest::keyTarget(), static_cast<Qt::Key>(k.key), k.mods);
        qvtest::settle();
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(g.TextMatrix(1, 1), "4");
        EXPECT_TRUE(pf::scriptedHost().transcript.empty()) << pf::scriptedHost().transcript.front();
        EXPECT_EQ(pf::focusedControl(), &g);
        qvtest::typeAtFocus("5");
        EXPECT_EQ(g.TextMatrix(1, 1), "45");
        qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.TextMatrix(1, 1), "45");
    }
}

// The chooser with Transportation picked: the choice and the chooser stay.
TEST_F(AltWithAnyKeyTest, TheModuleChooserKeepsItsChoice) {
    for (const AltKey& k : kAltKeys) {
        SCOPED_TRACE(k.what);
        qvtest::resetProgram();
        frmMenu();
        qvtest::activeOnScreen(frmMenu());
        FrmModuleSelection& chooser = frmModuleSelection();
        chooser.optProblemType[2]->userClick();
        ASSERT_EQ(pf::focusedControl(), chooser.optProblemType[2].get());
        QTest::keyClick(qvtest::keyTarget(), static_cast<Qt::Key>(k.key), k.mods);
        qvtest::settle();
        ASSERT_TRUE(pf::isLoaded<FrmModuleSelection>());
        EXPECT_EQ(qv::S().intCurrentModule, 2);
        EXPECT_TRUE(chooser.optProblemType[2]->Value());
        EXPECT_TRUE(pf::scriptedHost().transcript.empty()) << pf::scriptedHost().transcript.front();
    }
}

}  // namespace
