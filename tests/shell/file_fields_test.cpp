// A problem file's text fields are read as the program writes them: a control character
// inside a quoted field, in any of the ten formats, is refused at File Open with the
// reader's one message, and the screen is what Open left before it read the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "shell/ProblemFiles.h"
#include "tests/problem_files.h"
#include "tests/ui_test_support.h"

namespace {

pf::ScriptedHost& h() { return pf::scriptedHost(); }

void menuLines(const pf::MenuItem& m, std::vector<std::string>& out) {
    out.push_back("menu " + m.qualifiedName() + " \"" + m.Caption() + "\" enabled=" + std::to_string(m.Enabled()) +
                  " visible=" + std::to_string(m.Visible()));
    for (const auto& child : m.children()) menuLines(*child, out);
}

// What the user has before them: every loaded window, shown or not, with each control's
// state and what it shows (grid cells, box texts, label captions), the menus, and
// whether a problem counts as entered.
std::vector<std::string> screen() {
    std::vector<std::string> out;
    for (pf::Form* f : pf::forms::loaded()) {
        out.push_back("window " + f->Name() + " visible=" + std::to_string(f->Visible()));
        for (const pf::Control* c : f->controls()) {
            std::string line = "  " + c->qualifiedName() + " visible=" + std::to_string(c->Visible()) +
                               " enabled=" + std::to_string(c->Enabled());
            if (auto* g = dynamic_cast<const pf::Grid*>(c)) {
                line += " " + std::to_string(g->Rows()) + "x" + std::to_string(g->Cols());
                for (const auto& row : qvtest::cellsOf(*g))
                    for (const std::string& cell : row) line += " [" + cell + "]";
            } else if (auto* t = dynamic_cast<const pf::TextBox*>(c)) {
                line += " text=[" + t->Text() + "]";
            } else if (auto* l = dynamic_cast<const pf::Label*>(c)) {
                line += " caption=[" + l->Caption() + "]";
            }
            out.push_back(line);
        }
    }
    for (const auto& m : frmMenu().topMenus()) menuLines(*m, out);
    out.push_back("problem entered " + qv::S().strProblemEntered);
    return out;
}

// The input form an inventory or waiting-line file opens (it is modal); nullptr for others.
const char* modelForm(int module) {
    switch (module) {
        case 8: return "frmQtyDiscounts";  // the sample's model 4
        case 9: return "frmWL_Model";
        default: return nullptr;
    }
}

// File Open of `file`, with Yes to the question when a problem is on the screen.
// `refused`: the reader's message is expected and answered; otherwise the file opens,
// and an input form it shows is cancelled.
void openFile(int module, const std::string& file, bool refused) {
    if (qv::S().strProblemEntered == "YES") h().expectMessage(pf::vbYes);
    h().expectFile(file);
    if (refused) {
        h().expectMessage(pf::vbOK);
    } else if (const char* form = modelForm(module)) {
        h().expectModal(form, [](pf::Form& f) { f.control("cmdCancel")->userClick(); });
    }
    frmMenu().mnuFileOpen_Click();
    pf::collectUnloaded();
    ASSERT_TRUE(h().allAnswersUsed());
}

class FileFieldsTest : public qvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        dir_ = qvtest::emptyTestDir("qv_fields_");
    }
    void TearDown() override {
        ProgramTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::string put(const std::string& name, const std::string& bytes) {
        const std::string file = (dir_ / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path dir_;
};

// Every quoted field of every format (each sample's last field quoted too, so that the
// formats without texts have one), and in it a Tab, a CR, an LF, a CR LF or the code 1.
// Before each case the format's valid file is open, so Open asks first and resets the
// screen: the refused file leaves that screen, as a cancelled file dialog does, and no
// other message (the parser's included) and no window comes up.
TEST_F(FileFieldsTest, ControlCharacterInAnyQuotedFieldOfAnyFormatIsRefused) {
    const std::string message = std::string("MSGBOX \"") + qv::kFileInputErrorTitle + "\" critical OK \"" +
                                qv::kFileInputErrorText + "\" -> OK";
    const std::vector<std::string> controls = {"\t", "\r", "\n", "\r\n", "\x01"};
    for (const qvtest::ProblemFileSample& f : qvtest::problemFileSamples()) {
        SCOPED_TRACE(f.ext);
        qvtest::chosenModule(f.module);
        const std::string valid = qvtest::withLastFieldQuoted(f.text);
        const std::string validFile = put(std::string("valid.") + f.ext, valid);

        // The valid file opens without a word; then Open over it, cancelled in the dialog.
        h().transcript.clear();
        openFile(f.module, validFile, false);
        for (const std::string& line : h().transcript) EXPECT_EQ(line.find("MSGBOX"), std::string::npos) << line;
        ASSERT_EQ(qv::S().strProblemEntered, "YES");
        h().expectMessage(pf::vbYes);
        h().expectFileCancel();
        frmMenu().mnuFileOpen_Click();
        pf::collectUnloaded();
        const std::vector<std::string> afterCancel = screen();

        const auto fields = qvtest::quotedFields(valid);
        ASSERT_FALSE(fields.empty());
        for (const auto& [open, close] : fields) {
            for (const std::string& control : controls) {
                std::string bytes = valid;
                bytes.insert(open + 1 + (close - open - 1) / 2, control);
                SCOPED_TRACE(::testing::PrintToString(bytes));
                openFile(f.module, validFile, false);
                ASSERT_EQ(qv::S().strProblemEntered, "YES");
                ASSERT_NE(screen(), afterCancel);
                h().transcript.clear();
                openFile(f.module, put(std::string("bad.") + f.ext, bytes), true);
                ASSERT_GE(h().transcript.size(), 4u);
                const std::vector<std::string> tail(h().transcript.end() - 3, h().transcript.end());
                EXPECT_EQ(tail, (std::vector<std::string>{"CURSOR busy", message, "CURSOR normal"}));
                EXPECT_EQ(h().transcript.end()[-4].rfind("OPEN DIALOG", 0), 0u) << h().transcript.end()[-4];
                EXPECT_EQ(screen(), afterCancel);
            }
        }
    }
}

}  // namespace
