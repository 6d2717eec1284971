#pragma once
// Mouse clicks and keys where a user's arrive: a click on a grid cell, a list's entry or
// a control's widget through Qt's event path, keys to the widget that has Qt's focus.
// Qt delivers a grid's and a list's mouse events to their viewports.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "tests/ui_keys.h"

namespace qvtest {

// Lets the events the last action posted run.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// A window shown and active, as the window system leaves it when the user turns to it.
inline void activeOnScreen(pf::Form& f) {
    f.Show();
    f.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
    settle();
}

// A test of a form of its own: none loaded before or after, the form shown afresh, active.
template <class F>
class OwnFormTest : public ::testing::Test {
protected:
    void SetUp() override { pf::unloadAll(); }
    void TearDown() override {
        pf::unloadAll();
        pf::collectUnloaded();
    }
    static F& shown() {
        pf::unloadAll();
        pf::collectUnloaded();
        F& f = pf::instance<F>();
        activeOnScreen(f);
        return f;
    }
};

inline QWidget* viewportOf(const pf::Grid& g) { return qobject_cast<QAbstractScrollArea*>(g.widget())->viewport(); }

inline void clickCell(pf::Grid& g, int r, int c) {
    int x = 0, y = 0;
    ASSERT_TRUE(g.cellCentre(r, c, x, y)) << g.qualifiedName() << " (" << r << "," << c << ") not in view";
    QTest::mouseClick(viewportOf(g), Qt::LeftButton, {}, QPoint(x, y));
    settle();
}

inline void clickControl(pf::Control& c) {
    QTest::mouseClick(c.widget(), Qt::LeftButton, {}, c.widget()->rect().center());
    settle();
}

// Where the keyboard sends a key: the open menu, else the widget with Qt's focus, else
// the active window.
inline QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return QApplication::activeWindow();
}

// Alt held with a letter, as the keyboard sends it: Alt down, the letter with Alt, Alt up.
inline void altWith(Qt::Key letter) {
    QTest::keyPress(keyTarget(), Qt::Key_Alt);
    QTest::keyClick(keyTarget(), letter, Qt::AltModifier);
    QTest::keyRelease(keyTarget(), Qt::Key_Alt, Qt::AltModifier);
    settle();
}

// Typed as the keyboard types, where keyTarget() says.
inline void typeAtFocus(const std::string& text) {
    for (char ch : text) {
        QWidget* w = keyTarget();
        ASSERT_NE(w, nullptr) << "no window takes the keyboard";
        pressKey(w, QChar(ch).toUpper().unicode(), Qt::NoModifier, QString(QChar(ch)));
    }
    settle();
}

inline QListWidget* listWidget(pf::ListBox& list) { return static_cast<QListWidget*>(list.widget()); }

// The row drawn at the top of the list.
inline int topRow(pf::ListBox& list) { return listWidget(list)->indexAt(QPoint(0, 0)).row(); }

// The centre of an entry in view; the test fails when the entry is scrolled away.
inline QPoint entryCentre(pf::ListBox& list, int row) {
    QListWidget* l = listWidget(list);
    const QPoint at = l->visualItemRect(l->item(row)).center();
    EXPECT_TRUE(l->viewport()->rect().contains(at)) << list.Name() << " entry " << row << " is out of view";
    return at;
}

inline void clickEntry(pf::ListBox& list, int row) {
    const QPoint at = entryCentre(list, row);
    QTest::mouseClick(listWidget(list)->viewport(), Qt::LeftButton, {}, at);
}

// As a window system sends a double click: press, release, press, double-click, release.
inline void doubleClickEntry(pf::ListBox& list, int row) {
    const QPoint at = entryCentre(list, row);
    QPointer<QWidget> viewport = listWidget(list)->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    if (viewport) QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

inline QScrollBar* scrollBarOf(pf::ListBox& list) { return listWidget(list)->verticalScrollBar(); }

// Whether the entry is drawn whole inside the list.
inline bool entryInView(pf::ListBox& list, int row) {
    QListWidget* l = listWidget(list);
    return row >= 0 && row < l->count() && l->viewport()->rect().contains(l->visualItemRect(l->item(row)));
}

// The wheel turned over the list, `notches` towards its end (back when negative), as a
// mouse sends it.
inline void wheelOver(pf::ListBox& list, int notches) {
    QWidget* v = listWidget(list)->viewport();
    const QPointF at = v->rect().center();
    QWheelEvent e(at, v->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
    settle();
}

// The list's scroll bar handle taken with the mouse and dragged `dy` pixels.
inline void dragScrollBar(pf::ListBox& list, int dy) {
    QScrollBar* bar = scrollBarOf(list);
    ASSERT_TRUE(bar->isVisible()) << list.Name() << " shows no scroll bar";
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    const QPoint from = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, bar).center();
    const QPoint to = from + QPoint(0, dy);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    settle();
}

// Clicks the entry drawn `k` rows below the top of the list's view; tells the entry and
// the point clicked.
inline int clickRowInView(pf::ListBox& list, int k, QPoint& at) {
    QListWidget* l = listWidget(list);
    const int row = topRow(list) + k;
    EXPECT_TRUE(entryInView(list, row)) << list.Name() << ": no entry drawn whole at row " << k << " of the view";
    at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    settle();
    return row;
}

// How the user brings other entries of a list into view than the keyboard's.
struct ListScroll {
    const char* how;
    std::function<void(pf::ListBox&)> scroll;
};

// The wheel and the scroll bar from the top of the list; keys that take the keyboard's
// entry to the end (End picks the last entry of a single-pick list), then the wheel back.
inline const std::vector<ListScroll>& listScrolls() {
    static const std::vector<ListScroll> roads = {
        {"wheel", [](pf::ListBox& l) { wheelOver(l, 1); }},
        {"scroll-bar drag", [](pf::ListBox& l) { dragScrollBar(l, scrollBarOf(l)->height() / 3); }},
        {"keys, then the wheel",
         [](pf::ListBox& l) {
             l.SetFocus();
             settle();
             pressOnFocused(Qt::Key_End);
             wheelOver(l, -1);
         }},
    };
    return roads;
}

// A list scrolled by `road`, then clicked on the seventh and then on the fourth row in
// view: each click picks the entry drawn under the mouse and leaves the list where it
// is; a multi-pick list keeps the first pick. Tells the two entries clicked.
inline std::pair<int, int> clickTwiceInView(pf::ListBox& list, const ListScroll& road) {
    QListWidget* l = listWidget(list);
    QScrollBar* bar = scrollBarOf(list);
    settle();  // the list laid out, as the user sees it
    road.scroll(list);
    EXPECT_GT(bar->value(), 0) << road.how << " did not scroll " << list.Name();
    EXPECT_FALSE(entryInView(list, l->currentRow())) << "the keyboard's entry is in view: the road shows nothing";
    const int scrolled = bar->value();
    int clicked[2] = {-1, -1};
    const int rowInView[2] = {6, 3};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "first click" : "second click");
        QPoint at;
        const int row = clickRowInView(list, rowInView[k], at);
        clicked[k] = row;
        EXPECT_EQ(bar->value(), scrolled) << "the list moved";
        EXPECT_TRUE(l->visualItemRect(l->item(row)).contains(at)) << "the entry clicked is no longer under the mouse";
        EXPECT_TRUE(list.Selected(row));
        EXPECT_TRUE(l->item(row)->isSelected()) << "not drawn picked";
        EXPECT_EQ(list.ListIndex(), row);
    }
    const bool firstKept = list.MultiSelect() != 0;
    EXPECT_EQ(list.Selected(clicked[0]), firstKept);
    EXPECT_EQ(l->item(clicked[0])->isSelected(), firstKept);
    return {clicked[0], clicked[1]};
}

inline QMenuBar* menuBarOf(pf::Form& main) { return static_cast<QMainWindow*>(main.window())->menuBar(); }

// Opens a top menu with a click on its title in the main window's menu bar. The menu is
// on screen, its events delivered, before anything else happens, as a user sees it before
// choosing from it: the offscreen platform makes a popup its focus window through a queued
// event, and one delivered after the menu has closed would leave the closed menu the
// active window, with the keys going to it, as no window system does.
inline void openMenuWithMouse(pf::Form& main, pf::MenuItem& menu) {
    QMenuBar* bar = menuBarOf(main);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.qmenu()->menuAction()).center());
    ASSERT_TRUE(menu.qmenu()->isVisible()) << menu.Caption();
    settle();
}

// Clicks an item of the open menu `m`, which closes.
inline void clickMenuItem(QMenu* m, pf::MenuItem& item) {
    QAction* action = nullptr;
    for (QAction* a : m->actions())
        if (a->text().toStdString() == item.Caption()) action = a;
    ASSERT_NE(action, nullptr) << item.Caption();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(action).center());
    settle();
    EXPECT_FALSE(m->isVisible());
}

// Chooses an item with the mouse: its menu opened from the menu bar, the item clicked.
inline void chooseWithMouse(pf::Form& main, pf::MenuItem& menu, pf::MenuItem& item) {
    openMenuWithMouse(main, menu);
    clickMenuItem(menu.qmenu(), item);
}

// Chooses an item of a submenu with the mouse: the menu opened from the menu bar, the
// submenu opened by resting the mouse on its title, the item clicked.
inline void chooseInSubmenuWithMouse(pf::Form& main, pf::MenuItem& menu, pf::MenuItem& submenu, pf::MenuItem& item) {
    openMenuWithMouse(main, menu);
    QMenu* m = menu.qmenu();
    QMenu* sub = submenu.qmenu();
    QTest::mouseMove(m, m->actionGeometry(sub->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); })) << submenu.Caption();
    clickMenuItem(sub, item);
}

}  // namespace qvtest
