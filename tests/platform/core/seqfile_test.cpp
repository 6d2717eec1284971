#include "platform/core/SeqFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "tests/file_limits.h"

namespace fs = std::filesystem;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const pf::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(FieldWriter, RecordsAndFieldEncoding) {
    pf::FieldWriter w;
    w.writeInt(3);
    w.endRecord();
    w.writeString("MAX 3X1 + 2X2");
    w.writeInt(-32768);
    w.writeValue(pf::Value());
    w.writeValue(pf::Value(2.0));
    w.endRecord();
    w.writeValue(pf::Value());
    w.endRecord();
    w.writeDouble(0.1);
    w.writeDouble(1e-7);
    w.writeDouble(1e20);
    w.writeDouble(-0.5);
    w.writeDouble(-0.0);
    w.writeDouble(100);
    w.endRecord();
    EXPECT_EQ(w.contents(),
              "3\r\n"
              "\"MAX 3X1 + 2X2\",-32768,,2\r\n"
              "\r\n"
              "0.1,1E-07,1E+20,-0.5,0,100\r\n");
}

TEST(FieldWriter, RefusesNonFiniteDoubles) {
    pf::FieldWriter w;
    EXPECT_EQ(errorOf([&] { w.writeDouble(std::numeric_limits<double>::infinity()); }),
              pf::errOverflow);
    EXPECT_EQ(errorOf([&] { w.writeDouble(std::nan("")); }), pf::errOverflow);
}

// A number of a problem holds at most 15 significant digits: those come back as they
// were; a double of more digits is written and read back at 15 (worked by hand).
TEST(FieldReaderWriter, RoundTrip) {
    const std::pair<double, double> doubles[] = {
        {0.1, 0.1},
        {1e-7, 1e-7},
        {1e20, 1e20},
        {-0.5, -0.5},
        {123456789.125, 123456789.125},
        {2.675, 2.675},
        {1e-300, 1e-300},
        {5e-324, 5e-324},
        {-1e15, -1e15},
        {1.0 / 3, 0.333333333333333},
        {999999999999999.9, 1e15},
        // Rounding up would pass the largest double: its 15 digits below are kept.
        {1.7976931348623157e308, 1.79769313486231e308},
    };
    pf::FieldWriter w;
    w.writeString("");
    w.writeString("a, b  ");
    w.writeInt(32767);
    w.writeInt(-32768);
    w.writeInt(2147483647);
    w.writeInt(-2147483647 - 1);
    w.endRecord();
    for (const auto& d : doubles) {
        w.writeDouble(d.first);
        w.endRecord();
    }
    w.writeValue(pf::Value());
    w.writeValue(pf::Value(7.25));
    w.writeValue(pf::Value());
    w.endRecord();

    pf::FieldReader r(w.contents());
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readString(), "a, b  ");
    EXPECT_EQ(r.readInt16(), 32767);
    EXPECT_EQ(r.readInt16(), -32768);
    EXPECT_EQ(r.readInt32(), 2147483647);
    EXPECT_EQ(r.readInt32(), -2147483647 - 1);
    for (const auto& d : doubles) EXPECT_EQ(r.readDouble(), d.second);
    EXPECT_TRUE(r.readValue().IsEmpty());
    pf::Value v = r.readValue();
    EXPECT_FALSE(v.IsEmpty());
    EXPECT_EQ(v.num(), 7.25);
    EXPECT_TRUE(r.readValue().IsEmpty());
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readString(); }), pf::errInputPastEnd);
}

// A number of more than 15 significant digits in a file is read once to 15, halves away
// from zero; zeros before and after the digits do not count.
TEST(FieldReader, ReadsANumberOfMoreDigitsOnceAtFifteen) {
    const std::pair<const char*, double> cases[] = {
        {"2.999999999999999", 3},
        {"2.99999999999999", 2.99999999999999},
        {"0.30000000000000004", 0.3},
        {"1234567890123445", 1234567890123450},
        {"-1234567890123445", -1234567890123450},
        {"1234567890123444.9", 1234567890123440},
        {"12345678901234567890E-5", 123456789012346},
        {"0.000000000000000000012345678901234567", 1.23456789012346e-20},
        {"100000000000000000000000", 1e23},
        {"2.5000000000000000000000", 2.5},
        {"9999999999999999", 1e16},
    };
    for (const auto& [text, value] : cases) {
        pf::FieldReader r(std::string(text) + "\r\n");
        EXPECT_EQ(r.readDouble(), value) << text;
    }
}

// Whatever text is written reads back as written, except that a double quote, which
// would end the quoted field early, comes back as an apostrophe, and a control
// character, which the reader refuses, as a blank.
TEST(FieldReaderWriter, TextsWithQuotesReadBackAsWritten) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"X1\"+X2<4", "X1'+X2<4"},
        {"\"", "'"},
        {"NO\",YES", "NO',YES"},
        {"a,b\r\nc", "a,b  c"},
        {"X2\t<4\x01\x1f", "X2 <4  "},
        {"  lead and trail  ", "  lead and trail  "},
        {"\x7f\xc3\xa9", "\x7f\xc3\xa9"},  // only codes below 32 are control characters
    };
    pf::FieldWriter w;
    for (const auto& t : texts) w.writeString(t.first);
    w.writeInt(7);
    w.endRecord();
    pf::FieldReader r(w.contents());
    for (const auto& t : texts) EXPECT_EQ(r.readString(), t.second);
    EXPECT_EQ(r.readInt16(), 7);
    EXPECT_TRUE(r.atEnd());
}

// A double quote inside a field, quoted or not, was not written by the writer: what
// the field stands for cannot be told, so it is refused whatever its target.
TEST(FieldReader, QuoteInsideAFieldIsRefused) {
    const std::vector<std::string> files = {"NO\",YES", "Y\"ES", "X1\"+X2<4\r\n", "  a\"  ,1", "1\""};
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        pf::FieldReader asText(text);
        EXPECT_EQ(errorOf([&] { asText.readString(); }), pf::errTypeMismatch);
        pf::FieldReader asValue(text);
        EXPECT_EQ(errorOf([&] { asValue.readValue(); }), pf::errTypeMismatch);
    }
    // Nor may text follow a closing quote: "MAX X1"+X2" would lose "+X2" unseen.
    for (const std::string text : {"\"Y\"ES\"", "\"MAX X1\"+X2<4\"\r\n", "\"A\" B,1"}) {
        SCOPED_TRACE(text);
        pf::FieldReader r(text);
        EXPECT_EQ(errorOf([&] { r.readString(); }), pf::errTypeMismatch);
    }
    // Blanks after the closing quote are fine.
    pf::FieldReader quoted("\"Y\"  ,\"\"\t\r\n");
    EXPECT_EQ(quoted.readString(), "Y");
    EXPECT_EQ(quoted.readString(), "");
    EXPECT_TRUE(quoted.atEnd());
}

// The writer writes no control character, so one inside a field was put there by hand:
// every code below 32, a line break (CR, LF, CR LF) included, is refused inside a quoted
// field and inside an unquoted one, whatever the field's target. Tabs before and after
// an unquoted field are blanks around it, and the file reads on.
TEST(FieldReader, ControlCharacterInsideAFieldIsRefused) {
    std::vector<std::string> controls;
    for (int c = 0; c < 32; ++c) controls.emplace_back(1, static_cast<char>(c));
    controls.push_back("\r\n");
    for (const std::string& c : controls) {
        SCOPED_TRACE(static_cast<int>(c[0]));
        for (const std::string& text : {"\"X1" + c + "+X2<4\",1\r\n", "\"" + c + "\",1", "\"12" + c + "\",1",
                                        "\"X" + c + "\"\r\n1"}) {
            SCOPED_TRACE(text);
            pf::FieldReader asText(text);
            EXPECT_EQ(errorOf([&] { asText.readString(); }), pf::errTypeMismatch);
            pf::FieldReader asValue(text);
            EXPECT_EQ(errorOf([&] { asValue.readValue(); }), pf::errTypeMismatch);
        }
        // Inside an unquoted field; a CR or LF there ends the field instead.
        if (c[0] == '\r' || c[0] == '\n') continue;
        for (const std::string& text : {"X1" + c + "X2,1", "1" + c + "2,1"}) {
            SCOPED_TRACE(text);
            pf::FieldReader asText(text);
            EXPECT_EQ(errorOf([&] { asText.readString(); }), pf::errTypeMismatch);
        }
    }
    pf::FieldReader around("\t2\t,\t\"X Y\"\t,\t.5\r\n");
    EXPECT_EQ(around.readInt16(), 2);
    EXPECT_EQ(around.readString(), "X Y");
    EXPECT_EQ(around.readDouble(), 0.5);
    EXPECT_TRUE(around.atEnd());
}

TEST(FieldReader, LinesDoNotMatterOnlyFieldOrder) {
    const char* layouts[] = {
        "2,\"X\",.5\r\n-.5,1E+20\r\n",
        "2\r\n\"X\"\r\n.5\r\n-.5\r\n1E+20\r\n",
        "  2 ,  \"X\"  ,.5,-.5,1E+20",
        "2\n\"X\",.5\r-.5,1e20\n",
    };
    for (const char* text : layouts) {
        SCOPED_TRACE(text);
        pf::FieldReader r(text);
        EXPECT_EQ(r.readInt16(), 2);
        EXPECT_EQ(r.readString(), "X");
        EXPECT_EQ(r.readDouble(), 0.5);
        EXPECT_EQ(r.readDouble(), -0.5);
        EXPECT_EQ(r.readDouble(), 1e20);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(FieldReader, EmptyFieldsAndConversions) {
    // An empty line is one empty field; a quoted number converts from its text;
    // a trailing comma announces one more (empty) field.
    pf::FieldReader r("\r\n\"12\",,  abc  ,2.5,3.5,x,70000,1,");
    EXPECT_TRUE(r.readValue().IsEmpty());
    EXPECT_EQ(r.readValue().num(), 12);
    EXPECT_EQ(r.readDouble(), 0);  // empty field as a number
    EXPECT_EQ(r.readString(), "abc");
    EXPECT_EQ(r.readInt16(), 2);  // halves to even
    EXPECT_EQ(r.readInt32(), 4);
    EXPECT_EQ(errorOf([&] { r.readDouble(); }), pf::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { r.readInt16(); }), pf::errOverflow);
    EXPECT_EQ(r.readInt16(), 1);
    EXPECT_FALSE(r.atEnd());
    EXPECT_TRUE(r.readValue().IsEmpty());
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readValue(); }), pf::errInputPastEnd);

    pf::FieldReader big("2147483648,-2147483649,1e400");
    EXPECT_EQ(errorOf([&] { big.readInt32(); }), pf::errOverflow);
    EXPECT_EQ(errorOf([&] { big.readInt32(); }), pf::errOverflow);
    EXPECT_EQ(errorOf([&] { big.readDouble(); }), pf::errOverflow);

    pf::FieldReader none("");
    EXPECT_TRUE(none.atEnd());
    EXPECT_EQ(errorOf([&] { none.readInt16(); }), pf::errInputPastEnd);
}

// Some editors begin a UTF-8 file with a byte-order mark: skipped at the start, and only there.
TEST(FieldReader, ByteOrderMarkAtTheStartIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    pf::FieldReader r(bom + "2,\"X" + bom + "\"\r\n");
    EXPECT_EQ(r.readInt16(), 2);
    EXPECT_EQ(r.readString(), "X" + bom);
    EXPECT_TRUE(r.atEnd());

    pf::FieldReader quoted(bom + "\"MAX 3X1\"");
    EXPECT_EQ(quoted.readString(), "MAX 3X1");

    pf::FieldReader alone(bom);
    EXPECT_TRUE(alone.atEnd());
    EXPECT_EQ(errorOf([&] { alone.readInt16(); }), pf::errInputPastEnd);

    pf::FieldReader twice(bom + bom + "2");
    EXPECT_EQ(errorOf([&] { twice.readInt16(); }), pf::errTypeMismatch);
}

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qv_seqfile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "old.trn", fs::perms::owner_all, ec);
        fs::permissions(dir_ / "store", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::size_t entries() const {
        std::size_t n = 0;
        for (auto it = fs::directory_iterator(dir_); it != fs::directory_iterator(); ++it) ++n;
        return n;
    }
    fs::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheFileAndReadsItBack) {
    std::string path = (dir_ / "a.lpm").string();
    pf::writeFileAtomically(path, "first\r\n");
    pf::writeFileAtomically(path, std::string("1,\"x\"\r\n\0z", 10));
    EXPECT_EQ(pf::readFileBytes(path), std::string("1,\"x\"\r\n\0z", 10));
    EXPECT_EQ(entries(), 1u);  // no temporary file left beside it
}

TEST_F(AtomicWrite, FailureKeepsTheOldFile) {
    fs::path old = dir_ / "old.trn";
    pf::writeFileAtomically(old.string(), "old contents");
    fs::permissions(old, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(errorOf([&] { pf::writeFileAtomically(old.string(), "new"); }),
              pf::errPermissionDenied);
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(pf::readFileBytes(old.string()), "old contents");

    EXPECT_EQ(errorOf([&] { pf::writeFileAtomically((dir_ / "no" / "x.trn").string(), "x"); }),
              pf::errPathNotFound);
    EXPECT_EQ(errorOf([&] { pf::writeFileAtomically(dir_.string(), "x"); }), pf::errPathFileAccess);
    EXPECT_EQ(entries(), 1u);
}

// The temporary file has a short name of its own in the target's folder, so a name the
// folder takes is saved, up to the file system's longest (255 bytes on the usual ones).
TEST_F(AtomicWrite, EveryNameTheFolderTakesIsSaved) {
    for (std::size_t length : {1u, 8u, 248u, 249u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 1, 'q') + "M";
        const fs::path path = dir_ / name;
        if (!std::ofstream(path)) {
            GTEST_LOG_(INFO) << "this file system takes no name of " << length << " bytes";
            continue;
        }
        fs::remove(path);
        pf::writeFileAtomically(path.string(), "first\r\n");
        pf::writeFileAtomically(path.string(), "second\r\n");
        EXPECT_EQ(pf::readFileBytes(path.string()), "second\r\n");
        EXPECT_EQ(entries(), 1u);
        fs::remove(path);
    }
    // One byte beyond what the folder takes fails as the name does, and leaves nothing.
    const fs::path tooLong = dir_ / std::string(256, 'q');
    if (!std::ofstream(tooLong)) {
        EXPECT_EQ(errorOf([&] { pf::writeFileAtomically(tooLong.string(), "x"); }), pf::errPathFileAccess);
        EXPECT_EQ(entries(), 0u);
    }
}

TEST_F(AtomicWrite, ReplacementDroppedUncommittedLeavesTheTarget) {
    const fs::path target = dir_ / (std::string(240, 'r') + ".pdf");
    pf::writeFileAtomically(target.string(), "earlier");
    {
        pf::FileReplacement file(target.string());
        const fs::path temp = file.tempPath();
        EXPECT_EQ(temp.parent_path(), dir_);
        EXPECT_LT(temp.filename().string().size(), 16u);
        EXPECT_TRUE(fs::exists(temp));
        std::ofstream(temp) << "half";
    }
    EXPECT_EQ(pf::readFileBytes(target.string()), "earlier");
    EXPECT_EQ(entries(), 1u);
}

// Saved through a symbolic link, the file the link names takes the new contents and
// the link stays a link: a link to an absolute name, a relative one read from the link's
// own folder (not the working folder), and a chain of both across folders.
TEST_F(AtomicWrite, ThroughALinkTheNamedFileIsReplaced) {
    fs::create_directories(dir_ / "store" / "deep");
    fs::create_directories(dir_ / "links");
    const fs::path file = dir_ / "store" / "deep" / "p.trn";
    struct Case {
        const char* name;
        fs::path link;
        std::vector<std::pair<fs::path, fs::path>> links;  // made in this order: (link, what it holds)
    };
    const std::vector<Case> cases = {
        {"absolute", dir_ / "links" / "a.trn", {{dir_ / "links" / "a.trn", file}}},
        {"relative", dir_ / "store" / "r.trn", {{dir_ / "store" / "r.trn", "deep/p.trn"}}},
        {"chain",
         dir_ / "links" / "c1.trn",
         {{dir_ / "store" / "deep" / "c3.trn", "p.trn"},
          {dir_ / "store" / "c2.trn", dir_ / "store" / "deep" / "c3.trn"},
          {dir_ / "links" / "c1.trn", "../store/c2.trn"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::writeFileAtomically(file.string(), "old");
        for (const auto& [link, to] : c.links) fs::create_symlink(to, link);
        const fs::path away = fs::current_path();
        fs::current_path(dir_ / "links");  // a relative link must not be read from here
        pf::writeFileAtomically(c.link.string(), "new");
        fs::current_path(away);
        EXPECT_EQ(pf::readFileBytes(file.string()), "new");
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
            EXPECT_EQ(fs::read_symlink(link), to);
        }
        // Nothing left beside the file or the links.
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (!fs::is_directory(fs::symlink_status(e.path()))) names.push_back(e.path().filename().string());
        EXPECT_EQ(names.size(), c.links.size() + 1);
        for (const auto& [link, to] : c.links) fs::remove(link);
    }
}

// A failure through a link leaves the link and the file it names as they were: a write
// that cannot be finished, a read-only file, a read-only folder. (The permission bits
// are tested for every user, root included.)
TEST_F(AtomicWrite, ThroughALinkAFailureKeepsTheLinkAndTheFile) {
    fs::create_directories(dir_ / "store");
    const fs::path file = dir_ / "store" / "p.mrk";
    const fs::path link = dir_ / "p.mrk";
    fs::create_symlink("store/p.mrk", link);
    pf::writeFileAtomically(file.string(), "old");
    auto unchanged = [&] {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(fs::read_symlink(link), "store/p.mrk");
        EXPECT_EQ(pf::readFileBytes(file.string()), "old");
        EXPECT_EQ(entries(), 2u);
        std::size_t stored = 0;
        for (auto it = fs::directory_iterator(dir_ / "store"); it != fs::directory_iterator(); ++it) ++stored;
        EXPECT_EQ(stored, 1u);
    };
    {
        SCOPED_TRACE("dropped uncommitted");
        pf::FileReplacement replacement(link.string());
        EXPECT_EQ(fs::path(replacement.tempPath()).parent_path(), dir_ / "store");
        std::ofstream(replacement.tempPath()) << "half";
    }
    unchanged();
    {
        SCOPED_TRACE("write stopped short");
        // A file-size limit stands in for a full disk.
        const int error = errorOf([&] {
            const qvtest::FileSizeLimit limit(1024);
            pf::writeFileAtomically(link.string(), std::string(100000, 'n'));
        });
        EXPECT_EQ(error, pf::errDeviceIO);
        unchanged();
    }
    {
        SCOPED_TRACE("read-only file");
        fs::permissions(file, fs::perms::owner_read);
        EXPECT_EQ(errorOf([&] { pf::writeFileAtomically(link.string(), "new"); }), pf::errPermissionDenied);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        unchanged();
    }
    {
        SCOPED_TRACE("read-only folder");
        const fs::perms was = fs::status(dir_ / "store").permissions();
        fs::permissions(dir_ / "store", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(errorOf([&] { pf::writeFileAtomically(link.string(), "new"); }), pf::errPermissionDenied);
        fs::permissions(dir_ / "store", was);
        unchanged();
    }
}

// A dangling link names the file Save creates, where its folder exists; a link to a
// missing folder fails as a missing folder does; a loop of links fails. A file with
// another (hard) name gets a new file under the saved name, and the other name keeps the
// old contents whatever happens.
TEST_F(AtomicWrite, DanglingLinksLoopsAndHardLinks) {
    fs::create_directories(dir_ / "store");
    fs::create_symlink("store/new.dsn", dir_ / "dangling.dsn");
    pf::writeFileAtomically((dir_ / "dangling.dsn").string(), "made");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "dangling.dsn")));
    EXPECT_EQ(pf::readFileBytes((dir_ / "store" / "new.dsn").string()), "made");

    fs::create_symlink("gone/x.dsn", dir_ / "nowhere.dsn");
    EXPECT_EQ(errorOf([&] { pf::writeFileAtomically((dir_ / "nowhere.dsn").string(), "x"); }), pf::errPathNotFound);
    EXPECT_FALSE(fs::exists(dir_ / "gone"));

    fs::create_symlink("loop2.dsn", dir_ / "loop1.dsn");
    fs::create_symlink("loop1.dsn", dir_ / "loop2.dsn");
    EXPECT_EQ(errorOf([&] { pf::writeFileAtomically((dir_ / "loop1.dsn").string(), "x"); }), pf::errPathFileAccess);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "loop1.dsn")));

    const fs::path saved = dir_ / "store" / "saved.dsn", other = dir_ / "other.dsn";
    pf::writeFileAtomically(saved.string(), "old");
    fs::create_hard_link(saved, other);
    pf::writeFileAtomically(saved.string(), "new");
    EXPECT_EQ(pf::readFileBytes(saved.string()), "new");
    EXPECT_EQ(pf::readFileBytes(other.string()), "old");
    EXPECT_EQ(fs::hard_link_count(other), 1u);
}

// What a dialog may ask before anything is written: the obstacle found without touching
// the file system is the one the replacement itself meets, name by name.
TEST_F(AtomicWrite, TheObstacleSeenBeforehandIsTheOneTheReplacementMeets) {
    fs::create_directories(dir_ / "store");
    fs::create_directories(dir_ / "locked");
    std::ofstream(dir_ / "store" / "old.pdf") << "old";
    std::ofstream(dir_ / "plain") << "a file, not a folder";
    std::ofstream(dir_ / "store" / "kept.pdf") << "kept";
    fs::permissions(dir_ / "store" / "kept.pdf", fs::perms::owner_read);
    fs::create_symlink("store/new.pdf", dir_ / "dangling.pdf");
    fs::create_symlink("store/old.pdf", dir_ / "linked.pdf");
    fs::create_symlink("gone/x.pdf", dir_ / "nowhere.pdf");
    fs::create_symlink("loop2.pdf", dir_ / "loop1.pdf");
    fs::create_symlink("loop1.pdf", dir_ / "loop2.pdf");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        std::string name;
        int obstacle;
    };
    const Case cases[] = {
        {"a new file", (dir_ / "store" / "new.pdf").string(), 0},
        {"an existing file", (dir_ / "store" / "old.pdf").string(), 0},
        {"a dangling link", (dir_ / "dangling.pdf").string(), 0},
        {"a link to a file", (dir_ / "linked.pdf").string(), 0},
        {"no name", "", pf::errBadFileNameOrNumber},
        {"a folder", (dir_ / "store").string(), pf::errPathFileAccess},
        {"a read-only file", (dir_ / "store" / "kept.pdf").string(), pf::errPermissionDenied},
        {"in a read-only folder", (dir_ / "locked" / "x.pdf").string(), pf::errPermissionDenied},
        {"in a missing folder", (dir_ / "gone" / "x.pdf").string(), pf::errPathNotFound},
        {"under a file", (dir_ / "plain" / "x.pdf").string(), pf::errPathNotFound},
        {"a link to a missing folder", (dir_ / "nowhere.pdf").string(), pf::errPathNotFound},
        {"a loop of links", (dir_ / "loop1.pdf").string(), pf::errPathFileAccess},
    };
    auto tree = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            names.push_back(e.path().string() + (fs::is_symlink(fs::symlink_status(e.path())) ? " link" : ""));
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = tree();
        EXPECT_EQ(pf::replacementObstacle(c.name), c.obstacle);
        EXPECT_EQ(tree(), before) << "the test touched the file system";
        EXPECT_EQ(errorOf([&] { pf::FileReplacement replacement(c.name); }), c.obstacle);
    }
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    fs::permissions(dir_ / "store" / "kept.pdf", fs::perms::owner_all);
}

TEST_F(AtomicWrite, ReadFailures) {
    EXPECT_EQ(errorOf([&] { pf::readFileBytes((dir_ / "missing.inv").string()); }),
              pf::errFileNotFound);
    EXPECT_EQ(errorOf([&] { pf::readFileBytes((dir_ / "no" / "missing.inv").string()); }),
              pf::errPathNotFound);
    EXPECT_EQ(errorOf([&] { pf::readFileBytes(dir_.string()); }), pf::errPathFileAccess);
}

}  // namespace
