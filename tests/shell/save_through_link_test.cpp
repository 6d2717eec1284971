// Save Problem, Save As Text File and Print to a PDF file, each to a name that is a
// symbolic link: the file the link names gets the new contents and the link stays.
#include "tests/shell/fake_module.h"

#include "platform/ui/QtHost.h"

namespace {

namespace fs = std::filesystem;

class SaveThroughLinkTest : public fake::CommandTest {
protected:
    // A relative link in the test folder to a file of the same name in "store".
    std::string linked(const std::string& name, const std::string& earlier) {
        fs::create_directories(dir_ / "store");
        put(path("store/" + name), earlier);
        fs::create_symlink("store/" + name, dir_ / name);
        return path(name);
    }
    void expectLink(const std::string& name) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / name)));
        EXPECT_EQ(fs::read_symlink(dir_ / name), "store/" + name);
    }
    std::size_t stored() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_ / "store"), fs::directory_iterator()));
    }
};

TEST_F(SaveThroughLinkTest, EveryWriterReplacesTheNamedFileAndKeepsTheLink) {
    laidOut(2, {"0.25", "0.75", "1", "0"});
    const std::string problem = linked("chain.MRK", "1\r\n1\r\n");
    h().expectFile(problem);
    frmMenu().mnuFileSave_Click();
    EXPECT_EQ(h().transcript.back(), "CURSOR normal");
    expectLink("chain.MRK");
    EXPECT_EQ(slurp(path("store/chain.MRK")), "2\r\n0.25\r\n0.75\r\n1\r\n0\r\n");
    EXPECT_EQ(qv::S().strProblemFileName, problem);  // the name the user chose

    frmMenu().mnuSolutionSolve_Click();
    const std::string text = linked("chain.OUT", "earlier report");
    h().expectFile(text);
    frmMenu().mnuSolutionPrinttoText_Click();
    expectLink("chain.OUT");
    EXPECT_EQ(slurp(path("store/chain.OUT")), "Markov report\r\n\f\r\npage two\r\n");

    const std::string pdf = linked("chain.pdf", "%PDF-1.4 earlier\n%%EOF\n");
    h().usePrinter(pf::makePdfPrinter(pdf));
    h().expectPrinter(true);
    frmMenu().mnuSolutionPrinttoPrinter_Click();
    h().usePrinter(nullptr);
    expectLink("chain.pdf");
    const std::string printed = slurp(path("store/chain.pdf"));
    EXPECT_TRUE(printed.starts_with("%PDF-")) << printed.substr(0, 20);
    EXPECT_EQ(printed.find("earlier"), std::string::npos);
    EXPECT_EQ(stored(), 3u);  // nothing left beside the files
    EXPECT_TRUE(h().allAnswersUsed());
}

// A link into a folder the user made read-only: the one read-only message, and the link
// and the file it names as they were (the permission bits are tested for root as well).
TEST_F(SaveThroughLinkTest, LinkIntoAReadOnlyFolderIsRefusedAndChangesNothing) {
    laidOut(1, {"1"});
    const std::string problem = linked("p.MRK", "earlier");
    const fs::perms was = fs::status(dir_ / "store").permissions();
    fs::permissions(dir_ / "store", fs::perms::owner_read | fs::perms::owner_exec);
    h().expectFile(problem);
    h().expectMessage(pf::vbOK);
    frmMenu().mnuFileSave_Click();
    fs::permissions(dir_ / "store", was);
    EXPECT_EQ(h().transcript.back(), "MSGBOX \"Error # 70\" critical OK \"Permission denied\" -> OK");
    expectLink("p.MRK");
    EXPECT_EQ(slurp(path("store/p.MRK")), "earlier");
    EXPECT_EQ(stored(), 1u);
    EXPECT_FALSE(h().busy());
}

}  // namespace
