// The program on a real screen, for scripts/screen-check.sh and scripts/screenshot.sh (run
// under Xvfb with a window manager): it starts as a user starts it, opens problems from
// files, moves the current cell with keys, and reports where things stand on the screen.
//
//     qv_screen_probe check FOLDER    LP 50 x 100 and transportation 30 x 30, then the
//                                     cell after a maximise and a restore, its solution
//                                     from its start and at its end, and a network with
//                                     distances of three decimals: after each stage
//                                     "READY stage" on stdout, then a line on stdin goes
//                                     on; "FAIL ..." for what stands off screen
//     qv_screen_probe picture FOLDER  an LP problem, then its solution window, "READY"
//                                     for each
//     qv_screen_probe place FOLDER    the user's place through a question: a forecast of
//                                     100 periods scrolled by hand, then Delete Time
//                                     Periods and Save answered in the program's own
//                                     dialogs; then LP 50 x 100 solved and paged through
//                                     from Home, then printed and saved as text, the
//                                     lines in sight kept; then an LP of 17 decimals;
//                                     "READY" for each stage, the work area's offset and
//                                     the lines in sight told
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "lp/frmLPproblem.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/QtHost.h"
#include "platform/ui/ScriptedHost.h"
#include "platform/ui/WorkArea.h"
#include "shell/core/State.h"
#include "shell/frmMenu.h"
#include "shell/frmModuleSelection.h"
#include "shell/frmProblem.h"
#include "shell/frmSolution.h"
#include "shell/frmStartup.h"
#include "shell/frmTransObj.h"
#include "tests/problem_files.h"

namespace {

int failures = 0;

std::string str(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

QRect global(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }
QRect global(const QWidget* w) { return global(w, w->rect()); }

void expectInside(const std::string& what, const QRect& inner, const std::string& outerName, const QRect& outer) {
    const bool ok = !inner.isEmpty() && outer.contains(inner);
    if (!ok) ++failures;
    std::cout << (ok ? "ok   " : "FAIL ") << what << " " << str(inner) << " inside " << outerName << " "
              << str(outer) << std::endl;
}

void settle(int ms = 300) {
    QApplication::processEvents();
    QTest::qWait(ms);
}

// The script looks at the screen now (xwininfo, a screenshot), then says go on.
void ready(const std::string& stage) {
    settle(500);
    std::cout << "READY " << stage << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

QMainWindow* main() { return qobject_cast<QMainWindow*>(frmMenu().window()); }

void reportMainWindow() {
    QMainWindow* w = main();
    const QRect room = w->screen()->availableGeometry();
    std::cout << "screen " << str(w->screen()->geometry()) << " free " << str(room) << " scale "
              << w->devicePixelRatio() << std::endl;
    std::cout << "window " << str(w->frameGeometry()) << " client " << str(w->geometry()) << std::endl;
    expectInside("main window with its frame", w->frameGeometry(), "free area", room);
    expectInside("menu bar", global(w->menuBar()), "free area", room);
    expectInside("status strip", global(frmMenu().Picture1.widget()), "free area", room);
    QScrollArea* area = pf::workArea(w);
    std::cout << "work area " << str(global(area->viewport())) << " scroll bars "
              << (area->horizontalScrollBar()->isVisible() ? "across " : "") 
              << (area->verticalScrollBar()->isVisible() ? "down" : "") << std::endl;
}

void chooseModule(int module) {
    frmModuleSelection().optProblemType[static_cast<std::size_t>(module)]->userClick();
    frmModuleSelection().cmdOK.userClick();
    pf::collectUnloaded();
    settle();
}

// Change Modules to another module, with nothing to save on the way.
void changeModule(int module) {
    qv::S().strProblemEntered = "NO";
    frmMenu().mnuFileChangeModules->Click();
    pf::collectUnloaded();
    settle();
    chooseModule(module);
}

void openFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    pf::scriptedHost().expectFile(path.string());
    frmMenu().mnuFileOpen->Click();
    pf::collectUnloaded();
    settle();
}

void press(Qt::Key key) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(to, key);
    settle(200);
}

void clickCell(pf::Grid& g, int r, int c) {
    const QRect cell = pf::shownCellRect(g, r, c);
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(g.widget())->viewport();
    QScrollArea* area = pf::workArea(main());
    if (cell.isEmpty() || !global(area->viewport()).contains(global(vp, cell).center())) {
        ++failures;
        std::cout << "FAIL cell (" << r << "," << c << ") not on screen to click" << std::endl;
        g.userClickCell(r, c);
    } else {
        QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    }
    settle();
}

void expectCurrentCellShown(const std::string& what, pf::Grid& g) {
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(g.widget())->viewport();
    const QRect cell = global(vp, pf::shownCellRect(g, g.Row(), g.Col()));
    const std::string name = what + " cell (" + std::to_string(g.Row()) + "," + std::to_string(g.Col()) + ")";
    expectInside(name, cell, "visible work area", global(pf::workArea(main())->viewport()));
    expectInside(name, cell, "screen", main()->screen()->geometry());
}

void lastCellByKeys(const std::string& what, pf::Grid& g) {
    clickCell(g, 1, 1);
    press(Qt::Key_End);
    if (g.Col() != g.Cols() - 1) {
        ++failures;
        std::cout << "FAIL End left the cell in column " << g.Col() << std::endl;
    }
    expectCurrentCellShown(what + " after End", g);
    press(Qt::Key_PageDown);
    if (g.Row() != g.Rows() - 1) {
        ++failures;
        std::cout << "FAIL Page Down left the cell in row " << g.Row() << std::endl;
    }
    expectCurrentCellShown(what + " after Page Down", g);
}

void start() {
    qv::startProgram();
    settle();
    frmStartup().cmdOK.userClick();
    pf::collectUnloaded();
    if (!QTest::qWaitForWindowExposed(main())) std::cout << "FAIL the main window never showed" << std::endl;
    settle(800);
}

int check(const std::filesystem::path& dir) {
    start();
    reportMainWindow();
    ready("opened");

    chooseModule(1);
    openFile(dir / "lp50x100.LPM", qvtest::linearProgramFile(50, 100));
    lastCellByKeys("LP 50 x 100", *frmLPproblem().Grid[1]);
    reportMainWindow();
    ready("lp");

    changeModule(2);
    openFile(dir / "transport30x30.TRN", qvtest::transportationFile(30, 30));
    lastCellByKeys("transportation 30 x 30", frmProblem().gridDisplayEdit);
    reportMainWindow();
    ready("transportation");

    // Maximised and restored by the window manager: the last cell stays in view.
    main()->showMaximized();
    settle(800);
    expectCurrentCellShown("maximised, transportation", frmProblem().gridDisplayEdit);
    main()->showNormal();
    settle(800);
    expectCurrentCellShown("restored, transportation", frmProblem().gridDisplayEdit);

    // Solved with the work area scrolled to the tableau's last cell: the solution shows
    // from its start; Ctrl+End brings its last line into view.
    pf::scriptedHost().expectModal("frmTransObj", [](pf::Form& f) {
        static_cast<FrmTransObj&>(f).optMinimize.userClick();
        static_cast<FrmTransObj&>(f).cmdOK.userClick();
    });
    frmMenu().mnuSolutionSolve->Click();
    pf::collectUnloaded();
    settle();
    QWidget* visible = pf::workArea(main())->viewport();
    FrmSolution& s = frmSolution();
    QWidget* label = s.lblTitle.widget();
    const int titleWidth = label->fontMetrics().horizontalAdvance(QString::fromStdString(s.lblTitle.Caption()));
    const QRect title = global(label, QRect(0, 0, titleWidth, label->height()));
    expectInside("solution title", title, "visible work area", global(visible));
    auto lineShown = [&](const std::string& what, int r) {
        QWidget* vp = qobject_cast<QAbstractScrollArea*>(s.gridSolution.widget())->viewport();
        expectInside(what, global(vp, pf::shownCellRect(s.gridSolution, r, 0)), "visible work area", global(visible));
    };
    lineShown("solution line 1", 0);
    ready("solution");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(), Qt::Key_End,
                    Qt::ControlModifier);
    settle(200);
    lineShown("solution's last line", s.gridSolution.Rows() - 1);
    ready("solution-end");

    // Distances with three decimals, the widest the store holds among them.
    changeModule(5);
    openFile(dir / "route.S&S", "2\r\n3\r\n3\r\n1,2,1.464\r\n2,3,2147483.647\r\n1,3,0.5\r\n");
    pf::Grid& arcs = frmProblem().gridDisplayEdit;
    for (int a = 1; a < arcs.Rows(); ++a) {
        const std::string text = arcs.TextMatrix(a, 3);
        const bool fits = arcs.TextWidth(text) <= arcs.ColWidth(3);
        if (!fits) ++failures;
        std::cout << (fits ? "ok   " : "FAIL ") << "distance \"" << text << "\" fits its column" << std::endl;
    }
    reportMainWindow();
    ready("network");
    std::cout << (failures ? "FAILED " : "PASSED ") << failures << std::endl;
    return failures ? 1 : 0;
}

// A small product mix, solved: the picture a user sees first.
int picture(const std::filesystem::path& dir) {
    start();
    chooseModule(1);
    openFile(dir / "PRODMIX.LPM",
             "3\r\n\"x\"\r\n\"MAX 30X1+40X2+25X3\"\r\n\"2X1+3X2+1X3<120\"\r\n\"1X1+1X2+2X3<80\"\r\n"
             "\"3X1+2X2+1X3<100\"\r\n");
    clickCell(*frmLPproblem().Grid[1], 1, 1);
    ready("problem");
    pf::scriptedHost().expectModal("frmIP", [](pf::Form& f) {
        if (pf::Control* c = f.control("cmdCancel")) c->userClick();
    });
    frmMenu().mnuSolutionSolve->Click();
    pf::collectUnloaded();
    settle();
    ready("solution");
    return 0;
}

// Where the work area and the forecast's grid stand.
std::string placeOf(pf::Grid& g) {
    QScrollArea* area = pf::workArea(main());
    return "area " + std::to_string(area->horizontalScrollBar()->value()) + "," +
           std::to_string(area->verticalScrollBar()->value()) + " top row " + std::to_string(g.TopRow()) +
           " current " + std::to_string(g.Row()) + "," + std::to_string(g.Col());
}

// A command run with the program's own dialogs, each answered by keys once it is seen.
void withOwnDialogs(const std::string& stage, const std::function<void()>& command) {
    pf::setHost(pf::makeQtHost());
    QTimer answer;
    int n = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || !d->isVisible()) return;
        auto* input = qobject_cast<QInputDialog*>(d);
        QLineEdit* count = input ? input->findChild<QLineEdit*>() : nullptr;
        if (input && !count) return;
        answer.stop();
        ready(stage + "-dialog-" + std::to_string(++n));
        if (qobject_cast<QMessageBox*>(d)) {
            QTest::keyClick(d, Qt::Key_Return);
        } else if (count) {
            QTest::keyClicks(count, "10");
            QTest::keyClick(count, Qt::Key_Return);
        } else {
            QTest::keyClick(d, Qt::Key_Escape);
        }
        answer.start(50);
    });
    answer.start(50);
    command();
    answer.stop();
    pf::setHost(std::make_unique<pf::ScriptedHost>());
    pf::collectUnloaded();
    settle();
}

int place(const std::filesystem::path& dir) {
    start();
    chooseModule(11);
    std::string series = "100,0\r\n";
    for (int t = 1; t < 100; ++t) series += std::to_string(t * 10) + "\r\n";
    openFile(dir / "series.FOR", series + "\r\n");
    pf::Grid& g = frmProblem().gridDisplayEdit;
    for (const char* item : {"delete", "save"}) {
        // The last period empty again, so that Save asks its question too.
        g.TextMatrix(g.Rows() - 1, 1, "");
        qobject_cast<QAbstractScrollArea*>(g.widget())->verticalScrollBar()->setValue(45);
        settle();
        clickCell(g, 54, 1);
        const std::string before = placeOf(g);
        std::cout << item << " before: " << before << std::endl;
        ready(std::string("forecast-before-") + item);
        withOwnDialogs(item, [&] {
            if (std::string(item) == "delete") frmMenu().mnudispeditsubs_Click(4);
            else frmMenu().mnuFileSave_Click();
        });
        const std::string after = placeOf(g);
        const bool same = after == before;
        if (!same) ++failures;
        std::cout << (same ? "ok   " : "FAIL ") << item << " after: " << after << std::endl;
        ready(std::string("forecast-after-") + item);
    }

    changeModule(1);
    openFile(dir / "lp50x100.LPM", qvtest::linearProgramFile(50, 100));
    frmMenu().mnuSolutionSolve->Click();
    pf::collectUnloaded();
    settle();
    pf::Grid& lines = frmSolution().gridSolution;
    QWidget* vp = qobject_cast<QAbstractScrollArea*>(lines.widget())->viewport();
    const QRect visible = global(pf::workArea(main())->viewport());
    auto sight = [&](const std::string& key) -> std::pair<int, int> {
        int first = -1, last = -1;
        for (int r = 0; r < lines.Rows(); ++r) {
            const QRect l = global(vp, pf::shownCellRect(lines, r, 0));
            if (l.isEmpty() || l.top() < visible.top() || l.bottom() > visible.bottom()) continue;
            if (first < 0) first = r;
            last = r;
        }
        std::cout << key << ": lines " << first << ".." << last << " in sight" << std::endl;
        ready("solution-" + key);
        return {first, last};
    };
    press(Qt::Key_Home);
    sight("home");
    std::pair<int, int> paged;
    for (int k = 1; k <= 3; ++k) {
        press(Qt::Key_PageDown);
        paged = sight("pgdn-" + std::to_string(k));
    }
    // Print and Save As Text File solve again; the lines in sight stay.
    auto kept = [&](const std::string& key) {
        const bool same = sight(key) == paged;
        if (!same) ++failures;
        std::cout << (same ? "ok   " : "FAIL ") << "the lines in sight after " << key << std::endl;
    };
    pf::scriptedHost().expectPrinter(true);
    frmMenu().mnuSolutionPrinttoPrinter->Click();
    settle();
    kept("print");
    pf::scriptedHost().expectFile((dir / "lp50x100.OUT").string());
    frmMenu().mnuSolutionPrinttoText->Click();
    settle();
    kept("text-file");

    // Data of 17 decimals: the columns stand apart, the window scrolls across to them.
    changeModule(1);
    openFile(dir / "decimals17.LPM",
             "2\r\n\"x\"\r\n\"MAX 12.5X1+0.00743803741859124X2\"\r\n\"1X1+1X2<987.654321\"\r\n"
             "\"1X1<3.14159265358979\"\r\n");
    frmMenu().mnuSolutionSolve->Click();
    pf::collectUnloaded();
    settle();
    ready("decimals17-top");
    press(Qt::Key_End);
    ready("decimals17-end");
    press(Qt::Key_Right);
    ready("decimals17-right");
    std::cout << (failures ? "FAILED " : "PASSED ") << failures << std::endl;
    return failures ? 1 : 0;
}

void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtDebugMsg) return;
    std::cerr << msg.toStdString() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    pf::setHost(std::make_unique<pf::ScriptedHost>());
    if (argc != 3) {
        std::cerr << "usage: qv_screen_probe check|picture|place FOLDER" << std::endl;
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    const int rc = mode == "picture" ? picture(dir) : mode == "place" ? place(dir) : check(dir);
    pf::discardAll();
    return rc;
}
