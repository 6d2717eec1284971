// The main window on a screen smaller than its design: it opens inside the screen's free
// area, its work area scrolls between the menu bar and the status strip, and the
// keyboard's place (a control, a grid's current cell) is scrolled into view, as a user
// drives it with keys and clicks.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lp/frmLPproblem.h"
#include "platform/ui/WorkArea.h"
#include "shell/frmMenu.h"
#include "shell/frmModuleSelection.h"
#include "shell/frmProblem.h"
#include "tests/problem_files.h"
#include "tests/ui_mouse.h"
#include "tests/ui_test_support.h"

namespace {

// Notches of the wheel turned away from the user (toward: negative), over a widget's
// middle, as the window system delivers them: what one widget leaves goes to its parent.
void turnWheel(QWidget* w, int notches) {
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(w, &wheel);
    qvtest::settle();
}

std::string str(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

// The frame of the main window as designed: 1018x716 inside, placed at (40, 20).
TEST(WorkAreaTest, MainWindowOpensInsideTheScreensFreeArea) {
    const QRect design(40, 20, 1020, 740);
    struct Case {
        const char* screen;
        QRect room;
        QRect expected;
    } cases[] = {
        // Room enough: where it was designed, as it always opened.
        {"1920x1200", QRect(0, 0, 1920, 1200), design},
        {"1366x768", QRect(0, 0, 1366, 768), design},
        // Fits, but not where it was placed: moved in, whole.
        {"1024x768", QRect(0, 0, 1024, 768), QRect(4, 20, 1020, 740)},
        {"panel at the top", QRect(0, 40, 1920, 1040), QRect(40, 40, 1020, 740)},
        // Too low: as high as the free area, and wider by the work area's scroll bar.
        {"1366x768, 40 px panel", QRect(0, 0, 1366, 728), QRect(40, 0, 1036, 728)},
        {"1920x1080 at 150%", QRect(0, 0, 1280, 720), QRect(40, 0, 1036, 720)},
        {"1030 wide, too low", QRect(0, 0, 1030, 700), QRect(0, 0, 1030, 700)},
        // Too small both ways: the whole free area.
        {"800x600", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
        {"too narrow, high enough", QRect(0, 0, 900, 1000), QRect(0, 20, 900, 756)},
        {"second screen on the left", QRect(-1024, 0, 1024, 768), QRect(-1020, 20, 1020, 740)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect fitted = pf::fitInside(design, c.room, 16);
        EXPECT_EQ(str(fitted), str(c.expected));
        EXPECT_TRUE(c.room.contains(fitted));
    }
}

class WorkAreaWindowTest : public qvtest::ProgramTest {
protected:
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        qvtest::ProgramTest::TearDown();
    }

    QMainWindow* main() { return qobject_cast<QMainWindow*>(frmMenu().window()); }
    QScrollArea* area() { return pf::workArea(main()); }
    QRect visibleWorkArea() {
        QWidget* vp = area()->viewport();
        return QRect(vp->mapTo(main(), QPoint(0, 0)), vp->size());
    }

    // The program started in `module`, the main window made smaller than its design by
    // the user, and a problem opened from a file with these lines.
    void openedSmall(int module, const std::string& fileName, const std::string& text, QSize size) {
        qvtest::startedIn(module);
        qvtest::activeOnScreen(frmMenu());
        main()->resize(size);
        qvtest::settle();
        dir_ = qvtest::emptyTestDir("qv_work_area_");
        const std::string path = (dir_ / fileName).string();
        std::ofstream(path, std::ios::binary) << text;
        pf::scriptedHost().expectFile(path);
        frmMenu().mnuFileOpen->Click();
        pf::collectUnloaded();
        qvtest::settle();
    }

    // The current cell's rectangle, in the main window, where the grid shows it.
    QRect currentCell(const pf::Grid& g) {
        const QRect cell = pf::shownCellRect(g, g.Row(), g.Col());
        if (cell.isEmpty()) return {};
        return QRect(qvtest::viewportOf(g)->mapTo(main(), cell.topLeft()), cell.size());
    }

    void expectStripAndMenuBarShown() {
        QWidget* strip = frmMenu().Picture1.widget();
        const QRect shown(strip->mapTo(main(), QPoint(0, 0)), strip->size());
        EXPECT_TRUE(strip->isVisible());
        EXPECT_EQ(shown.bottom(), main()->rect().bottom());
        EXPECT_EQ(shown.width(), main()->width());
        EXPECT_LE(visibleWorkArea().bottom(), shown.top() - 1) << "the work area ends above the strip";
        EXPECT_TRUE(main()->rect().contains(main()->menuBar()->geometry()));
    }

    // The keys a user presses, each where the keyboard sends it, and the current cell then
    // shown in the visible part of the work area.
    void expectKeysShowTheCell(const pf::Grid& g, std::initializer_list<Qt::Key> keys, int row, int col) {
        for (Qt::Key k : keys) qvtest::pressKey(qvtest::keyTarget(), k);
        qvtest::settle();
        EXPECT_EQ(g.Row(), row);
        EXPECT_EQ(g.Col(), col);
        const QRect cell = currentCell(g);
        ASSERT_FALSE(cell.isEmpty()) << "the grid does not show its current cell";
        EXPECT_TRUE(visibleWorkArea().contains(cell))
            << "cell " << str(cell) << " outside the visible work area " << str(visibleWorkArea());
    }

    std::filesystem::path dir_;
};

TEST_F(WorkAreaWindowTest, LinearProgramOnASmallWindowScrollsToTheCellTheKeysReach) {
    openedSmall(1, "big.LPM", qvtest::linearProgramFile(50, 100), QSize(640, 420));
    expectStripAndMenuBarShown();
    EXPECT_TRUE(area()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area()->verticalScrollBar()->isVisible());
    EXPECT_GE(frmMenu().canvas()->width(), pf::twipsToPixels(15270));
    EXPECT_GE(frmMenu().canvas()->height(), pf::twipsToPixels(10065));

    FrmLPproblem& w = frmLPproblem();
    pf::Grid& g = *w.Grid[1];
    ASSERT_EQ(g.Rows(), 51);
    qvtest::clickCell(g, 1, 1);
    ASSERT_EQ(pf::focusedControl(), &g);
    expectKeysShowTheCell(g, {Qt::Key_End}, 1, g.Cols() - 1);
    expectKeysShowTheCell(g, {Qt::Key_PageDown}, 50, g.Cols() - 1);
    // Already in view: a step that keeps the cell in view scrolls nothing.
    const QPoint scrolled(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value());
    expectKeysShowTheCell(g, {Qt::Key_Up}, 49, g.Cols() - 1);
    EXPECT_EQ(QPoint(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value()), scrolled);
    expectKeysShowTheCell(g, {Qt::Key_Home, Qt::Key_PageUp}, 1, 1);

    // The wheel over the grid scrolls the grid, not the work area.
    QScrollBar* gridBar = qobject_cast<QAbstractScrollArea*>(g.widget())->verticalScrollBar();
    ASSERT_EQ(gridBar->value(), 0);
    const QPoint before(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value());
    turnWheel(qvtest::viewportOf(g), -1);
    EXPECT_GT(gridBar->value(), 0);
    EXPECT_EQ(QPoint(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value()), before);

    // Tab to the objective's grid, whose current cell comes into view too.
    pf::Grid& objective = *w.Grid[0];
    area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->maximum());
    qvtest::settle();
    qvtest::pressKey(qvtest::keyTarget(), Qt::Key_Tab, Qt::ShiftModifier);
    qvtest::settle();
    if (pf::focusedControl() == &objective) {
        const QRect cell = currentCell(objective);
        EXPECT_TRUE(visibleWorkArea().contains(cell)) << str(cell) << " in " << str(visibleWorkArea());
    } else {
        QWidget* c = pf::focusedControl()->widget();
        EXPECT_TRUE(visibleWorkArea().contains(QRect(c->mapTo(main(), QPoint(0, 0)), c->size())));
    }
}

TEST_F(WorkAreaWindowTest, TransportationTableauOnASmallWindowShowsTheLastCell) {
    openedSmall(2, "big.TRN", qvtest::transportationFile(30, 30), QSize(560, 400));
    expectStripAndMenuBarShown();
    pf::Grid& g = frmProblem().gridDisplayEdit;
    ASSERT_EQ(g.Rows(), 32);
    qvtest::clickCell(g, 1, 1);
    ASSERT_EQ(pf::focusedControl(), &g);
    expectKeysShowTheCell(g, {Qt::Key_End}, 1, g.Cols() - 1);
    expectKeysShowTheCell(g, {Qt::Key_PageDown}, g.Rows() - 1, g.Cols() - 1);

    // The user scrolls the work area away with the wheel: it stays there until a key is
    // used, which brings the cell back.
    turnWheel(area()->viewport(), 10);
    EXPECT_EQ(area()->verticalScrollBar()->value(), 0);
    qvtest::settle();
    EXPECT_EQ(area()->verticalScrollBar()->value(), 0) << "a repaint does not take the user's scrolling back";
    expectKeysShowTheCell(g, {Qt::Key_Left}, g.Rows() - 1, g.Cols() - 2);

    // The wheel over a grid that has nothing to scroll that way scrolls the work area.
    const int workArea = area()->verticalScrollBar()->value();
    ASSERT_GT(workArea, 0);
    turnWheel(qvtest::viewportOf(g), 10);
    EXPECT_EQ(area()->verticalScrollBar()->value(), 0);
}

TEST_F(WorkAreaWindowTest, AtTheDesignSizeNothingScrolls) {
    qvtest::startedIn(1);
    qvtest::activeOnScreen(frmMenu());
    frmMenu().Move(600, 300, frmMenu().Width(), frmMenu().Height());
    main()->resize(pf::twipsToPixels(15270), pf::twipsToPixels(10065 + 375) + main()->menuBar()->height());
    qvtest::settle();
    EXPECT_FALSE(area()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area()->verticalScrollBar()->isVisible());
    EXPECT_EQ(visibleWorkArea().size(), QSize(pf::twipsToPixels(15270), pf::twipsToPixels(10065)));
    expectStripAndMenuBarShown();
}

// The chooser centres itself on the main window; on a window narrower than itself it
// stands at the work area's left edge, where the scroll bars reach all of it.
TEST_F(WorkAreaWindowTest, ChooserOnANarrowWindowStandsWhereTheScrollBarsReach) {
    qvtest::startedIn(1);
    qvtest::activeOnScreen(frmMenu());
    for (int width : {400, 900}) {
        SCOPED_TRACE(width);
        main()->resize(width, 500);
        qvtest::settle();
        frmMenu().mnuFileChangeModules->Click();
        pf::collectUnloaded();
        qvtest::settle();
        FrmModuleSelection& c = frmModuleSelection();
        QWidget* w = c.window();
        EXPECT_GE(w->x(), 0);
        EXPECT_EQ(c.Left(), pf::pixelsToTwips(w->x()));
        if (width > w->width()) {
            EXPECT_NEAR(w->x(), (main()->width() - w->width()) / 2, 1);
        }
        qvtest::chooseModule(1);
    }
}

// The user makes the window small: the menu bar's titles and the status strip stay.
TEST_F(WorkAreaWindowTest, WindowGoesNoSmallerThanItsMenuBarAndStrip) {
    qvtest::startedIn(1);
    qvtest::activeOnScreen(frmMenu());
    main()->resize(50, 50);
    qvtest::settle();
    EXPECT_GE(main()->width(), main()->menuBar()->sizeHint().width());
    expectStripAndMenuBarShown();
    EXPECT_GT(visibleWorkArea().height(), 0);
}

}  // namespace
