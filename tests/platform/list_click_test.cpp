// Lists longer than they are tall, clicked with the mouse after the user scrolled them:
// the click picks the entry drawn under the mouse and the list stays where the user put
// it, whichever entry the keyboard was on; the program's own choice of an entry shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "platform/ui/Controls.h"
#include "tests/ui_mouse.h"

namespace {

class LongListForm : public pf::Form {
public:
    LongListForm() : pf::Form("frmLongLists", pf::FormKind::Dialog) {
        Move(0, 0, 6000, 4000);
        for (pf::ListBox* l : {&one, &several}) {
            for (int i = 1; i <= 20; ++i) l->AddItem("Entry " + std::to_string(i));
            l->Click = [this] { ++clicks; };
        }
        // Eight and a half entries tall: the ninth is drawn in part.
        QListWidget* shown = qvtest::listWidget(one);
        const int row = shown->sizeHintForRow(0);
        const int height = pf::pixelsToTwips(row * 17 / 2 + 2 * shown->frameWidth());
        one.Move(120, 120, 2400, height);
        several.Move(3000, 120, 2400, height);
    }
    pf::ListBox one{this, "one"};
    pf::ListBox several{this, "several", -1, nullptr, 1};
    int clicks = 0;
};

class ListClickTest : public qvtest::OwnFormTest<LongListForm> {};

// Every road that scrolls a list, in a single-pick and a multi-pick list: two clicks,
// each picking the entry under the mouse with one Click, the list unmoved.
TEST_F(ListClickTest, AClickPicksTheEntryUnderTheMouseAndTheListStays) {
    for (const qvtest::ListScroll& road : qvtest::listScrolls()) {
        for (bool multi : {false, true}) {
            SCOPED_TRACE(std::string(road.how) + (multi ? ", several picks" : ", one pick"));
            LongListForm& f = shown();
            pf::ListBox& list = multi ? f.several : f.one;
            const int before = f.clicks;
            const auto [first, second] = qvtest::clickTwiceInView(list, road);
            EXPECT_NE(first, second);
            EXPECT_EQ(list.SelCount(), multi ? 2 : 1);
            // The keys road picks the last entry of a single-pick list: one Click more.
            const int byKeys = !multi && std::string(road.how).rfind("keys", 0) == 0 ? 1 : 0;
            EXPECT_EQ(f.clicks - before, 2 + byKeys);
        }
    }
}

// The entry drawn in part at the foot of the list is picked where it is: the list does
// not scroll it into view under the mouse, which would put the next entry there.
TEST_F(ListClickTest, AnEntryDrawnInPartIsPickedWhereItIs) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "several picks" : "one pick");
        LongListForm& f = shown();
        pf::ListBox& list = multi ? f.several : f.one;
        QListWidget* l = qvtest::listWidget(list);
        qvtest::wheelOver(list, 1);
        const int scrolled = qvtest::scrollBarOf(list)->value();
        ASSERT_GT(scrolled, 0);
        const int foot = qvtest::topRow(list) + 8;
        const QRect drawn = l->visualItemRect(l->item(foot));
        ASSERT_TRUE(l->viewport()->rect().intersects(drawn));
        ASSERT_FALSE(qvtest::entryInView(list, foot)) << "the ninth entry in view is drawn whole";
        const QPoint at(drawn.center().x(), (drawn.top() + l->viewport()->height()) / 2);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        qvtest::settle();
        EXPECT_TRUE(list.Selected(foot));
        EXPECT_EQ(list.ListIndex(), foot);
        EXPECT_EQ(qvtest::scrollBarOf(list)->value(), scrolled);
        EXPECT_EQ(l->indexAt(at).row(), foot);
    }
}

// The mouse pressed on one entry of a multi-pick list and released on another, over the
// one between: only the entry it ends on changes, with one Click, as a click on it would;
// the screen shows what the list holds.
TEST_F(ListClickTest, ADragInAMultiPickListChangesOnlyTheEntryItEndsOn) {
    LongListForm& f = shown();
    f.several.Selected(3, true);
    f.clicks = 0;
    QListWidget* l = qvtest::listWidget(f.several);
    QWidget* v = l->viewport();
    struct Case {
        int to;
        bool picked;  // the entry ended on afterwards
    } cases[] = {{3, false}, {3, true}};
    for (const Case& c : cases) {
        const QPoint from = qvtest::entryCentre(f.several, 1), to = qvtest::entryCentre(f.several, c.to);
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        for (const QPoint& at : {qvtest::entryCentre(f.several, 2), to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), v->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(v, &move);
        }
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
        qvtest::settle();
        EXPECT_EQ(f.several.Selected(c.to), c.picked);
        EXPECT_EQ(f.several.SelCount(), c.picked ? 1 : 0);
        EXPECT_EQ(f.several.ListIndex(), c.to);
        for (int i = 0; i < l->count(); ++i) EXPECT_EQ(l->item(i)->isSelected(), f.several.Selected(i)) << i;
    }
    EXPECT_EQ(f.clicks, 2);
}

// The program choosing an entry out of view shows it, as a key does.
TEST_F(ListClickTest, TheProgramsChoiceIsShown) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "several picks" : "one pick");
        LongListForm& f = shown();
        pf::ListBox& list = multi ? f.several : f.one;
        ASSERT_FALSE(qvtest::entryInView(list, 17));
        list.ListIndex(17);
        qvtest::settle();
        EXPECT_TRUE(qvtest::entryInView(list, 17));
        EXPECT_EQ(qvtest::listWidget(list)->currentRow(), 17);
    }
}

}  // namespace
