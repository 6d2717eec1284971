// The main window on a screen smaller than its design: it opens inside the screen's free
// area, its work area scrolls between the menu bar and the status strip, and the
// keyboard's place (a control, a grid's current cell) is scrolled into view, as a user
// drives it with keys and clicks.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lp/frmLPproblem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/ScriptedHost.h"
#include "platform/ui/WorkArea.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmModuleSelection.h"
#include "shell/frmProblem.h"
#include "shell/frmSolution.h"
#include "shell/frmTransObj.h"
#include "tests/problem_files.h"
#include "tests/ui_keys.h"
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

// A window of fields far from the work area's top-left corner.
class FarFieldsWindow : public pf::Form {
public:
    FarFieldsWindow() : pf::Form("frmFarFields", pf::FormKind::Child) {
        Move(0, 0, 15270, 10065);
        combo.Move(12000, 8400, 1500, 315);
        combo.AddItem("one");
        combo.AddItem("two");
        box.Move(12000, 9000, 1500, 315);
    }
    pf::ComboBox combo{this, "cboFar"};
    pf::TextBox box{this, "txtFar"};
};

// A host whose dialogs let the events at hand run before the scripted answer comes, as a
// real dialog's event loop runs them while the user reads it.
class DialogsLetEventsRun : public pf::ScriptedHost {
public:
    int messageBox(const std::string& text, int style, const std::string& title) override {
        qvtest::settle();
        return ScriptedHost::messageBox(text, style, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        qvtest::settle();
        return ScriptedHost::inputBox(prompt, title, text);
    }
    std::optional<std::string> fileDialog(const pf::FileDialogRequest& request) override {
        qvtest::settle();
        return ScriptedHost::fileDialog(request);
    }
};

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
        open(fileName, text);
    }

    // File > Open of a file with these lines, over the problem there is.
    void open(const std::string& fileName, const std::string& text) {
        const std::string path = (dir_ / fileName).string();
        std::ofstream(path, std::ios::binary) << text;
        if (qv::S().strProblemEntered == "YES") pf::scriptedHost().expectMessage(pf::vbYes);
        pf::scriptedHost().expectFile(path);
        frmMenu().mnuFileOpen->Click();
        pf::collectUnloaded();
        qvtest::settle();
    }

    QPoint areaScrolled() { return QPoint(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value()); }
    // The user drags the work area's scroll bars to their far end.
    void areaScrolledToItsEnd() {
        area()->horizontalScrollBar()->setValue(area()->horizontalScrollBar()->maximum());
        area()->verticalScrollBar()->setValue(area()->verticalScrollBar()->maximum());
        qvtest::settle();
        ASSERT_NE(areaScrolled(), QPoint(0, 0));
    }
    // Where a widget stands in the main window.
    QRect inMain(const QWidget* w) { return QRect(w->mapTo(main(), QPoint(0, 0)), w->size()); }
    // A window's top-left corner, in the visible work area.
    void expectTopLeftShown(const pf::Form& f) {
        const QPoint corner = f.window()->mapTo(main(), QPoint(0, 0));
        EXPECT_TRUE(visibleWorkArea().contains(corner))
            << f.Name() << " at " << corner.x() << "," << corner.y() << " outside " << str(visibleWorkArea());
    }
    // A label's caption as it is drawn: from its left edge, as wide as its text.
    QRect captionOf(const pf::Label& l) {
        QWidget* w = l.widget();
        const QRect at = inMain(w);
        return QRect(at.topLeft(), QSize(w->fontMetrics().horizontalAdvance(QString::fromStdString(l.Caption())), at.height()));
    }
    // A line of a listing, in the main window, where the grid shows it.
    QRect line(const pf::Grid& g, int r) {
        const QRect cell = pf::shownCellRect(g, r, 0);
        if (cell.isEmpty()) return {};
        return QRect(qvtest::viewportOf(g)->mapTo(main(), cell.topLeft()), cell.size());
    }
    // The lines of a listing the user can see whole from top to bottom (a part of their
    // width at least), in order.
    std::vector<int> linesInSight(const pf::Grid& g) {
        std::vector<int> seen;
        for (int r = 0; r < g.Rows(); ++r) {
            const QRect l = line(g, r);
            const QRect sight = visibleWorkArea();
            if (!l.isEmpty() && l.height() == line(g, g.TopRow()).height() && l.intersects(sight) &&
                l.top() >= sight.top() && l.bottom() <= sight.bottom())
                seen.push_back(r);
        }
        return seen;
    }
    void expectLineShown(const pf::Grid& g, int r) {
        const QRect l = line(g, r);
        ASSERT_FALSE(l.isEmpty()) << "the listing does not show line " << r;
        EXPECT_TRUE(visibleWorkArea().contains(l)) << "line " << r << " " << str(l) << " outside " << str(visibleWorkArea());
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

    // A forecast of 100 periods whose last is empty, opened on an 800x600 window, its grid
    // scrolled by hand so that period 46 is its top row, and period 54 clicked.
    pf::Grid& forecastAt54() {
        std::string series = "100,0\r\n";
        for (int t = 1; t < 100; ++t) series += std::to_string(t * 10) + "\r\n";
        openedSmall(11, "series.FOR", series + "\r\n", QSize(800, 600));
        pf::Grid& g = frmProblem().gridDisplayEdit;
        qobject_cast<QAbstractScrollArea*>(g.widget())->verticalScrollBar()->setValue(45);
        qvtest::settle();
        EXPECT_EQ(g.TopRow(), 46);
        qvtest::clickCell(g, 54, 1);
        EXPECT_EQ(pf::focusedControl(), &g);
        return g;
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

// On a screen smaller than the window, Solve shows the solution from its start whatever
// the user had scrolled to: the title and the first line in view. The listing's keys, which
// the main window reads, bring the part they go to into the work area as well.
TEST_F(WorkAreaWindowTest, ASolutionShowsFromItsStartAndItsKeysBringTheirPartIntoView) {
    struct Case {
        int module;
        const char* file;
        std::string text;
        bool titled;
    } cases[] = {
        {1, "lp.LPM", qvtest::linearProgramFile(20, 30), false},
        {2, "tr.TRN", qvtest::transportationFile(30, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qvtest::resetProgram();
        openedSmall(c.module, c.file, c.text, QSize(800, 560));
        // The user's cell far down and right, the area scrolled to it.
        pf::Grid& input = c.module == 1 ? *frmLPproblem().Grid[1] : frmProblem().gridDisplayEdit;
        qvtest::clickCell(input, 1, 1);
        expectKeysShowTheCell(input, {Qt::Key_End, Qt::Key_PageDown}, input.Rows() - 1, input.Cols() - 1);
        areaScrolledToItsEnd();
        if (c.module == 2) {
            pf::scriptedHost().expectModal("frmTransObj", [](pf::Form& f) {
                static_cast<FrmTransObj&>(f).optMinimize.userClick();
                static_cast<FrmTransObj&>(f).cmdOK.userClick();
            });
        }
        frmMenu().mnuSolutionSolve->Click();
        pf::collectUnloaded();
        qvtest::settle();
        ASSERT_EQ(pf::frontChildWindow(), &frmSolution());
        FrmSolution& s = frmSolution();
        pf::Grid& g = s.gridSolution;
        ASSERT_GT(g.Rows(), 45) << "a listing longer than the grid shows";
        expectTopLeftShown(s);
        expectLineShown(g, 0);
        if (c.titled) {
            ASSERT_TRUE(s.lblTitle.Visible());
            EXPECT_TRUE(visibleWorkArea().contains(captionOf(s.lblTitle))) << str(captionOf(s.lblTitle));
        }

        auto press = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            qvtest::pressKey(qvtest::keyTarget(), k, mods);
            qvtest::settle();
        };
        press(Qt::Key_End, Qt::ControlModifier);
        expectLineShown(g, g.Rows() - 1);
        press(Qt::Key_Home, Qt::ControlModifier);
        expectLineShown(g, 0);
        expectTopLeftShown(s);
        press(Qt::Key_End);
        expectLineShown(g, g.Rows() - 1);
        press(Qt::Key_Home);
        expectLineShown(g, 0);
        if (c.titled) {
            EXPECT_TRUE(visibleWorkArea().contains(captionOf(s.lblTitle)));
        }

        // Page Down goes on from the last line in sight, wherever the area stands: that
        // line is the new page's first.
        for (bool areaAtItsEnd : {false, true}) {
            if (areaAtItsEnd) areaScrolledToItsEnd();
            const std::vector<int> before = linesInSight(g);
            ASSERT_GT(before.size(), 2u);
            press(Qt::Key_PageDown);
            const std::vector<int> after = linesInSight(g);
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(after.front(), before.back());
        }
        // Down brings the line it shows at the bottom.
        area()->verticalScrollBar()->setValue(0);
        press(Qt::Key_Down);
        const QRect bottom = line(g, g.TopRow() + qvtest::viewportOf(g)->height() / line(g, g.TopRow()).height() - 1);
        EXPECT_TRUE(!bottom.isEmpty() && visibleWorkArea().contains(bottom)) << str(bottom);
        // Page Up goes back from the first line in sight: it is the new page's last.
        areaScrolledToItsEnd();
        const std::vector<int> below = linesInSight(g);
        ASSERT_GT(below.size(), 2u);
        press(Qt::Key_PageUp);
        const std::vector<int> above = linesInSight(g);
        ASSERT_FALSE(above.empty());
        EXPECT_EQ(above.back(), below.front());
        areaScrolledToItsEnd();
        const int shownTop = visibleWorkArea().top();
        press(Qt::Key_Left);
        const QRect listing = inMain(qvtest::viewportOf(g));
        EXPECT_GE(listing.left(), visibleWorkArea().left()) << "Left shows the listing's left edge";
        EXPECT_EQ(visibleWorkArea().top(), shownTop) << "at the lines shown";

        // A key that moves no line moves nothing.
        const QPoint before = areaScrolled();
        press(Qt::Key_Shift, Qt::ShiftModifier);
        press(Qt::Key_F1);
        EXPECT_EQ(areaScrolled(), before);

        // Display/Edit the Problem: the problem again, the user's cell in view.
        frmMenu().mnudispeditsubs_Click(0);
        pf::collectUnloaded();
        qvtest::settle();
        auto* g2 = dynamic_cast<pf::Grid*>(pf::focusedControl());
        ASSERT_NE(g2, nullptr);
        const QRect cell = currentCell(*g2);
        EXPECT_TRUE(!cell.isEmpty() && visibleWorkArea().contains(cell)) << str(cell) << " in " << str(visibleWorkArea());
    }
}

// Open and Change Modules show the window they open from its top-left: the instructions
// over a grid are not cut, and the keyboard's cell is in view too.
TEST_F(WorkAreaWindowTest, OpenAndChangeModulesShowTheNewWindowFromItsTopLeft) {
    openedSmall(2, "big.TRN", qvtest::transportationFile(30, 30), QSize(640, 460));
    pf::Grid& g = frmProblem().gridDisplayEdit;
    qvtest::clickCell(g, 1, 1);
    expectKeysShowTheCell(g, {Qt::Key_End, Qt::Key_PageDown}, g.Rows() - 1, g.Cols() - 1);
    ASSERT_NE(areaScrolled(), QPoint(0, 0));

    open("other.TRN", qvtest::transportationFile(30, 30));
    pf::Grid& opened = frmProblem().gridDisplayEdit;
    ASSERT_EQ(pf::focusedControl(), &opened);
    expectTopLeftShown(frmProblem());
    EXPECT_EQ(areaScrolled(), QPoint(0, 0));
    const QRect instructions = inMain(frmProblem().lblInfo.widget());
    EXPECT_TRUE(visibleWorkArea().contains(QRect(instructions.topLeft(), QSize(1, instructions.height()))))
        << "the instructions are cut: " << str(instructions);
    const QRect cell = currentCell(opened);
    EXPECT_TRUE(!cell.isEmpty() && visibleWorkArea().contains(cell)) << str(cell);

    areaScrolledToItsEnd();
    pf::scriptedHost().expectMessage(pf::vbYes);  // the problem there is goes
    frmMenu().mnuFileChangeModules->Click();
    pf::collectUnloaded();
    qvtest::settle();
    ASSERT_EQ(pf::frontChildWindow(), &frmModuleSelection());
    expectTopLeftShown(frmModuleSelection());
    areaScrolledToItsEnd();
    qvtest::chooseModule(1);
    qvtest::settle();
    ASSERT_EQ(pf::frontChildWindow(), &frmLPproblem());
    expectTopLeftShown(frmLPproblem());
    EXPECT_EQ(areaScrolled(), QPoint(0, 0));
}

// After the window is made smaller, larger and smaller again (a restore after a maximise),
// the keyboard's cell is in view without a key.
TEST_F(WorkAreaWindowTest, AfterAResizeTheKeyboardsCellIsInView) {
    openedSmall(2, "big.TRN", qvtest::transportationFile(30, 30), QSize(900, 640));
    pf::Grid& g = frmProblem().gridDisplayEdit;
    qvtest::clickCell(g, 1, 1);
    expectKeysShowTheCell(g, {Qt::Key_End, Qt::Key_PageDown}, g.Rows() - 1, g.Cols() - 1);
    for (QSize size : {QSize(1400, 1000), QSize(520, 380), QSize(700, 500)}) {
        SCOPED_TRACE(str(QRect(QPoint(), size)));
        main()->resize(size);
        qvtest::settle();
        const QRect cell = currentCell(g);
        EXPECT_TRUE(!cell.isEmpty() && visibleWorkArea().contains(cell)) << str(cell) << " in " << str(visibleWorkArea());
    }
}

// Keys and events that change nothing scroll nothing: neither the grid, scrolled away
// from its current cell with its own scroll bars, nor the work area, scrolled away with
// its own from the grid's current cell, shown or not. A key that can change the cell then
// brings it back.
TEST_F(WorkAreaWindowTest, KeysAndEventsThatChangeNothingScrollNothing) {
    openedSmall(1, "big.LPM", qvtest::linearProgramFile(50, 100), QSize(640, 420));
    FrmLPproblem& w = frmLPproblem();
    pf::Grid& g = *w.Grid[1];
    qvtest::clickCell(g, 1, 1);
    expectKeysShowTheCell(g, {Qt::Key_End, Qt::Key_PageDown}, 50, g.Cols() - 1);
    auto* gridArea = qobject_cast<QAbstractScrollArea*>(g.widget());
    auto positions = [&] {
        return std::vector<int>{area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value(),
                                gridArea->horizontalScrollBar()->value(), gridArea->verticalScrollBar()->value()};
    };

    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [k, mods] { qvtest::pressKey(qvtest::keyTarget(), k, mods); };
    };
    const struct Action {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"Shift alone", key(Qt::Key_Shift, Qt::ShiftModifier)},
        {"Ctrl alone", key(Qt::Key_Control, Qt::ControlModifier)},
        {"Caps Lock", key(Qt::Key_CapsLock)},
        {"Num Lock", key(Qt::Key_NumLock)},
        {"Scroll Lock", key(Qt::Key_ScrollLock)},
        {"Pause", key(Qt::Key_Pause)},
        {"F1", key(Qt::Key_F1)},
        {"Ctrl+F5", key(Qt::Key_F5, Qt::ControlModifier)},
        {"Alt+Down", key(Qt::Key_Down, Qt::AltModifier)},
        {"Esc", key(Qt::Key_Escape)},
        {"Insert", key(Qt::Key_Insert)},
        {"Ctrl+C", key(Qt::Key_C, Qt::ControlModifier)},
        {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier)},
        {"Ctrl+Insert", key(Qt::Key_Insert, Qt::ControlModifier)},
        {"Ctrl+V, nothing to paste into in a grid", key(Qt::Key_V, Qt::ControlModifier)},
        {"F4, no drop-down", key(Qt::Key_F4)},
        {"Shift+Alt+Enter", key(Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier)},
        {"the File menu opened and closed",
         [] {
             qvtest::altWith(Qt::Key_F);
             ASSERT_EQ(QApplication::activePopupWidget(), frmMenu().mnuFile->qmenu());
             QTest::keyClick(qvtest::keyTarget(), Qt::Key_Escape);
             qvtest::settle();
             QTest::keyClick(qvtest::keyTarget(), Qt::Key_Escape);
             qvtest::settle();
             ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
         }},
        {"Alt alone twice", [] {
             QTest::keyClick(qvtest::keyTarget(), Qt::Key_Alt);
             qvtest::settle();
             QTest::keyClick(qvtest::keyTarget(), Qt::Key_Alt);
         }},
        {"a cancelled Save",
         [] {
             pf::setHost(pf::makeQtHost());
             bool cancelled = false;
             QTimer closer;
             QObject::connect(&closer, &QTimer::timeout, [&] {
                 if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                     QTest::keyClick(d, Qt::Key_Escape);
                     cancelled = true;
                 }
             });
             closer.start(20);
             frmMenu().mnuFileSave->Click();
             closer.stop();
             pf::setHost(std::make_unique<pf::ScriptedHost>());
             EXPECT_TRUE(cancelled) << "no save dialog came up";
         }},
    };
    for (bool gridScrolledAway : {true, false}) {
        SCOPED_TRACE(gridScrolledAway ? "grid and area scrolled away" : "the area scrolled away");
        // The user's own scrolling, of the grid and of the area, away from the cell.
        if (gridScrolledAway) {
            gridArea->horizontalScrollBar()->setValue(0);
            gridArea->verticalScrollBar()->setValue(0);
        } else {
            expectKeysShowTheCell(g, {Qt::Key_End}, 50, g.Cols() - 1);
            ASSERT_FALSE(currentCell(g).isEmpty());
        }
        area()->horizontalScrollBar()->setValue(0);
        area()->verticalScrollBar()->setValue(0);
        qvtest::settle();
        ASSERT_TRUE(currentCell(g).isEmpty() || !visibleWorkArea().contains(currentCell(g)));
        const std::vector<int> scrolled = positions();
        for (const Action& a : actions) {
            SCOPED_TRACE(a.what);
            a.act();
            qvtest::settle();
            EXPECT_EQ(positions(), scrolled);
            EXPECT_EQ(pf::focusedControl(), &g);
            EXPECT_EQ(g.Row(), 50);
        }
    }
    EXPECT_TRUE(pf::scriptedHost().transcript.empty()) << pf::scriptedHost().transcript.front();

    // A digit can change the cell: it is brought into view first.
    qvtest::typeAtFocus("7");
    EXPECT_EQ(g.Text(), "7");
    const QRect cell = currentCell(g);
    EXPECT_TRUE(!cell.isEmpty() && visibleWorkArea().contains(cell));
}

// The user's place is what the screen shows: a command that walks the keyboard away for a
// question or a check and puts it back leaves the work area where it stood, as well as
// the grid, also when its dialogs let the area follow the walk meanwhile. A forecast of
// 100 periods whose last is empty, on an 800x600 window, the grid scrolled by hand.
TEST_F(WorkAreaWindowTest, AQuestionAndTheCommandAfterItLeaveTheScreenAsItWas) {
    const struct Story {
        const char* what;
        std::function<void()> act;
    } stories[] = {
        {"Delete Time Periods, OK to the question, 10",
         [] {
             pf::scriptedHost().expectMessage(pf::vbOK);
             pf::scriptedHost().expectInput("10");
             frmMenu().mnudispeditsubs_Click(4);
         }},
        {"Save, OK to the question, Cancel in the Save dialog",
         [] {
             pf::scriptedHost().expectMessage(pf::vbOK);
             pf::scriptedHost().expectFileCancel();
             frmMenu().mnuFileSave_Click();
         }},
        {"Solve, OK to the question, Cancel in the method dialog",
         [] {
             pf::scriptedHost().expectMessage(pf::vbOK);
             pf::scriptedHost().expectModal("frmForecastingModels", [](pf::Form& f) {
                 qvtest::settle();
                 f.control("cmdCancel")->userClick();
             });
             frmMenu().mnuSolutionSolve->Click();
         }},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        qvtest::resetProgram();
        pf::setHost(std::make_unique<DialogsLetEventsRun>());
        pf::Grid& g = forecastAt54();
        const QPoint area = areaScrolled();
        const QRect cell = currentCell(g);
        ASSERT_TRUE(visibleWorkArea().contains(cell));

        story.act();
        pf::collectUnloaded();
        qvtest::settle();
        EXPECT_TRUE(pf::scriptedHost().allAnswersUsed());
        EXPECT_EQ(areaScrolled(), area);
        EXPECT_EQ(g.TopRow(), 46);
        EXPECT_EQ(g.Row(), 54);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(currentCell(g), cell) << "the cell moved on the screen";
        EXPECT_EQ(pf::focusedControl(), &g);
    }
}

// Paging through a solution by what the work area shows of it: from Home, Page Down to
// the end shows every line, each page starting at the last line of the one before, and
// Page Up back to the start does the same the other way; on a window that shows less of
// the listing than the listing itself shows. The lines in sight after each key are told
// when a check fails.
TEST_F(WorkAreaWindowTest, PagingASolutionShowsEveryLine) {
    for (QSize size : {QSize(800, 600), QSize(520, 420)}) {
        SCOPED_TRACE(str(QRect(QPoint(), size)));
        qvtest::resetProgram();
        openedSmall(1, "lp.LPM", qvtest::linearProgramFile(50, 100), size);
        frmMenu().mnuSolutionSolve->Click();
        pf::collectUnloaded();
        qvtest::settle();
        ASSERT_EQ(pf::frontChildWindow(), &frmSolution());
        pf::Grid& g = frmSolution().gridSolution;
        ASSERT_GT(g.Rows(), 150);
        auto press = [](Qt::Key k) {
            qvtest::pressKey(qvtest::keyTarget(), k);
            qvtest::settle();
        };
        std::string pages;
        auto sight = [&](const char* key) {
            const std::vector<int> lines = linesInSight(g);
            pages += std::string(key) + ": ";
            pages += lines.empty() ? "none" : std::to_string(lines.front()) + ".." + std::to_string(lines.back());
            pages += "; ";
            return lines;
        };
        for (Qt::Key away : {Qt::Key_PageDown, Qt::Key_PageUp}) {
            const bool down = away == Qt::Key_PageDown;
            SCOPED_TRACE(down ? "from Home, Page Down" : "from End, Page Up");
            pages.clear();
            press(down ? Qt::Key_Home : Qt::Key_End);
            std::vector<int> lines = sight(down ? "Home" : "End");
            ASSERT_FALSE(lines.empty());
            ASSERT_LT(lines.size(), static_cast<std::size_t>(g.Rows()));
            std::vector<bool> seen(static_cast<std::size_t>(g.Rows()));
            for (int pageNo = 0; pageNo < g.Rows(); ++pageNo) {
                for (int r : lines) seen[static_cast<std::size_t>(r)] = true;
                if ((down ? lines.back() : lines.front()) == (down ? g.Rows() - 1 : 0)) break;
                press(away);
                const std::vector<int> next = sight(down ? "PgDn" : "PgUp");
                ASSERT_FALSE(next.empty()) << pages;
                // The line the page ended at is the next page's first (last, going up); the
                // page at the listing's end takes as many lines before it as fill the sight.
                const bool atEnd = down ? next.back() == g.Rows() - 1 : next.front() == 0;
                if (!atEnd) {
                    ASSERT_EQ(down ? next.front() : next.back(), down ? lines.back() : lines.front()) << pages;
                } else if (down) {
                    ASSERT_LE(next.front(), lines.back()) << pages;
                } else {
                    ASSERT_GE(next.back(), lines.front()) << pages;
                }
                lines = next;
            }
            for (int r = 0; r < g.Rows(); ++r) EXPECT_TRUE(seen[static_cast<std::size_t>(r)]) << "line " << r << " never in sight: " << pages;
        }
    }
}

// In a field the user has scrolled the work area away from, only a key that may change it
// brings it back into view: a paste or a cut where it changed the text, F4 and Alt+Down
// where a drop-down opens; Esc, Insert, Ctrl+C, Ctrl+A, Ctrl+Insert, and a paste that
// leaves the text as it was, leave the area where the user put it.
TEST_F(WorkAreaWindowTest, AFieldComesIntoViewOnlyForAKeyThatMayChangeIt) {
    qvtest::mainWindowAlone(1);
    qvtest::activeOnScreen(frmMenu());
    main()->resize(520, 420);
    auto& w = pf::instance<FarFieldsWindow>();
    w.Show();
    qvtest::settle();
    auto inView = [&](const pf::Control& c) { return visibleWorkArea().contains(inMain(c.widget())); };
    auto scrolledAwayFrom = [&](pf::Control& c) {
        c.SetFocus();
        qvtest::settle();
        ASSERT_TRUE(inView(c)) << "the keyboard's field is brought into view";
        area()->horizontalScrollBar()->setValue(0);
        area()->verticalScrollBar()->setValue(0);
        qvtest::settle();
        ASSERT_FALSE(inView(c));
    };
    auto press = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        qvtest::pressOnFocused(k, mods);
        qvtest::settle();
    };

    w.box.Text("42");
    ASSERT_NO_FATAL_FAILURE(scrolledAwayFrom(w.box));
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } still[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier},        {"Insert", Qt::Key_Insert, Qt::NoModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},     {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier},
        {"Ctrl+V of the text there", Qt::Key_V, Qt::ControlModifier},
    };
    for (const auto& k : still) {
        SCOPED_TRACE(k.what);
        press(k.key, k.mods);
        EXPECT_EQ(areaScrolled(), QPoint(0, 0));
        EXPECT_EQ(w.box.Text(), "42");
        EXPECT_EQ(pf::focusedControl(), &w.box);
    }
    // Ctrl+A and Ctrl+C put "42" on the clipboard; the box's text selected, Ctrl+V left it
    // as it was. Another text pasted over it changes it, and the box comes into view.
    QGuiApplication::clipboard()->setText("7");
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box.Text(), "7");
    EXPECT_TRUE(inView(w.box)) << "a paste that changed the text";
    ASSERT_NO_FATAL_FAILURE(scrolledAwayFrom(w.box));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.box.Text(), "");
    EXPECT_TRUE(inView(w.box)) << "a cut that changed the text";

    // A drop-down opens its list on F4 and on Alt+Down: it is shown first.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        const Qt::Key key = mods == Qt::AltModifier ? Qt::Key_Down : Qt::Key_F4;
        SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Alt+Down");
        ASSERT_NO_FATAL_FAILURE(scrolledAwayFrom(w.combo));
        press(key, mods);
        EXPECT_TRUE(inView(w.combo));
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            qvtest::settle();
        }
    }
}

// The same with the program's own dialogs, answered by keys as a user answers them: Enter
// to the question, the count typed and Enter, Esc in the Save dialog.
TEST_F(WorkAreaWindowTest, TheRealDialogsLeaveTheScreenAsItWas) {
    for (int item : {4, -1}) {
        SCOPED_TRACE(item == 4 ? "Delete Time Periods" : "Save");
        qvtest::resetProgram();
        pf::Grid& g = forecastAt54();
        const QPoint area = areaScrolled();
        const QRect cell = currentCell(g);

        pf::setHost(pf::makeQtHost());
        std::vector<std::string> answered;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || !d->isVisible()) return;
            if (qobject_cast<QMessageBox*>(d)) {
                QTest::keyClick(d, Qt::Key_Return);
                answered.push_back("question");
            } else if (auto* input = qobject_cast<QInputDialog*>(d)) {
                auto* edit = input->findChild<QLineEdit*>();
                if (!edit) return;
                QTest::keyClicks(edit, "10");
                QTest::keyClick(edit, Qt::Key_Return);
                answered.push_back("count");
            } else if (qobject_cast<QFileDialog*>(d)) {
                QTest::keyClick(d, Qt::Key_Escape);
                answered.push_back("file");
            }
        });
        answer.start(20);
        if (item == 4) frmMenu().mnudispeditsubs_Click(4);
        else frmMenu().mnuFileSave_Click();
        answer.stop();
        pf::setHost(std::make_unique<pf::ScriptedHost>());
        pf::collectUnloaded();
        qvtest::settle();
        EXPECT_EQ(answered, (std::vector<std::string>{"question", item == 4 ? "count" : "file"}));
        EXPECT_EQ(areaScrolled(), area);
        EXPECT_EQ(g.TopRow(), 46);
        EXPECT_EQ(g.Row(), 54);
        EXPECT_EQ(currentCell(g), cell);
        if (item == 4) {
            EXPECT_EQ(g.TextMatrix(54, 1), "640");
        }
    }
}

// A click that leaves a typed entry checks it and puts the user's place back: the place
// is the clicked cell, which the area has yet to show, so the area brings it into view
// as after any click.
TEST_F(WorkAreaWindowTest, AClickThatChecksTheEntryLeftShowsTheClickedCell) {
    openedSmall(2, "big.TRN", qvtest::transportationFile(30, 30), QSize(560, 400));
    pf::Grid& g = frmProblem().gridDisplayEdit;
    qvtest::clickCell(g, 1, 1);
    qvtest::typeAtFocus("5");
    ASSERT_EQ(g.Text(), "5");
    // A cell the grid shows that stands partly beyond the area's lower edge.
    const QRect sight = visibleWorkArea();
    int row = -1;
    for (int r = 2; r < g.Rows() && row < 0; ++r) {
        const QRect c(qvtest::viewportOf(g)->mapTo(main(), pf::shownCellRect(g, r, 1).topLeft()),
                      pf::shownCellRect(g, r, 1).size());
        if (!c.isEmpty() && c.top() < sight.bottom() && c.bottom() > sight.bottom()) row = r;
    }
    ASSERT_GT(row, 0) << "no cell stands across the area's edge";
    const QPoint before = areaScrolled();
    qvtest::clickCell(g, row, 1);
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.TextMatrix(1, 1), "5");
    EXPECT_NE(areaScrolled(), before);
    EXPECT_TRUE(visibleWorkArea().contains(currentCell(g))) << str(currentCell(g)) << " in " << str(visibleWorkArea());
}

}  // namespace
