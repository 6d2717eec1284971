// A key that can change a list's picks or its keyboard's entry finds that entry in view:
// however the user scrolled the list away from it (the wheel, the scroll bar), the list
// brings it into view before the key acts, so Space never picks or drops an entry the
// user cannot see. Alt's keys, a lone Shift or Ctrl and the window's keys leave the list
// where the user put it. Real key and mouse events, sent where a user's arrive.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "platform/ui/Controls.h"
#include "tests/ui_keys.h"
#include "tests/ui_mouse.h"

namespace {

class PickListsForm : public pf::Form {
public:
    PickListsForm() : pf::Form("frmPickLists", pf::FormKind::Dialog) {
        Move(0, 0, 6000, 4000);
        first.Move(120, 120, 1200, 400);
        for (pf::ListBox* l : {&one, &several}) {
            for (int i = 1; i <= 30; ++i) l->AddItem("Entry " + std::to_string(i));
            l->Click = [this] { ++clicks; };
        }
        one.Move(120, 700, 2400, 2000);
        several.Move(3000, 700, 2400, 2000);
        first.TabIndex = 0;
        several.TabIndex = 1;
        one.TabIndex = 2;
    }
    pf::CommandButton first{this, "first"};
    pf::ListBox one{this, "one"};
    pf::ListBox several{this, "several", -1, nullptr, 1};
    int clicks = 0;
};

class ListKeyShowsEntry : public qvtest::OwnFormTest<PickListsForm> {};

int keyboardEntry(pf::ListBox& list) { return qvtest::listWidget(list)->currentRow(); }

// The keyboard reaches the multi-pick list (Tab into it, or the keyboard there before
// the user scrolls), the user scrolls its entry away by the wheel or the scroll bar,
// then Space: the entry is drawn in view and picked, with one Click.
TEST_F(ListKeyShowsEntry, SpaceInAScrolledMultiPickListPicksAnEntryInView) {
    struct Road {
        const char* how;
        bool tabAfterScrolling;
        bool byWheel;
    } roads[] = {
        {"keyboard in the list, then the wheel", false, true},
        {"keyboard in the list, then the scroll bar", false, false},
        {"the wheel, then Tab into the list", true, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.how);
        PickListsForm& f = shown();
        pf::ListBox& list = f.several;
        f.first.SetFocus();
        qvtest::settle();
        if (!road.tabAfterScrolling) qvtest::pressOnFocused(Qt::Key_Tab);
        if (road.byWheel) qvtest::wheelOver(list, 3);
        else qvtest::dragScrollBar(list, qvtest::scrollBarOf(list)->height() / 2);
        if (road.tabAfterScrolling) qvtest::pressOnFocused(Qt::Key_Tab);
        ASSERT_EQ(pf::focusedControl(), &list);
        const int entry = keyboardEntry(list);
        ASSERT_GE(entry, 0);
        ASSERT_FALSE(qvtest::entryInView(list, entry)) << "the road left the keyboard's entry in view";
        f.clicks = 0;
        qvtest::pressOnFocused(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_TRUE(qvtest::entryInView(list, entry)) << "Space changed an entry out of view";
        EXPECT_TRUE(list.Selected(entry));
        EXPECT_TRUE(qvtest::listWidget(list)->item(entry)->isSelected()) << "not drawn picked";
        EXPECT_EQ(list.SelCount(), 1);
        EXPECT_EQ(list.ListIndex(), entry);
        EXPECT_EQ(f.clicks, 1);
    }
}

// Every key, in a multi-pick list and in a single-pick list with a pick, after the wheel
// took the keyboard's entry out of view: a key that can change the pick or the entry
// shows the entry it changes; Alt's keys, a lone modifier, a lock key, Pause, a function
// key and Tab leave the list as
// the user scrolled it and change nothing.
TEST_F(ListKeyShowsEntry, OnlyAKeyThatCanChangeTheListScrollsIt) {
    const qvtest::ShowingKey keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", true},
        {"Down", Qt::Key_Down, Qt::NoModifier, "", true},
        {"Up", Qt::Key_Up, Qt::NoModifier, "", true},
        {"a letter", Qt::Key_E, Qt::NoModifier, "e", true},
        {"Alt alone", Qt::Key_Alt, Qt::AltModifier, "", false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", false},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", false},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, "", false},
        {"Shift+Alt+Space", Qt::Key_Space, Qt::ShiftModifier | Qt::AltModifier, " ", false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", false},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, "", false},
        {"Pause", Qt::Key_Pause, Qt::NoModifier, "", false},
        {"F5", Qt::Key_F5, Qt::NoModifier, "", false},
    };
    for (bool multi : {true, false}) {
        for (const qvtest::ShowingKey& k : keys) {
            SCOPED_TRACE(std::string(k.what) + (multi ? ", several picks" : ", one pick"));
            PickListsForm& f = shown();
            pf::ListBox& list = multi ? f.several : f.one;
            list.SetFocus();
            qvtest::settle();
            if (!multi) list.ListIndex(4);  // the pick is the keyboard's entry
            qvtest::settle();
            qvtest::wheelOver(list, 4);
            const int scrolled = qvtest::scrollBarOf(list)->value();
            const int before = keyboardEntry(list);
            ASSERT_GE(before, 0);
            ASSERT_FALSE(qvtest::entryInView(list, before));
            f.clicks = 0;
            qvtest::pressOnFocused(k.key, k.mods, k.text);
            if (k.shows) {
                EXPECT_TRUE(qvtest::entryInView(list, keyboardEntry(list)));
                if (!multi) {
                    EXPECT_TRUE(qvtest::entryInView(list, list.ListIndex())) << "the pick is out of view";
                }
            } else {
                EXPECT_EQ(qvtest::scrollBarOf(list)->value(), scrolled) << "the list moved";
                EXPECT_EQ(keyboardEntry(list), before);
                EXPECT_EQ(f.clicks, 0);
                EXPECT_EQ(list.SelCount(), multi ? 0 : 1);
            }
        }
    }
}

}  // namespace
