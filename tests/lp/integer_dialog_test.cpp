// The integer-variable dialog's two lists, shown and driven by real keys and clicks:
// each list opens at its top, the keyboard coming to its first variable, whatever choice
// it restores and whichever option the keys pick; the keyboard's current entry stays
// where the user left it, and a variable is never picked in both lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "lp/core/IntegerSection.h"
#include "lp/frmIP.h"
#include "lp/core/TextModel.h"
#include "platform/ui/ScriptedHost.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmSolution.h"
#include "tests/lp/lp_test_support.h"
#include "tests/ui_keys.h"
#include "tests/ui_mouse.h"
#include "tests/ui_test_support.h"

namespace {

using qvtest::pressOnFocused;

pf::ScriptedHost& h() { return pf::scriptedHost(); }

// The answer of a previous Solve's dialog: its option and, for Multiple, the variables
// picked in each list by number.
struct Previous {
    const char* what;
    bool solved;
    QVLP::IntegerChoice choice;
    std::vector<int> binary, general;
};
std::vector<bool> listPicks(int n, const std::vector<int>& variables) {
    std::vector<bool> flags(static_cast<std::size_t>(n), false);
    for (int j : variables) flags[static_cast<std::size_t>(j - 1)] = true;
    return flags;
}

// n variables X1..Xn in one constraint, with the answer a previous Solve left.
void problem(int n, const Previous& previous) {
    auto& lp = qv::S().lp;
    QVLP::InitLPArrays();
    lp.intConstraintCount = 1;
    lp.intVariableCount = n;
    for (int i = 1; i <= n; ++i) lp.strVariableNames(i) = "X" + std::to_string(i);
    if (previous.solved)
        QVLP::WriteIntegerSection(lp, previous.choice, listPicks(n, previous.binary), listPicks(n, previous.general));
}

// The dialog opened over `problem`, acted out by `actions`, closed by Cancel.
void inDialog(const std::function<void(FrmIP&)>& actions) {
    h().expectModal("frmIP", [&](pf::Form& f) {
        auto& d = static_cast<FrmIP&>(f);
        qvtest::onScreen(d);
        actions(d);
        if (d.Visible()) d.cmdCancel.userClick();
    });
    frmIP().Show(pf::vbModal);
    pf::collectUnloaded();
}

std::string picks(pf::ListBox& l) {
    std::string s;
    for (int i = 0; i < l.ListCount(); ++i) s += l.Selected(i) ? '1' : '0';
    return s;
}

// Where the keyboard is in a list and what the list shows at its top.
struct Place {
    int index, row, top;
    bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Place& p) {
    return o << "ListIndex " << p.index << ", current row " << p.row << ", top row " << p.top;
}
Place place(pf::ListBox& l) {
    QApplication::processEvents();
    return {l.ListIndex(), qvtest::listWidget(l)->currentRow(), qvtest::topRow(l)};
}

// Up or Down on the focused option until `target` is chosen, as a user picks an option.
void pickWithKeys(pf::OptionButton& target) {
    for (int i = 0; i < 3 && !target.Value(); ++i) pressOnFocused(Qt::Key_Down);
    ASSERT_TRUE(target.Value());
    ASSERT_EQ(pf::focusedControl(), &target);
}

// Each option's lists: every variable binary, every variable general, none.
struct Expected {
    std::string binary, general;
};
Expected forOption(FrmIP& d, pf::OptionButton& o, int n) {
    const std::string all(static_cast<std::size_t>(n), '1'), none(static_cast<std::size_t>(n), '0');
    if (&o == &d.optbinary) return {all, none};
    if (&o == &d.optgeneral) return {none, all};
    return {none, none};
}

class IntegerDialogTest : public qvtest::ProgramTest {};

using QVLP::IntegerChoice;
// Multiple: X2 binary and X3 general; the others in neither list.
const Previous kRestored[] = {
    {"no earlier choice", false, IntegerChoice::AllGeneral, {}, {}},
    {"all binary", true, IntegerChoice::AllBinary, {}, {}},
    {"all general", true, IntegerChoice::AllGeneral, {}, {}},
    {"multiple", true, IntegerChoice::Multiple, {2}, {3}},
};

TEST_F(IntegerDialogTest, ListsOpenAtTheirFirstVariableWhateverTheKeysPick) {
    for (int n : {3, 30}) {
        for (const Previous& r : kRestored) {
            SCOPED_TRACE(std::to_string(n) + " variables, " + r.what);
            problem(n, r);
            inDialog([&](FrmIP& d) {
                // At the top, no keyboard entry until the keyboard comes to the list.
                const Place top{-1, -1, 0}, first{0, 0, 0};
                if (n == 30) {
                    for (pf::ListBox* l : {&d.lstBinary, &d.lstGeneral})
                        ASSERT_GT(qvtest::listWidget(*l)->verticalScrollBar()->maximum(), 0) << "nothing to scroll";
                }
                EXPECT_EQ(place(d.lstBinary), top) << "on opening";
                EXPECT_EQ(place(d.lstGeneral), top) << "on opening";
                if (r.choice == IntegerChoice::Multiple) {
                    EXPECT_TRUE(d.optMultiple.Value());
                    std::string binary(static_cast<std::size_t>(n), '0'), general = binary;
                    binary[1] = general[2] = '1';
                    EXPECT_EQ(picks(d.lstBinary), binary);
                    EXPECT_EQ(picks(d.lstGeneral), general);
                }
                for (pf::OptionButton* o : {&d.optbinary, &d.optMultiple, &d.optgeneral}) {
                    SCOPED_TRACE(o->Name());
                    pickWithKeys(*o);
                    EXPECT_EQ(place(d.lstBinary), top);
                    EXPECT_EQ(place(d.lstGeneral), top);
                    const Expected e = forOption(d, *o, n);
                    EXPECT_EQ(picks(d.lstBinary), e.binary);
                    EXPECT_EQ(picks(d.lstGeneral), e.general);
                }
                // Tab takes the keyboard to each list's first variable.
                for (pf::ListBox* l : {&d.lstBinary, &d.lstGeneral}) {
                    pressOnFocused(Qt::Key_Tab);
                    ASSERT_EQ(pf::focusedControl(), l);
                    EXPECT_EQ(place(*l), first) << l->Name();
                }
            });
        }
    }
}

// The user's current entries stay where the keys left them while an option rewrites both
// lists, and the lists' Click handlers, which read those entries, still keep each
// variable out of one list.
TEST_F(IntegerDialogTest, AnOptionKeepsTheUsersCurrentEntries) {
    // Mixed, with the entries the user moves to picked: X5 binary, X2 general.
    const Previous restored[] = {kRestored[0], kRestored[1], kRestored[2],
                                 {"multiple", true, IntegerChoice::Multiple, {5, 9}, {2, 7}}};
    for (const Previous& r : restored) {
        SCOPED_TRACE(r.what);
        problem(30, r);
        inDialog([&](FrmIP& d) {
            pressOnFocused(Qt::Key_Tab);
            ASSERT_EQ(pf::focusedControl(), &d.lstBinary);
            for (int i = 0; i < 4; ++i) pressOnFocused(Qt::Key_Down);  // X5
            pressOnFocused(Qt::Key_Tab);
            ASSERT_EQ(pf::focusedControl(), &d.lstGeneral);
            pressOnFocused(Qt::Key_Down);  // X2
            const std::string before = picks(d.lstBinary) + "/" + picks(d.lstGeneral);
            pressOnFocused(Qt::Key_Backtab, Qt::ShiftModifier);
            pressOnFocused(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(dynamic_cast<pf::OptionButton*>(pf::focusedControl()));
            EXPECT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), before) << "moving picked nothing";
            for (pf::OptionButton* o : {&d.optMultiple, &d.optbinary, &d.optgeneral, &d.optMultiple}) {
                SCOPED_TRACE(o->Name());
                if (o->Value()) continue;  // restored: nothing to pick
                pickWithKeys(*o);
                EXPECT_EQ(d.lstBinary.ListIndex(), 4);
                EXPECT_EQ(qvtest::listWidget(d.lstBinary)->currentRow(), 4);
                EXPECT_EQ(d.lstGeneral.ListIndex(), 1);
                EXPECT_EQ(qvtest::listWidget(d.lstGeneral)->currentRow(), 1);
                const Expected e = forOption(d, *o, 30);
                EXPECT_EQ(picks(d.lstBinary), e.binary);
                EXPECT_EQ(picks(d.lstGeneral), e.general);
            }
        });
    }
}

// A variable picked in one list, by the mouse or by Space, leaves the other list; the
// pick makes the entry the current one.
TEST_F(IntegerDialogTest, APickByMouseOrSpaceRemovesTheVariableFromTheOtherList) {
    problem(3, {"multiple", true, IntegerChoice::Multiple, {1}, {2, 3}});
    inDialog([&](FrmIP& d) {
        ASSERT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), "100/011");
        qvtest::clickEntry(d.lstBinary, 1);  // X2 made binary
        EXPECT_EQ(pf::focusedControl(), &d.lstBinary);
        EXPECT_EQ(d.lstBinary.ListIndex(), 1);
        EXPECT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), "110/001");
        pressOnFocused(Qt::Key_Tab);
        ASSERT_EQ(pf::focusedControl(), &d.lstGeneral);
        pressOnFocused(Qt::Key_Space, Qt::NoModifier, " ");  // X1 made general
        EXPECT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), "010/101");
        qvtest::clickEntry(d.lstBinary, 2);  // X3 made binary
        EXPECT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), "011/100");
        qvtest::clickEntry(d.lstBinary, 2);  // and dropped again: the other list keeps it out
        EXPECT_EQ(picks(d.lstBinary) + "/" + picks(d.lstGeneral), "010/100");
        // What the lists show agrees with what they hold.
        for (pf::ListBox* l : {&d.lstBinary, &d.lstGeneral})
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(qvtest::listWidget(*l)->item(i)->isSelected(), l->Selected(i)) << l->Name() << " " << i;
    });
}

// Either list of 30 variables scrolled by the user, then clicked twice: each click picks
// the variable drawn under the mouse and takes it out of the other list, where all were
// picked; the list does not move.
TEST_F(IntegerDialogTest, AClickInAScrolledListPicksTheVariableUnderTheMouse) {
    for (const qvtest::ListScroll& road : qvtest::listScrolls()) {
        for (bool binary : {true, false}) {
            SCOPED_TRACE(std::string(road.how) + (binary ? ", binary list" : ", general list"));
            problem(30, {"all of one kind", true, binary ? IntegerChoice::AllGeneral : IntegerChoice::AllBinary, {}, {}});
            inDialog([&](FrmIP& d) {
                pf::ListBox& list = binary ? d.lstBinary : d.lstGeneral;
                pf::ListBox& other = binary ? d.lstGeneral : d.lstBinary;
                const auto [first, second] = qvtest::clickTwiceInView(list, road);
                std::string picked(30, '0'), left(30, '1');
                for (int i : {first, second}) {
                    picked[static_cast<std::size_t>(i)] = '1';
                    left[static_cast<std::size_t>(i)] = '0';
                }
                EXPECT_EQ(picks(list), picked);
                EXPECT_EQ(picks(other), left);
            });
        }
    }
}

// max 3X1 + 2X2 + X3 subject to X1 + X2 + X3 <= 2.5: Multiple, Tab, Space makes the first
// variable binary, the one the user sees marked.
TEST_F(IntegerDialogTest, SpaceInTheFreshBinaryListPicksTheFirstVariable) {
    FrmLPproblem& w = qvtest::newLPLaidOut(4, 1, 3);
    const std::vector<std::string> objective = {"3", "2", "1"}, constraint = {"1", "1", "1", "<", "2.5"};
    for (std::size_t c = 0; c < objective.size(); ++c) w.Grid[0]->TextMatrix(1, static_cast<int>(c) + 1, objective[c]);
    for (std::size_t c = 0; c < constraint.size(); ++c) w.Grid[1]->TextMatrix(1, static_cast<int>(c) + 1, constraint[c]);
    h().transcript.clear();
    std::string binary;
    h().expectModal("frmIP", [&](pf::Form& f) {
        auto& d = static_cast<FrmIP&>(f);
        qvtest::onScreen(d);
        ASSERT_EQ(pf::focusedControl(), &d.optgeneral);
        pressOnFocused(Qt::Key_Down);
        ASSERT_TRUE(d.optMultiple.Value());
        pressOnFocused(Qt::Key_Tab);
        pressOnFocused(Qt::Key_Space, Qt::NoModifier, " ");
        binary = picks(d.lstBinary);
        pressOnFocused(Qt::Key_Return, Qt::NoModifier, "\r");
    });
    frmMenu().mnuSolutionSolve_Click();
    EXPECT_EQ(binary, "100");
    std::string value;
    for (const std::string& line : frmSolution().lines())
        if (line.find("Objective Function Value") != std::string::npos) value = line;
    EXPECT_EQ(value, "Objective Function Value =           6.000");
}

// With QV_SCREENSHOT_DIR set: the dialog with 30 variables as the screen shows it.
TEST_F(IntegerDialogTest, ScreenshotOfThirtyVariables) {
    const char* dir = std::getenv("QV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
    problem(30, {"multiple", true, IntegerChoice::Multiple, {2, 29}, {3, 30}});
    inDialog([&](FrmIP& d) {
        QWidget* win = d.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        const auto shoot = [&](const char* name) {
            QTest::qWait(300);
            const QRect frame = win->frameGeometry();
            QPixmap shot = win->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/" + name + ".png"));
        };
        shoot("integer_dialog_30");
        pressOnFocused(Qt::Key_Tab);  // the keyboard in the binary list, on X1
        shoot("integer_dialog_30_in_list");
    });
}

}  // namespace
