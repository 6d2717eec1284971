// A 30 x 30 tableau is wider and taller than its window, yet the cell that takes the next
// key is always one the user sees: after Open the first cost cell, after an Edit item the
// user's own cell where its row and column now stand, and a key typed while the view is
// scrolled away shows the cell before it changes it. Real mouse and key events sent where
// a user's arrive; the cell that takes the typing judged from the picture of the grid.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Form.h"
#include "tests/transport/transport_ui_support.h"
#include "tests/ui_mouse.h"

namespace {

namespace fs = std::filesystem;
using qvtest::settle;
using trui::h;

// Cost (i, j) = 100 i + j; every supply and demand 10 (transportation only).
fs::path writeProblem(const fs::path& dir, int module, int m, int n) {
    const fs::path file = dir / (module == 2 ? "large.TRN" : "large.ASN");
    std::ofstream out(file, std::ios::binary);
    out << "0," << m << "," << n << "\r\n";
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) out << 100 * i + j << "\r\n";
    if (module == 2) {
        for (int i = 1; i <= m; ++i) out << "10\r\n";
        for (int j = 1; j <= n; ++j) out << "-10\r\n";
    }
    return file;
}

// File > Open chosen with the mouse in the main window on screen.
pf::Grid& openWithTheMouse(int module, const fs::path& file) {
    trui::chooseModule(module);
    qvtest::activeOnScreen(frmMenu());
    h().expectFile(file.string());
    qvtest::chooseWithMouse(frmMenu(), *frmMenu().mnuFile, *frmMenu().mnuFileOpen);
    pf::collectUnloaded();
    return frmProblem().gridDisplayEdit;
}

// An item of the tableau's Edit submenu, chosen with the mouse.
void chooseEditItem(int index) {
    FrmMenu& menu = frmMenu();
    qvtest::chooseInSubmenuWithMouse(menu, *menu.mnudispedit, (*menu.mnudispeditsubs)(2),
                                     (*menu.mnudispeditsubslower)(index));
}

QScrollBar* bar(const pf::Grid& g, Qt::Orientation o) {
    auto* area = qobject_cast<QAbstractScrollArea*>(g.widget());
    return o == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

// The rectangle painted in the colour of the cell that takes the typing.
QRect drawnCurrentCell(const pf::Grid& g) {
    settle();
    const QImage img = qvtest::viewportOf(g)->grab().toImage();
    const QColor selection(0, 0, 128);
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == selection) box |= QRect(x, y, 1, 1);
    return box;
}

// Cell (r, c) is drawn as the one that takes the typing, whole, inside the view: as wide
// as its column and as tall as a row (less the grid line), over its own centre.
void expectDrawnInView(const pf::Grid& g, int r, int c) {
    const QRect box = drawnCurrentCell(g);
    ASSERT_FALSE(box.isEmpty()) << "no cell is drawn as the one that takes the typing";
    int x = 0, y = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(g.cellCentre(r, c, x, y)) << "(" << r << "," << c << ") is not in view";
    EXPECT_TRUE(box.contains(x, y)) << "the cell drawn is not (" << r << "," << c << ")";
    ASSERT_TRUE(g.cellCentre(0, 0, x0, y0));
    ASSERT_TRUE(g.cellCentre(g.TopRow(), 0, x1, y1));
    EXPECT_EQ(box.height(), y1 - y0 - 1) << "the cell is cut";
    EXPECT_EQ(box.width(), pf::twipsToPixels(g.ColWidth(c)) - 1) << "the cell is cut";
}

class TableauKeysTest : public qvtest::ProgramTest {};

// Transportation 30 x 30, all by the keyboard and the mouse: 8 after Open lands in the
// first cost cell; origin 6 / destination 24 clicked, 4 typed, origin 3 deleted: the cell
// is row 5, drawn in view, and 9 lands in it; scrolled away, 7 typed shows it first.
TEST_F(TableauKeysTest, TransportationDigitsLandInTheCellDrawnInView) {
    const fs::path dir = qvtest::emptyTestDir("qv_tableau_keys");
    pf::Grid& g = openWithTheMouse(2, writeProblem(dir, 2, 30, 30));
    ASSERT_EQ(g.Rows(), 32);
    ASSERT_EQ(g.Cols(), 32);
    int x = 0, y = 0;
    ASSERT_FALSE(g.cellCentre(31, 31, x, y)) << "the tableau fits its window: nothing to prove";

    expectDrawnInView(g, 1, 1);
    qvtest::typeAtFocus("8");
    EXPECT_EQ(g.TextMatrix(1, 1), "8");
    EXPECT_EQ(g.TextMatrix(31, 30), "10") << "the last demand";
    expectDrawnInView(g, 1, 1);

    bar(g, Qt::Horizontal)->setValue(bar(g, Qt::Horizontal)->maximum());
    qvtest::clickCell(g, 6, 24);
    qvtest::typeAtFocus("4");
    qvtest::Cells before = qvtest::cellsOf(g);
    h().expectInput("3");
    chooseEditItem(2);
    const std::string asked = "INPUTBOX \"Delete an Origin\" \"Enter the number of the ORIGIN to Delete:\" "
                              "default=\"\" -> \"3\"";
    EXPECT_NE(std::find(h().transcript.begin(), h().transcript.end(), asked), h().transcript.end());
    ASSERT_EQ(g.Rows(), 31);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 24);
    expectDrawnInView(g, 5, 24);
    qvtest::typeAtFocus("9");
    // Origin 3's row gone, the rest moved up; the user's cell alone changed.
    before.erase(before.begin() + 3);
    for (int r = 1; r <= 29; ++r) before[static_cast<std::size_t>(r)][0] = std::to_string(r);
    before[5][24] = "9";
    EXPECT_EQ(qvtest::cellsOf(g), before);

    // Scrolled back to the start by the bars: the cell is out of view until a key comes.
    bar(g, Qt::Horizontal)->setValue(0);
    bar(g, Qt::Vertical)->setValue(0);
    settle();
    ASSERT_FALSE(g.cellCentre(5, 24, x, y));
    qvtest::typeAtFocus("7");
    EXPECT_EQ(g.TextMatrix(5, 24), "97");
    expectDrawnInView(g, 5, 24);
}

// Assignment 30 x 29: agent 6 / task 24 clicked, a task added: the cell stays where it
// is, drawn in view, and the next digit lands in it.
TEST_F(TableauKeysTest, AssignmentCellStaysTheUsersWhenATaskIsAdded) {
    const fs::path dir = qvtest::emptyTestDir("qv_tableau_keys");
    pf::Grid& g = openWithTheMouse(3, writeProblem(dir, 3, 30, 29));
    expectDrawnInView(g, 1, 1);
    bar(g, Qt::Horizontal)->setValue(bar(g, Qt::Horizontal)->maximum());
    qvtest::clickCell(g, 6, 24);
    qvtest::typeAtFocus("4");
    chooseEditItem(1);
    ASSERT_EQ(g.Cols(), 31);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 24);
    expectDrawnInView(g, 6, 24);
    qvtest::typeAtFocus("3");
    EXPECT_EQ(g.TextMatrix(6, 24), "3");
    EXPECT_EQ(g.TextMatrix(6, 23), "623");
    EXPECT_EQ(g.TextMatrix(6, 30), "");
}

}  // namespace
