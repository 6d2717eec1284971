// Print does what the printer dialog says: the sheets, copies and order chosen reach the
// PDF file, choices the program does not carry out are not offered, and the dialog only
// names the file: nothing is created or removed before the report is written, a link
// named stays a link, and a file already there is replaced only after a question. Qt's
// own dialog, driven from the keyboard where it has keys.
#include "tests/shell/qt_printing.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/ui_mouse.h"

namespace {

namespace fs = std::filesystem;

using qvtest::child;
using qvtest::WhenUp;

// What the user chooses in the printer dialog. Only the printer and the range's radio
// button, which have no key of their own, are chosen with the mouse.
struct Choice {
    std::string file;
    int from = 0, to = 0;  // both 0: every page
    int copies = 1;
    bool collate = true, reverse = false;
};

// What came up after Print, and how it ended.
struct Visit {
    std::vector<std::string> messages;  // each box's title, text and the answer given
    bool stayedOpen = false;            // the dialog was still up after Print (then cancelled)
};

bool isPrintDialog(QWidget& w) { return qobject_cast<QPrintDialog*>(&w) != nullptr; }

// Acts in the printer dialog once it is up; a dialog the test left open is cancelled.
class InPrintDialog : public WhenUp {
public:
    explicit InPrintDialog(std::function<void(QWidget&)> act)
        : WhenUp(isPrintDialog, [act = std::move(act)](QWidget& d) {
              QPointer<QWidget> dialog(&d);
              // The keyboard goes to the dialog once the window system made it active.
              d.activateWindow();
              EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
              act(d);
              if (dialog && dialog->isVisible()) static_cast<QDialog&>(d).reject();
          }) {}
};

// "&Options >>": a button pressed by its mnemonic shows itself down a moment first.
void showOptions(QWidget& d) {
    auto* range = child<QRadioButton>(d, "printRange");
    if (!range || range->isVisible()) return;
    qvtest::settle();
    qvtest::altWith(Qt::Key_O);
    EXPECT_TRUE(QTest::qWaitFor([range] { return range->isVisible(); }, 2000)) << "the options did not open";
}

void replaceText(QWidget* box, const std::string& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    qvtest::typeAtFocus(text);
}

// A radio button takes a click on its round or its text only.
void clickRadio(QRadioButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
}

// Types into a spin box of the dialog, which the mouse gives the keyboard.
void typeIntoSpin(QWidget& d, const char* name, int value) {
    auto* spin = child<QAbstractSpinBox>(d, name);
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->isEnabled()) << name;
    QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
    qvtest::settle();
    ASSERT_EQ(QApplication::focusWidget(), spin) << name;
    replaceText(spin, std::to_string(value));
}

// Space on a check box given the keyboard, where it does not show `on` yet.
void setCheck(QWidget& d, const char* name, bool on) {
    auto* box = child<QCheckBox>(d, name);
    ASSERT_NE(box, nullptr);
    if (box->isChecked() == on) return;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), on) << name;
}

// The questions and refusals the Print button may bring up, each answered `answer`.
std::unique_ptr<WhenUp> answeringBoxes(Visit& visit, QMessageBox::StandardButton answer) {
    return std::make_unique<WhenUp>([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                                    [&visit, answer](QWidget& w) {
                                        auto& box = static_cast<QMessageBox&>(w);
                                        QAbstractButton* b = box.button(answer);
                                        if (!b) b = box.button(QMessageBox::Ok);
                                        visit.messages.push_back(box.windowTitle().toStdString() + ": " +
                                                                 box.text().toStdString() + " -> " +
                                                                 b->text().remove('&').toStdString());
                                        QTest::mouseClick(b, Qt::LeftButton);
                                    });
}

// Print, the choices made in the dialog, Enter; a box that comes up is answered `answer`.
Visit printThroughDialog(const Choice& c, QMessageBox::StandardButton answer = QMessageBox::Yes) {
    Visit visit;
    std::unique_ptr<WhenUp> boxes;
    InPrintDialog dialog([&](QWidget& d) {
        auto* printers = child<QComboBox>(d, "printers");
        if (!printers) return;
        printers->setCurrentIndex(printers->count() - 1);  // Qt lists the file last
        qvtest::settle();
        // "&Options >>" shows the range and the copies.
        showOptions(d);
        auto* range = child<QRadioButton>(d, "printRange");
        ASSERT_TRUE(range && range->isVisible()) << "the options did not open";
        if (c.from > 0) {
            clickRadio(range);
            typeIntoSpin(d, "from", c.from);
            typeIntoSpin(d, "to", c.to);
        } else {
            clickRadio(child<QRadioButton>(d, "printAll"));
        }
        typeIntoSpin(d, "copies", c.copies);
        setCheck(d, "collate", c.collate);
        setCheck(d, "reverse", c.reverse);
        // "Output &file:", the name, and Enter prints (through the list of names the box
        // may offer meanwhile).
        qvtest::altWith(Qt::Key_F);
        ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "filename"));
        replaceText(QApplication::focusWidget(), c.file);
        boxes = answeringBoxes(visit, answer);
        QTest::keyClick(qvtest::keyTarget(), Qt::Key_Return);
        qvtest::settle();
        if (d.isVisible()) {
            visit.stayedOpen = true;
            d.activateWindow();
            qvtest::settle();
            QTest::keyClick(&d, Qt::Key_Escape);
        }
    });
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    EXPECT_TRUE(dialog.seen) << "the printer dialog did not come up";
    return visit;
}

class PrintDialogTest : public qvtest::QtPrintTest {
protected:
    static constexpr int kPages = 5, kLines = 20;

    void SetUp() override {
        QtPrintTest::SetUp();
        if (!qvtest::havePoppler()) GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
        qvtest::activeOnScreen(frmMenu());
        // Five pages, each on a sheet of its own.
        solvedWithReport(kPages, kLines,
                         [](int p, int i) { return "SHEET " + std::to_string(p) + " LINE " + std::to_string(i); });
    }

    // The report's sheets a PDF holds, in their order: "SHEET n" read off each.
    static std::vector<int> sheetsIn(const fs::path& pdf) {
        std::vector<int> found;
        for (const std::string& text : qvtest::pdfSheets(pdf.string())) {
            int which = 0;
            for (int p = 1; p <= kPages; ++p) {
                const bool first = text.find("SHEET " + std::to_string(p) + " LINE 1\n") != std::string::npos;
                const bool last = text.find("SHEET " + std::to_string(p) + " LINE " + std::to_string(kLines)) !=
                                  std::string::npos;
                if (first && last) which = which == 0 ? p : -1;  // -1: two reports' sheets on one
            }
            if (text.find_first_not_of(" \n") != std::string::npos) found.push_back(which);
        }
        return found;
    }

    // Every name under the test's folder, a link marked with where it points.
    std::vector<std::string> tree() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            std::string n = e.path().lexically_relative(dir_).string();
            if (fs::is_symlink(fs::symlink_status(e.path()))) n += " -> " + fs::read_symlink(e.path()).string();
            names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The sheets go out as chosen, counted in the report's own sheets.
TEST_F(PrintDialogTest, TheSheetsCopiesAndOrderChosenReachThePdf) {
    struct Case {
        const char* what;
        Choice choice;
        std::vector<int> sheets;
    };
    const std::string pdf = path("report.pdf");
    const Case cases[] = {
        {"pages from 2 to 3", {pdf, 2, 3}, {2, 3}},
        {"every page", {pdf}, {1, 2, 3, 4, 5}},
        {"a range past the last sheet ends there", {pdf, 4, 9}, {4, 5}},
        {"two copies, collated", {pdf, 2, 3, 2}, {2, 3, 2, 3}},
        {"two copies, not collated", {pdf, 2, 3, 2, false}, {2, 2, 3, 3}},
        {"reverse", {pdf, 1, 3, 1, true, true}, {3, 2, 1}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Visit visit = printThroughDialog(c.choice);
        // From the second print on the file is there, and the question comes first.
        EXPECT_EQ(visit.messages.size(), first ? 0u : 1u);
        EXPECT_FALSE(visit.stayedOpen);
        first = false;
        EXPECT_EQ(qvtest::pdfPages(pdf), static_cast<int>(c.sheets.size()));
        EXPECT_EQ(sheetsIn(pdf), c.sheets);
        EXPECT_EQ(tree(), std::vector<std::string>{"report.pdf"});
    }
    for (const std::string& l : h().transcript) EXPECT_FALSE(l.starts_with("MSGBOX")) << l;
}

// A range that starts past the last sheet prints nothing and leaves the file as it was.
TEST_F(PrintDialogTest, ARangePastTheLastSheetWritesNothing) {
    const std::string pdf = path("report.pdf");
    const Visit visit = printThroughDialog({pdf, 6, 8});
    EXPECT_TRUE(visit.messages.empty());
    EXPECT_TRUE(tree().empty());
}

// The dialog names the file; the program's file replacement writes it: through a
// dangling link the link stays and its target is made, through a link to a file the
// question comes first and the file it names is replaced.
TEST_F(PrintDialogTest, ALinkNamedInTheDialogStaysALink) {
    fs::create_directories(dir_ / "out");
    fs::create_symlink("out/report.pdf", dir_ / "dangling.pdf");
    const Visit made = printThroughDialog({path("dangling.pdf"), 2, 3});
    EXPECT_TRUE(made.messages.empty()) << made.messages.front();
    EXPECT_EQ(tree(), (std::vector<std::string>{"dangling.pdf -> out/report.pdf", "out", "out/report.pdf"}));
    EXPECT_EQ(sheetsIn(dir_ / "out" / "report.pdf"), (std::vector<int>{2, 3}));

    const Visit replaced = printThroughDialog({path("dangling.pdf"), 4, 5});
    ASSERT_EQ(replaced.messages.size(), 1u);
    EXPECT_EQ(replaced.messages[0], "Print: dangling.pdf already exists.\nDo you want to replace it? -> Yes");
    EXPECT_EQ(tree(), (std::vector<std::string>{"dangling.pdf -> out/report.pdf", "out", "out/report.pdf"}));
    EXPECT_EQ(sheetsIn(dir_ / "out" / "report.pdf"), (std::vector<int>{4, 5}));
}

// Over a file already there the question comes first; No goes back to the dialog and
// leaves the file as it was. A folder, a read-only file, a missing or read-only folder is
// refused in the dialog. Nothing is created or removed on the way.
TEST_F(PrintDialogTest, AFileThereIsReplacedOnlyAfterTheQuestion) {
    const std::string earlier = "%PDF-1.4 earlier\n%%EOF\n";
    put(path("report.pdf"), earlier);
    fs::create_directories(dir_ / "folder.pdf");
    put(path("kept.pdf"), earlier);
    fs::permissions(path("kept.pdf"), fs::perms::owner_read);
    fs::create_directories(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"a file there, No", path("report.pdf"), "Print: report.pdf already exists.\nDo you want to replace it? -> No"},
        {"a folder", path("folder.pdf"),
         "Print: " + path("folder.pdf") + " is a directory.\nPlease choose a different file name. -> OK"},
        {"a missing folder", path("gone/report.pdf"),
         "Print: File " + path("gone/report.pdf") + " is not writable.\nPlease choose a different file name. -> OK"},
        {"a read-only file", path("kept.pdf"),
         "Print: File " + path("kept.pdf") + " is not writable.\nPlease choose a different file name. -> OK"},
        {"a read-only folder", path("locked/report.pdf"),
         "Print: File " + path("locked/report.pdf") + " is not writable.\nPlease choose a different file name. -> OK"},
    };
    const auto before = tree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Visit visit = printThroughDialog({c.file, 2, 3}, QMessageBox::No);
        EXPECT_EQ(visit.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(visit.stayedOpen);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(slurp(path("report.pdf")), earlier);
    }
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(slurp(path("kept.pdf")), earlier);
    const Visit yes = printThroughDialog({path("report.pdf"), 2, 3}, QMessageBox::Yes);
    EXPECT_EQ(yes.messages,
              std::vector<std::string>{"Print: report.pdf already exists.\nDo you want to replace it? -> Yes"});
    EXPECT_EQ(sheetsIn(dir_ / "report.pdf"), (std::vector<int>{2, 3}));
    EXPECT_EQ(tree(), before);
}

// The margins chosen in the printer's properties are the least the report keeps: every
// word lies inside them (pdftotext's boxes, in points from the sheet's top left).
TEST_F(PrintDialogTest, TheMarginsChosenAreKept) {
    constexpr double kPointsPerMm = 72 / 25.4;
    bool propertiesSeen = false;
    InPrintDialog dialog([&](QWidget& d) {
        auto* printers = child<QComboBox>(d, "printers");
        if (!printers) return;
        printers->setCurrentIndex(printers->count() - 1);
        WhenUp properties([](QWidget& w) { return w.findChild<QComboBox*>("pageSizeCombo") != nullptr; },
                          [&](QWidget& p) {
                              propertiesSeen = true;
                              p.activateWindow();
                              EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                              typeIntoSpin(p, "leftMargin", 40);
                              typeIntoSpin(p, "topMargin", 50);
                              QTest::keyClick(qvtest::keyTarget(), Qt::Key_Return);
                          });
        QTest::mouseClick(child<QPushButton>(d, "properties"), Qt::LeftButton);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        qvtest::altWith(Qt::Key_F);
        ASSERT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "filename"));
        replaceText(QApplication::focusWidget(), path("margins.pdf"));
        QTest::keyClick(qvtest::keyTarget(), Qt::Key_Return);
    });
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    ASSERT_TRUE(dialog.seen && propertiesSeen);
    ASSERT_EQ(sheetsIn(dir_ / "margins.pdf"), (std::vector<int>{1, 2, 3, 4, 5}));
    const std::string boxes = qvtest::commandOutput("pdftotext -bbox '" + path("margins.pdf") + "' -");
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re");
    double left = 1e9, top = 1e9;
    int words = 0;
    for (std::sregex_iterator m(boxes.begin(), boxes.end(), word), end; m != end; ++m, ++words) {
        left = std::min(left, std::stod((*m)[1]));
        top = std::min(top, std::stod((*m)[2]));
    }
    EXPECT_EQ(words, 5 * kLines * 4);  // "SHEET", n, "LINE", i
    EXPECT_GE(left, 40 * kPointsPerMm - 0.5);
    EXPECT_LT(left, 40 * kPointsPerMm + 5) << "further in than the margin asks";
    EXPECT_GE(top, 50 * kPointsPerMm - 0.5);
}

// Printing to a file, the dialog offers what the program carries out: the range, the
// copies, collation and order; not a selection or a current page, which a report has not,
// nor what only a print system does (a list of pages, odd or even pages, pages per
// sheet, two-sided printing, holding the job or banner pages).
TEST_F(PrintDialogTest, OnlyWhatIsCarriedOutIsOffered) {
    bool propertiesSeen = false;
    InPrintDialog dialog([&](QWidget& d) {
        auto* printers = child<QComboBox>(d, "printers");
        if (!printers) return;
        printers->setCurrentIndex(printers->count() - 1);
        showOptions(d);
        auto offered = [&](const char* name) {
            auto* w = d.findChild<QWidget*>(name);
            return w && w->isVisibleTo(&d) && w->isEnabled();
        };
        for (const char* name : {"printAll", "printRange", "copies", "collate", "reverse"})
            EXPECT_TRUE(offered(name)) << name;
        for (const char* name :
             {"printSelection", "printCurrentPage", "pagesRadioButton", "pageSetCombo", "duplexLong", "duplexShort"})
            EXPECT_FALSE(offered(name)) << name;
        WhenUp properties([](QWidget& w) { return w.findChild<QComboBox*>("pageSizeCombo") != nullptr; },
                          [&](QWidget& p) {
                              propertiesSeen = true;
                              EXPECT_FALSE(p.findChild<QGroupBox*>("pagesPerSheetButtonGroup")->isEnabled());
                              for (auto* tabs : p.findChildren<QTabWidget*>())
                                  for (int i = 0; i < tabs->count(); ++i)
                                      EXPECT_EQ(tabs->isTabVisible(i), !tabs->widget(i)->inherits("QCupsJobWidget"))
                                          << tabs->tabText(i).toStdString();
                              QTest::keyClick(&p, Qt::Key_Escape);
                          });
        QTest::mouseClick(child<QPushButton>(d, "properties"), Qt::LeftButton);
    });
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    EXPECT_TRUE(dialog.seen);
    EXPECT_TRUE(propertiesSeen);
    EXPECT_TRUE(tree().empty());
}

}  // namespace
