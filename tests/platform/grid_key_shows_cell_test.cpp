// A key that can change a grid's current cell finds the cell in view: however the user
// scrolled the view away from it, the grid brings it into view before any handler acts
// on the key. A key held with Alt (the menu bar's, which no handler sees), a lone Shift or
// Ctrl, a lock key, Pause and a function key leave the view where the user put it. Real key events, sent where the keyboard's arrive.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <memory>
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "tests/ui_keys.h"
#include "tests/ui_test_support.h"

namespace {

class ScrolledForm : public pf::Form {
public:
    ScrolledForm() : pf::Form("frmScrolled", pf::FormKind::TopLevel) {
        Move(0, 0, 9000, 4500);
        grid.Move(120, 120, 8000, 3600);
        grid.Rows(41);
        grid.Cols(41);
    }
    pf::Grid grid{this, "grid"};
};
ScrolledForm& frmScrolled() { return pf::instance<ScrolledForm>(); }

QAbstractScrollArea* area(const pf::Grid& g) { return static_cast<QAbstractScrollArea*>(g.widget()); }

bool currentInView(const pf::Grid& g) {
    int x = 0, y = 0;
    return g.cellCentre(g.Row(), g.Col(), x, y);
}

class GridKeyShowsCell : public ::testing::Test {
protected:
    void SetUp() override { qvtest::resetProgram(); }
    void TearDown() override { pf::unloadAll(); }
};

TEST_F(GridKeyShowsCell, AKeyBringsTheCurrentCellIntoViewBeforeItsHandlersRun) {
    const qvtest::ShowingKey keys[] = {
        {"a digit", Qt::Key_5, Qt::NoModifier, "5", true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "", true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", true},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", true},
        {"Right", Qt::Key_Right, Qt::NoModifier, "", true},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, "", true},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, "", false},
        {"Shift+Alt+Enter", Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier, "", false},
        {"Ctrl+Alt+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, "", false},
        {"Alt alone", Qt::Key_Alt, Qt::AltModifier, "", false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", false},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", false},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, "", false},
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, "", false},
        {"Scroll Lock", Qt::Key_ScrollLock, Qt::NoModifier, "", false},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, "", false},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", false},
        {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier, "", false},
    };
    for (const qvtest::ShowingKey& k : keys) {
        SCOPED_TRACE(k.what);
        pf::unloadAll();
        ScrolledForm& f = frmScrolled();
        pf::Grid& g = f.grid;
        f.Show();
        QApplication::processEvents();
        g.SetFocus();
        g.userClickCell(30, 30);
        ASSERT_TRUE(currentInView(g));
        // The user scrolls back to the start with the scroll bars; the cell stays current.
        area(g)->horizontalScrollBar()->setValue(0);
        area(g)->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        ASSERT_FALSE(currentInView(g));
        bool inViewAtKeyDown = false, keyDownRan = false;
        g.KeyDown = [&](int&, int) {
            keyDownRan = true;
            inViewAtKeyDown = currentInView(g);
        };
        qvtest::pressKey(g.widget(), k.key, k.mods, k.text);
        QApplication::processEvents();
        // Alt's keys reach no handler; every other key does, and finds the cell in view
        // exactly when it can change it.
        const bool withAlt = k.mods & Qt::AltModifier;
        ASSERT_EQ(keyDownRan, !withAlt);
        if (keyDownRan) {
            EXPECT_EQ(inViewAtKeyDown, k.shows);
        }
        if (!k.shows) {
            EXPECT_EQ(area(g)->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(area(g)->verticalScrollBar()->value(), 0);
        }
        g.KeyDown = nullptr;
    }
}

// A display-only grid shows no current cell: a key leaves its view alone.
TEST_F(GridKeyShowsCell, ADisplayOnlyGridKeepsItsView) {
    ScrolledForm& f = frmScrolled();
    pf::Grid& g = f.grid;
    f.Show();
    QApplication::processEvents();
    g.userClickCell(30, 30);
    g.DisplayOnly(true);
    area(g)->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    g.SetFocus();
    qvtest::pressKey(g.widget(), Qt::Key_5, Qt::NoModifier, "5");
    QApplication::processEvents();
    EXPECT_EQ(area(g)->verticalScrollBar()->value(), 0);
}

}  // namespace
