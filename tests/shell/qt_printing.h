#pragma once
// Printing through the Qt host's own printer dialog and printer, with everything else
// (the messages, the busy cursor) in the scripted host's transcript; and what a test
// does in a modal window once it is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/QtHost.h"
#include "platform/ui/ScriptedHost.h"
#include "tests/file_limits.h"
#include "tests/shell/fake_module.h"

namespace qvtest {

// The scripted host, but with the Qt host's printer dialog and printer.
class QtPrintingHost : public pf::ScriptedHost {
public:
    bool printerDialog() override {
        note("PRINTER DIALOG");
        return qt_->printerDialog();
    }
    pf::Printer& printer() override { return qt_->printer(); }

private:
    std::unique_ptr<pf::Host> qt_ = pf::makeQtHost();
};

// Acts on the modal window `matches` picks once it is up; a window that never comes up
// is reported by `seen` staying false.
class WhenUp {
public:
    WhenUp(std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> act)
        : matches_(std::move(matches)), act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || !matches_(*w)) return;
            timer_.stop();
            seen = true;
            act_(*w);
        });
        timer_.start(10);
    }
    bool seen = false;

private:
    std::function<bool(QWidget&)> matches_;
    std::function<void(QWidget&)> act_;
    QTimer timer_;
};

template <class T>
T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void clickOk(QWidget& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

inline bool havePoppler() {
    return !commandOutput("command -v pdfinfo").empty() && !commandOutput("command -v pdftotext").empty();
}

// The number of pages pdfinfo finds in a PDF, -1 when it is not one.
inline int pdfPages(const std::string& pdf) {
    const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>&1");
    std::smatch pages;
    return std::regex_search(info, pages, std::regex(R"(Pages: +(\d+))")) ? std::stoi(pages[1]) : -1;
}

// The text of each sheet of a PDF, as pdftotext lays it out.
inline std::vector<std::string> pdfSheets(const std::string& pdf) {
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> sheets;
    std::stringstream in(text);
    for (std::string sheet; std::getline(in, sheet, '\f');) sheets.push_back(sheet);
    return sheets;
}

// A solved problem of the stand-in module, printed through the Qt host's printer dialog and
// printer: its report has `pages` pages, line i of page p reading `line(p, i)`.
class QtPrintTest : public fake::CommandTest {
protected:
    void solvedWithReport(int pages, int lines, std::function<std::string(int, int)> line) {
        pf::setHost(std::make_unique<QtPrintingHost>());
        laidOut(1, {"1"});
        frmMenu().mnuSolutionSolve_Click();
        qv::modules(12).report = [pages, lines, line](pf::ReportSink& out) {
            for (int p = 1; p <= pages; ++p) {
                if (p > 1) out.newPage();
                for (int i = 1; i <= lines; ++i) out.line(line(p, i));
            }
        };
        h().transcript.clear();
    }
    void TearDown() override {
        fake::CommandTest::TearDown();
        pf::setHost(std::make_unique<pf::ScriptedHost>());
    }
};

}  // namespace qvtest
