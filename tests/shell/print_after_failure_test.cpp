// A Print that failed leaves printing as it was: the printer dialog keeps what the user
// chose, and the next Print writes a whole document. Through the Qt host's own printer
// dialog and printer; the messages go to the scripted host's transcript.
#include "tests/shell/fake_module.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>
#include <regex>

#include "tests/shell/qt_printing.h"

namespace {

namespace fs = std::filesystem;

using qvtest::child;
using qvtest::clickOk;
using qvtest::WhenUp;

std::string run(const std::string& cmd) { return qvtest::commandOutput(cmd); }

// What the user does in the printer dialog: a file as the printer, its name, and when
// `paper` is given that paper, turned sideways, in the printer's properties; then Print,
// answering Yes when asked before writing over the file.
struct DialogVisit {
    std::string fileShown;  // the name the dialog offered
    bool askedToOverwrite = false;
};
DialogVisit printToFile(const std::string& file, const QString& paper = {}) {
    DialogVisit visit;
    WhenUp dialog([](QWidget& w) { return qobject_cast<QPrintDialog*>(&w) != nullptr; }, [&](QWidget& d) {
        auto* printers = child<QComboBox>(d, "printers");
        auto* name = child<QLineEdit>(d, "filename");
        if (!printers || !name) return;
        printers->setCurrentIndex(printers->count() - 1);  // Qt lists the file last
        visit.fileShown = name->text().toStdString();
        name->setText(QString::fromStdString(file));
        if (!paper.isEmpty()) {
            WhenUp properties([](QWidget& w) { return w.findChild<QComboBox*>("pageSizeCombo") != nullptr; },
                              [&](QWidget& p) {
                                  auto* sizes = child<QComboBox>(p, "pageSizeCombo");
                                  const int at = sizes ? sizes->findText(paper, Qt::MatchStartsWith) : -1;
                                  ASSERT_GE(at, 0) << paper.toStdString();
                                  sizes->setCurrentIndex(at);
                                  if (auto* sideways = child<QRadioButton>(p, "landscape"))
                                      sideways->click();
                                  clickOk(p);
                              });
            QTest::mouseClick(child<QPushButton>(d, "properties"), Qt::LeftButton);
            EXPECT_TRUE(properties.seen) << "the printer's properties did not come up";
        }
        WhenUp overwrite([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; }, [&](QWidget& w) {
            auto& box = static_cast<QMessageBox&>(w);
            QAbstractButton* yes = box.button(QMessageBox::Yes);
            EXPECT_NE(yes, nullptr) << box.text().toStdString();
            if (!yes) return box.reject();
            visit.askedToOverwrite = true;
            QTest::mouseClick(yes, Qt::LeftButton);
        });
        clickOk(d);
        if (d.isVisible()) static_cast<QDialog&>(d).reject();
    });
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    EXPECT_TRUE(dialog.seen) << "the printer dialog did not come up";
    return visit;
}

class PrintAfterFailureTest : public qvtest::QtPrintTest {
protected:
    // Pages that fit on a sheet of Legal paper turned sideways.
    static constexpr int kPages = 8, kLines = 30;

    void SetUp() override {
        QtPrintTest::SetUp();
        frmMenu().Show();
        // Longer than the PDF writer's buffer: the write fails while pages are painted.
        solvedWithReport(kPages, kLines, [](int p, int i) {
            return "PAGE " + std::to_string(p) + " LINE " + std::to_string(i) + "  X" + std::to_string(p * i) +
                   "  0.123456789  ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        });
    }

    // Prints over `earlier`, which cannot be written whole (`failing` sets that up and
    // returns what undoes it), then to a good folder; checks both.
    void failThenPrint(const fs::path& earlier, const std::function<std::function<void()>()>& failing,
                       const std::string& message) {
        const std::string earlierBytes = "%PDF-1.4 earlier report\n%%EOF\n";
        put(earlier.string(), earlierBytes);
        h().expectMessage(pf::vbOK);
        std::vector<std::string> folderBefore;
        {
            const std::function<void()> undo = failing();
            folderBefore = namesIn(earlier.parent_path());
            const DialogVisit first = printToFile(earlier.string(), "Legal");
            undo();
            EXPECT_TRUE(first.askedToOverwrite);
        }
        std::vector<std::string> messages;
        for (const std::string& l : h().transcript)
            if (l.starts_with("MSGBOX")) messages.push_back(l);
        EXPECT_EQ(messages, std::vector<std::string>{message});
        EXPECT_EQ(slurp(earlier.string()), earlierBytes) << "the earlier file was changed";
        EXPECT_EQ(namesIn(earlier.parent_path()), folderBefore);
        EXPECT_FALSE(h().busy());

        const fs::path good = dir_ / "good" / "report.pdf";
        fs::create_directories(good.parent_path());
        for (int again = 1; again <= 2; ++again) {
            SCOPED_TRACE("print " + std::to_string(again) + " after the failure");
            h().transcript.clear();
            const DialogVisit next = printToFile(good.string());
            EXPECT_EQ(next.fileShown, again == 1 ? earlier.string() : good.string()) << "the dialog forgot the file";
            EXPECT_EQ(next.askedToOverwrite, again > 1);
            EXPECT_EQ(h().transcript.back(), "CURSOR normal");
            expectWhole(good);
        }
    }

    // Every page of the report, each on landscape Legal paper, and the document's end.
    static void expectWhole(const fs::path& pdf) {
        const std::string info = run("pdfinfo -f 1 -l 100 '" + pdf.string() + "' 2>&1");
        std::smatch pages;
        ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages: +(\d+))"))) << info;
        EXPECT_EQ(std::stoi(pages[1]), kPages);
        static const std::regex size(R"(Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)");
        int sized = 0;
        for (std::sregex_iterator m(info.begin(), info.end(), size), end; m != end; ++m) {
            ++sized;
            EXPECT_NEAR(std::stod((*m)[2]), 1008, 0.5) << (*m)[0];
            EXPECT_NEAR(std::stod((*m)[3]), 612, 0.5) << (*m)[0];
        }
        EXPECT_EQ(sized, kPages) << info;
        const std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
        std::vector<std::string> sheets;
        std::stringstream in(text);
        for (std::string sheet; std::getline(in, sheet, '\f');) sheets.push_back(sheet);
        ASSERT_GE(sheets.size(), static_cast<std::size_t>(kPages));
        for (int p = 1; p <= kPages; ++p)
            for (int i : {1, kLines}) {
                const std::string line = "PAGE " + std::to_string(p) + " LINE " + std::to_string(i) + " ";
                EXPECT_NE(sheets[static_cast<std::size_t>(p - 1)].find(line), std::string::npos) << line;
            }
    }

    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool havePoppler() { return qvtest::havePoppler(); }
};

// A disk with a few blocks left: a file system of its own, where the test may mount one.
TEST_F(PrintAfterFailureTest, AFullDiskStopsOnePrintOnly) {
    if (!havePoppler()) GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    failThenPrint(
        small / "report.pdf",
        [&] {
            // All but 8 KB taken, more than the earlier file and less than the report.
            struct statvfs room{};
            ::statvfs(small.c_str(), &room);
            const std::uintmax_t free = static_cast<std::uintmax_t>(room.f_bavail) * room.f_frsize;
            std::ofstream(small / "filler", std::ios::binary) << std::string(free - 8192, 'x');
            return std::function<void()>([] {});
        },
        "MSGBOX \"Error # 61\" critical OK \"Disk full\" -> OK");
}

// A file-size limit needs no privileges; it bites for root as well.
TEST_F(PrintAfterFailureTest, AFileSizeLimitStopsOnePrintOnly) {
    if (!havePoppler()) GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
    fs::create_directories(dir_ / "first");
    failThenPrint(
        dir_ / "first" / "report.pdf",
        [] {
            auto limit = std::make_shared<qvtest::FileSizeLimit>(4096);
            return std::function<void()>([limit]() mutable { limit.reset(); });
        },
        "MSGBOX \"Error # 57\" critical OK \"Device I/O error\" -> OK");
}

}  // namespace
