#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lp/core/IntegerSection.h"
#include "lp/core/LPBlock.h"
#include "lp/core/TextModel.h"
#include "platform/core/Array.h"
#include "platform/core/Value.h"

namespace {

using QVLP::IntegerChoice;

class IntegerSectionTest : public ::testing::Test {
protected:
    void SetUp() override { setProblem(2, {"X1", "X2", "X3"}); }
    void setProblem(int m, const std::vector<std::string>& names) {
        lp = qv::LPBlock{};
        QVLP::InitLPArrays(lp);
        lp.intConstraintCount = m;
        lp.intVariableCount = static_cast<int>(names.size());
        for (std::size_t j = 0; j < names.size(); ++j)
            lp.strVariableNames(static_cast<long>(j) + 1) = names[j];
    }
    std::vector<std::string> lines(long from, long to) const {
        std::vector<std::string> out;
        for (long p = from; p <= to; ++p) out.push_back(lp.strModelLines(p));
        return out;
    }
    qv::LPBlock lp;
};

TEST_F(IntegerSectionTest, WritesEachChoice) {
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {true, false, true}, {false, true, false});
    EXPECT_EQ(lines(5, 10), (std::vector<std::string>{"BIN", "1", "3", "INT", "2", ""}));

    // The option alone decides: list selections are not written.
    QVLP::WriteIntegerSection(lp, IntegerChoice::AllBinary, {false, false, false}, {true, true, true});
    EXPECT_EQ(lp.strModelLines(5), "DBI");
    QVLP::WriteIntegerSection(lp, IntegerChoice::AllGeneral, {true, false, false}, {});
    EXPECT_EQ(lp.strModelLines(5), "DIN");
    EXPECT_EQ(lp.strModelLines(6), "1");  // later lines untouched

    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {}, {});
    EXPECT_EQ(lines(5, 7), (std::vector<std::string>{"BIN", "INT", ""}));
}

TEST_F(IntegerSectionTest, ReadsEachKeyword) {
    struct Case {
        std::vector<std::string> section;  // from line m + 3
        std::vector<int> kinds;            // variables 1..3
        int count;
    };
    const int B = QVLP::kBinary, G = QVLP::kGeneralInteger, N = QVLP::kNotInteger;
    const std::vector<Case> cases = {
        {{"DBI", "1"}, {B, B, B}, 3},
        {{"DIN"}, {G, G, G}, 3},
        {{"BIN", "1", "3", "INT", "2", ""}, {B, G, B}, 3},
        {{"BIN", "INT", ""}, {N, N, N}, 0},
        {{"INT", "2", "BIN", "3", ""}, {N, G, B}, 2},        // opening with INT is accepted
        {{"BIN", "2", "4", "INT", "2", ""}, {N, G, N}, 1},   // no such column skipped, last kind wins
        {{"BIN", "1", "", "2", ""}, {B, N, N}, 1},           // the first empty line ends it
        {{"BIN", "X1", "0", "-1", "02", ""}, {N, B, N}, 1},  // only a column number counts
        {{"bin", "1", ""}, {N, N, N}, 0},
        {{""}, {N, N, N}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.front());
        SetUp();
        for (std::size_t k = 0; k < c.section.size(); ++k)
            lp.strModelLines(5 + static_cast<long>(k)) = c.section[k];
        QVLP::IntegerMarks marks = QVLP::ReadIntegerSection(lp);
        EXPECT_EQ(std::vector<int>(marks.kinds.begin() + 1, marks.kinds.end()), c.kinds);
        EXPECT_EQ(marks.count, c.count);
    }
}

// Whatever the variables are called, markers' names and look-alikes included, the picks
// come back as picked, and the dialog reopens with them.
TEST_F(IntegerSectionTest, NamesNeverChangeThePicks) {
    const std::vector<std::vector<std::string>> namings = {
        {"INT", "X2", "BIN"}, {"BIN", "INT", "X3"}, {"x1", "X1", "bin"}, {"DBI", "DIN", "1"}, {"X2", "X1", "X1"}};
    const std::vector<bool> bin = {true, false, true}, gen = {false, true, false};
    for (const auto& names : namings) {
        SCOPED_TRACE(names.front() + "," + names[1] + "," + names[2]);
        setProblem(1, names);
        QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, bin, gen);
        QVLP::IntegerMarks marks = QVLP::ReadIntegerSection(lp);
        EXPECT_EQ(marks.kinds, (std::vector<int>{0, QVLP::kBinary, QVLP::kGeneralInteger, QVLP::kBinary}));
        EXPECT_EQ(marks.count, 3);
        QVLP::IntegerDialogState again = QVLP::ReadIntegerDialogState(lp);
        EXPECT_EQ(again.binarySelected, bin);
        EXPECT_EQ(again.generalSelected, gen);
        // Binary alone, the general list empty: the list of one kind ends where it should.
        QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {false, true, false}, {});
        EXPECT_EQ(QVLP::ReadIntegerSection(lp).kinds, (std::vector<int>{0, 0, QVLP::kBinary, 0}));
    }
}

// Delete Variable: the picks follow their columns.
TEST_F(IntegerSectionTest, DeletedColumnTakesItsPickAlong) {
    setProblem(1, {"A", "B", "C", "D"});
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {true, false, false, true}, {false, true, false, false});
    QVLP::RemoveIntegerColumn(lp, 2);
    lp.intVariableCount = 3;
    QVLP::IntegerDialogState after = QVLP::ReadIntegerDialogState(lp);
    EXPECT_EQ(after.choice, IntegerChoice::Multiple);
    EXPECT_EQ(after.binarySelected, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(after.generalSelected, (std::vector<bool>{false, false, false}));
    // An all-binary choice stays all binary.
    QVLP::WriteIntegerSection(lp, IntegerChoice::AllBinary, {}, {});
    QVLP::RemoveIntegerColumn(lp, 1);
    lp.intVariableCount = 2;
    EXPECT_EQ(QVLP::ReadIntegerDialogState(lp).choice, IntegerChoice::AllBinary);
    EXPECT_EQ(QVLP::ReadIntegerDialogState(lp).binarySelected, (std::vector<bool>{true, true}));
}

// A second Solve with fewer picks: its section ends with its own empty line, so the
// engine reads none of the first Solve's columns left below it, and the dialog opens
// with the second answer alone.
TEST_F(IntegerSectionTest, ASecondSolveReplacesTheFirstSolvesPicks) {
    setProblem(1, {"A", "B", "C", "D"});
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {true, true, true, true}, {});
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {false, true}, {});
    EXPECT_EQ(lines(4, 10), (std::vector<std::string>{"BIN", "2", "INT", "", "4", "INT", ""}));
    QVLP::IntegerMarks marks = QVLP::ReadIntegerSection(lp);
    EXPECT_EQ(marks.kinds, (std::vector<int>{0, 0, QVLP::kBinary, 0, 0}));
    EXPECT_EQ(marks.count, 1);
    QVLP::IntegerDialogState again = QVLP::ReadIntegerDialogState(lp);
    EXPECT_EQ(again.binarySelected, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(again.generalSelected, (std::vector<bool>{false, false, false, false}));
}

TEST_F(IntegerSectionTest, ALargestSectionFitsTheModel) {
    std::vector<std::string> names;
    for (int j = 1; j <= 100; ++j) names.push_back("V" + std::to_string(j));
    setProblem(50, names);
    std::vector<bool> all(100, true);
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, all, all);
    EXPECT_EQ(lp.strModelLines(255), "");
    EXPECT_EQ(lp.strModelLines(254), "100");
    EXPECT_EQ(QVLP::ReadIntegerSection(lp).count, 100);
}

TEST_F(IntegerSectionTest, AListWithoutItsEmptyLineStopsAtTheLastLine) {
    lp.strModelLines(5) = "INT";
    for (long p = 6; p <= 255; ++p) lp.strModelLines(p) = "2";
    QVLP::IntegerMarks marks = QVLP::ReadIntegerSection(lp);
    EXPECT_EQ(marks.count, 1);
    EXPECT_EQ(marks.kinds[2], QVLP::kGeneralInteger);
    lp.strModelLines(5) = "BIN";
    EXPECT_EQ(QVLP::ReadIntegerSection(lp).kinds[2], QVLP::kBinary);
    // Lines in the model are no answer of the dialog: it opens with its default.
    EXPECT_EQ(QVLP::ReadIntegerDialogState(lp).choice, IntegerChoice::AllGeneral);
}

TEST_F(IntegerSectionTest, DialogReopensWithThePreviousChoice) {
    QVLP::IntegerDialogState fresh = QVLP::ReadIntegerDialogState(lp);
    EXPECT_EQ(fresh.choice, IntegerChoice::AllGeneral);
    EXPECT_EQ(fresh.generalSelected, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(fresh.binarySelected, (std::vector<bool>{false, false, false}));

    const std::vector<bool> bin = {true, false, false}, gen = {false, false, true};
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, bin, gen);
    QVLP::IntegerDialogState again = QVLP::ReadIntegerDialogState(lp);
    EXPECT_EQ(again.choice, IntegerChoice::Multiple);
    EXPECT_EQ(again.binarySelected, bin);
    EXPECT_EQ(again.generalSelected, gen);

    QVLP::WriteIntegerSection(lp, IntegerChoice::AllBinary, {}, {});
    QVLP::IntegerDialogState binary = QVLP::ReadIntegerDialogState(lp);
    EXPECT_EQ(binary.choice, IntegerChoice::AllBinary);
    EXPECT_EQ(binary.binarySelected, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(binary.generalSelected, (std::vector<bool>{false, false, false}));

    // The picks stay with the variables when the constraints change: a constraint added
    // or deleted moves line m + 3, and a store writes a constraint over the old section.
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, bin, gen);
    for (int m : {3, 1}) {
        lp.intConstraintCount = m;
        lp.strModelLines(5) = "1X1<4";
        QVLP::IntegerDialogState moved = QVLP::ReadIntegerDialogState(lp);
        EXPECT_EQ(moved.choice, IntegerChoice::Multiple) << m;
        EXPECT_EQ(moved.binarySelected, bin) << m;
        EXPECT_EQ(moved.generalSelected, gen) << m;
    }
    // New and Open start from the default.
    QVLP::InitLPArrays(lp);
    EXPECT_EQ(QVLP::ReadIntegerDialogState(lp).choice, IntegerChoice::AllGeneral);
}

// Variables added since the last Solve: with Multiple they are picked in neither list,
// with all binary or all general they are of that kind, as the option says.
TEST_F(IntegerSectionTest, AddedVariablesTakeTheOptionsKind) {
    struct Case {
        IntegerChoice choice;
        std::vector<bool> binary, general;  // five variables, after two added to three
    } cases[] = {
        {IntegerChoice::Multiple, {true, false, false, false, false}, {false, false, true, false, false}},
        {IntegerChoice::AllBinary, {true, true, true, true, true}, {false, false, false, false, false}},
        {IntegerChoice::AllGeneral, {false, false, false, false, false}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SetUp();
        QVLP::WriteIntegerSection(lp, c.choice, {true, false, false}, {false, false, true});
        lp.intVariableCount = 5;
        const QVLP::IntegerDialogState st = QVLP::ReadIntegerDialogState(lp);
        EXPECT_EQ(st.choice, c.choice);
        EXPECT_EQ(st.binarySelected, c.binary);
        EXPECT_EQ(st.generalSelected, c.general);
        // Deleting an added variable leaves the others' picks where they were.
        QVLP::RemoveIntegerColumn(lp, 4);
        lp.intVariableCount = 4;
        EXPECT_EQ(QVLP::ReadIntegerDialogState(lp).binarySelected,
                  std::vector<bool>(c.binary.begin(), c.binary.end() - 1));
    }
}

TEST_F(IntegerSectionTest, EngineArraysGetFlagsBoundsAndCount) {
    QVLP::WriteIntegerSection(lp, IntegerChoice::Multiple, {false, true, false}, {true, false, false});
    pf::Array<int> flags;
    pf::Array<pf::Value> upper;
    flags.ReDim(200);
    upper.ReDim(200);
    const double infinity = 1e15;
    for (long j = 1; j <= 100; ++j) upper(j) = infinity;
    lp.intIntegerCount = 7;
    QVLP::ReadIntegerSection(lp, flags, upper, infinity);
    EXPECT_EQ(lp.intIntegerCount, 2);
    EXPECT_EQ(flags(1), 1);
    EXPECT_EQ(flags(2), 1);
    EXPECT_EQ(flags(3), 0);
    EXPECT_EQ(upper(1).num(), infinity);
    EXPECT_EQ(upper(2).num(), 1);
    EXPECT_EQ(upper(3).num(), infinity);
}

}  // namespace
