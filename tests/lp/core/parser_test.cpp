#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp/core/LPBlock.h"
#include "lp/core/Parser.h"
#include "lp/core/TextModel.h"

namespace {

class ParserTest : public ::testing::Test {
protected:
    // lines[0] is the objective (model line 2); m is the number of lines after it
    // unless given.
    QVLP::ParseResult parse(const std::vector<std::string>& lines, int m = -1) {
        // The block is rebuilt on each call because the parser writes into whatever state it
        // finds. This also means a later parse in the same test loses the earlier results.
        lp = qv::LPBlock{};
        // The report decimals start at 3, the value the decimals test expects when no coefficient
        // has more.
        lp.intReportDecimals = 3;
        QVLP::InitLPArrays(lp);
        // By default m counts the lines after the objective. Passing m lets a test declare a count
        // that differs from the lines, for example 0 for a lone objective, or the fuzz count.
        lp.intConstraintCount = m >= 0 ? m : static_cast<int>(lines.size()) - 1;
        // Writes no model line past 255.
        for (std::size_t k = 0; k < lines.size() && k + 2 <= 255; ++k)
            lp.strModelLines(static_cast<long>(k) + 2) = lines[k];
        return QVLP::ParseModelLines(lp);
    }
    // a reads a cell's numeric value, and written tells whether the parser stored anything there.
    // Together they separate an explicit 0 from a cell that was never touched.
    double a(long i, long j) const { return lp.dblProblemMatrix(i, j).num(); }
    bool written(long i, long j) const { return !lp.dblProblemMatrix(i, j).IsEmpty(); }
    qv::LPBlock lp;
};

TEST_F(ParserTest, WorkedExamples) {
    ASSERT_TRUE(parse({"MAX 3X1+5X2", "2X1+4X2<=20"}).ok);
    ASSERT_EQ(lp.intVariableCount, 2);
    EXPECT_EQ(lp.strVariableNames(1), "X1");
    EXPECT_EQ(lp.strVariableNames(2), "X2");
    EXPECT_EQ(lp.intOptimizationType, 0);
    EXPECT_EQ(a(0, 1), 3);
    EXPECT_EQ(a(0, 2), 5);
    // With no constant in the objective, column 0 of row 0 reads 0.
    EXPECT_EQ(a(0, 0), 0);
    EXPECT_EQ(a(1, 1), 2);
    EXPECT_EQ(a(1, 2), 4);
    // A "<=" relation is stored as code 2, and intModelRow counts the constraint rows actually
    // stored.
    EXPECT_EQ(lp.intConstraintRelations(1), 2);
    EXPECT_EQ(a(1, 0), 20);
    EXPECT_EQ(lp.intModelRow, 1);

    ASSERT_TRUE(parse({"MIN X1-X2", "-X1+X2>=-4"}).ok);
    EXPECT_EQ(lp.intOptimizationType, 1);
    EXPECT_EQ(a(0, 1), 1);
    EXPECT_EQ(a(0, 2), -1);
    EXPECT_EQ(a(1, 1), -1);
    EXPECT_EQ(a(1, 2), 1);
    // ">=" gives code 4, and the negative right-hand side -4 is kept as written.
    EXPECT_EQ(lp.intConstraintRelations(1), 4);
    EXPECT_EQ(a(1, 0), -4);
}

// One constraint line read after the objective "MAX 1A+1B"; a and b are the
// coefficients of A and B, nan where the line writes nothing.
struct LineCase {
    const char* line;
    double a, b;
    // Relation codes seen in these cases: 2 for < and <=, 3 for =, 4 for > and >=, and 0 when the
    // line has none.
    int relation;
    double rhs;
};

TEST_F(ParserTest, ConstraintLines) {
    // nan marks a cell the line never writes. It must be tested with isnan, because EXPECT_EQ
    // against nan always fails, which is why the value checks below are guarded.
    const double none = std::nan("");
    const std::vector<LineCase> cases = {
        {" 3 A + 2B < 7 ", 3, 2, 2, 7},      // blanks anywhere
        {"A-B=0", 1, -1, 3, 0},              // implicit 1 and -1
        {"-A>=+5", -1, none, 4, 5},
        {"2.5A+.5B<=1.25", 2.5, 0.5, 2, 1.25},
        {"3A+5<7", 3, none, 2, 7},           // a number without a name is dropped
        {"3A+2B", 3, 2, 0, 0},               // no relation: code 0, rhs 0
        {"1A+2A<1", 2, none, 2, 1},          // the last occurrence counts
        {"<10", none, none, 2, 10},          // all coefficients zero
        {"2A++2B<1", 2, 2, 2, 1},            // a typed "+2" after the store's "+"
        {"A+-B<1", 1, -1, 2, 1},
        {"A>", 1, none, 4, 0},               // empty right-hand side
        {"A<-", 1, none, 2, 0},              // a lone sign as right-hand side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The objective declares A and B first, so they are columns 1 and 2. The count staying at
        // 2 shows that these lines add no variables.
        QVLP::ParseResult r = parse({"MAX 1A+1B", c.line});
        ASSERT_TRUE(r.ok) << r.messageText;
        EXPECT_EQ(lp.intVariableCount, 2);
        EXPECT_EQ(written(1, 1), !std::isnan(c.a));
        if (!std::isnan(c.a)) {
            EXPECT_EQ(a(1, 1), c.a);
        }
        EXPECT_EQ(written(1, 2), !std::isnan(c.b));
        if (!std::isnan(c.b)) {
            EXPECT_EQ(a(1, 2), c.b);
        }
        EXPECT_EQ(lp.intConstraintRelations(1), c.relation);
        EXPECT_EQ(a(1, 0), c.rhs);
    }
}

TEST_F(ParserTest, NamesAreCaseSensitiveAndDigitsJoinTheName) {
    // Blanks are skipped, so the "2" after X1 continues the name: "X12X2" becomes variable 3 with
    // coefficient 3. Because names are case-sensitive, x1 is a separate variable 2.
    ASSERT_TRUE(parse({"MAX X1+x1", "3X1 2X2<4"}).ok);
    ASSERT_EQ(lp.intVariableCount, 3);
    EXPECT_EQ(lp.strVariableNames(2), "x1");
    EXPECT_EQ(lp.strVariableNames(3), "X12X2");
    EXPECT_EQ(a(1, 3), 3);
}

TEST_F(ParserTest, OptimizationKeywordOnlyAtTheStartOfTheObjective) {
    // Only the leading MIN is read as the keyword. MAXQ, MINX, MAX and MAXCOST become variables 1
    // to 4, and "-MAX" puts -1 in column 3.
    ASSERT_TRUE(parse({"MIN 2MAXQ+3MINX-MAX", "2MAXCOST+MINX<5"}).ok);
    EXPECT_EQ(lp.intOptimizationType, 1);
    ASSERT_EQ(lp.intVariableCount, 4);
    EXPECT_EQ(lp.strVariableNames(1), "MAXQ");
    EXPECT_EQ(lp.strVariableNames(2), "MINX");
    EXPECT_EQ(lp.strVariableNames(3), "MAX");
    EXPECT_EQ(lp.strVariableNames(4), "MAXCOST");
    EXPECT_EQ(a(0, 3), -1);
    EXPECT_EQ(a(1, 4), 2);
    EXPECT_EQ(a(1, 2), 1);

    // The type is set to 1 first, but the helper rebuilds the block. So the 0 below comes from the
    // parser reading " M A X" as the keyword.
    lp.intOptimizationType = 1;
    ASSERT_TRUE(parse({" M A X3A", "A<1"}).ok);  // blanks inside the keyword are skipped too
    EXPECT_EQ(lp.intOptimizationType, 0);
    EXPECT_EQ(a(0, 1), 3);

    // No keyword: the type stays.
    lp = qv::LPBlock{};
    // Built by hand rather than through parse, so that the type of 1 reaches the parser. An
    // objective with no keyword must leave it as it is.
    QVLP::InitLPArrays(lp);
    lp.intOptimizationType = 1;
    lp.intConstraintCount = 1;
    lp.strModelLines(2) = "3A";
    lp.strModelLines(3) = "A<1";
    ASSERT_TRUE(QVLP::ParseModelLines(lp).ok);
    EXPECT_EQ(lp.intOptimizationType, 1);
}

TEST_F(ParserTest, ObjectiveEndingInANumberStoresItAsColumnZero) {
    ASSERT_TRUE(parse({"MAX 3X1+5", "X1<1"}).ok);
    // The trailing "+5" has no name, so it goes to column 0 of the objective row, while "3X1" goes
    // to column 1.
    EXPECT_EQ(a(0, 0), 5);
    EXPECT_EQ(a(0, 1), 3);
}

TEST_F(ParserTest, BlankLinesAreSkippedWithoutUsingARow) {
    // The blank third line is skipped: "B>2" becomes row 2, and row 3 keeps relation 0 and an
    // unwritten right-hand side.
    ASSERT_TRUE(parse({"MAX A+B", "A<1", "   ", "B>2"}).ok);
    EXPECT_EQ(lp.intModelRow, 2);
    EXPECT_EQ(lp.intConstraintRelations(2), 4);
    EXPECT_EQ(a(2, 0), 2);
    EXPECT_EQ(lp.intConstraintRelations(3), 0);
    EXPECT_FALSE(written(3, 0));
}

TEST_F(ParserTest, CoefficientTextsRaiseDecimalsRightHandSidesDoNot) {
    // The coefficient 2.12345 has five decimals and raises the report decimals from 3 to 5 and the
    // round digits to 8. The six-decimal right-hand side changes neither. A one-decimal
    // coefficient leaves 3 and 0.
    ASSERT_TRUE(parse({"MAX A", "2.12345A<10.123456"}).ok);
    EXPECT_EQ(lp.intReportDecimals, 5);
    EXPECT_EQ(lp.intRoundDigits, 8);
    ASSERT_TRUE(parse({"MAX A", "2.1A<10.123456"}).ok);
    EXPECT_EQ(lp.intReportDecimals, 3);
    EXPECT_EQ(lp.intRoundDigits, 0);
}

// Builds "MAX 1V1+2V2+...", so Vj has coefficient j and column 100 of the objective holds 100.
std::string manyNames(int count) {
    std::string line = "MAX ";
    for (int j = 1; j <= count; ++j) line += (j > 1 ? "+" : "") + std::to_string(j) + "V" + std::to_string(j);
    return line;
}

TEST_F(ParserTest, AHundredVariablesReadTheHundredFirstIsRefused) {
    QVLP::ParseResult r = parse({manyNames(100), "V1<1"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(lp.intVariableCount, 100);
    EXPECT_EQ(a(0, 100), 100);

    r = parse({manyNames(100), "V1+V101+V2<1", "V1<2"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageTitle, "Problem Error");
    EXPECT_EQ(r.messageText,
              "YOUR PROBLEM HAS EXCEEDED THE DIMENSIONS OF THIS PROGRAM.  THE NUMBER OF "
              "DECISION VARIABLES EXCEEDS 100.");
    EXPECT_EQ(r.icon, 16);
    EXPECT_EQ(lp.intVariableCount, 100);
    EXPECT_EQ(a(1, 1), 1);            // stored before the refusal
    EXPECT_FALSE(written(1, 2));      // the rest of the line is not read
    EXPECT_FALSE(written(2, 1));      // nor the later lines
}

TEST_F(ParserTest, ConstraintCountOutsideTheLimitsIsRefused) {
    std::vector<std::string> lines = {"MAX A"};
    // 51 constraints are refused before any variable is read, so the count is 0. Dropping one
    // gives 50, which is accepted, and row 50 holds its right-hand side.
    for (int i = 1; i <= 51; ++i) lines.push_back("A<" + std::to_string(i));
    QVLP::ParseResult r = parse(lines);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageTitle, "Problem Error");
    EXPECT_EQ(r.messageText,
              "YOUR PROBLEM HAS EXCEEDED THE DIMENSIONS OF THIS PROGRAM.  THE NUMBER OF "
              "CONSTRAINTS EXCEEDS 50.");
    EXPECT_EQ(lp.intVariableCount, 0);

    lines.pop_back();
    EXPECT_TRUE(parse(lines).ok);
    EXPECT_EQ(a(50, 0), 50);

    // Zero constraints are refused, and so are counts of 32000 and -3 set directly on the block.
    EXPECT_FALSE(parse({"MAX A"}, 0).ok);
    lp = qv::LPBlock{};
    QVLP::InitLPArrays(lp);
    lp.intConstraintCount = 32000;
    EXPECT_FALSE(QVLP::ParseModelLines(lp).ok);
    lp.intConstraintCount = -3;
    EXPECT_FALSE(QVLP::ParseModelLines(lp).ok);
}

TEST_F(ParserTest, UnreadableLinesAreRefused) {
    struct Bad {
        std::vector<std::string> lines;
        const char* text;
    };
    // The cases are: a relation in the objective, an empty objective, a doubled relation, "=>", a
    // name after the relation, a number before a minus sign, two decimal points in a coefficient
    // or a right-hand side, and an objective ending in a sign. Constraint numbers in the text
    // count from 1.
    const std::vector<Bad> cases = {
        {{"MAX A<5", "A<1"}, "YOUR PROBLEM FILE CANNOT BE READ.  THE OBJECTIVE FUNCTION IS NOT VALID."},
        {{"MAX ", "<1"}, "YOUR PROBLEM FILE CANNOT BE READ.  THE OBJECTIVE FUNCTION IS NOT VALID."},
        {{"MAX A", "A<<5"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID."},
        {{"MAX A", "A<1", "A=>5"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 2 IS NOT VALID."},
        {{"MAX A", "A<5B"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID."},
        {{"MAX A", "3-A<5"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID."},
        {{"MAX A", "1.2.3A<4"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID."},
        {{"MAX A", "A<1.2.3"}, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID."},
        {{"MAX A+5-", "A<1"}, "YOUR PROBLEM FILE CANNOT BE READ.  THE OBJECTIVE FUNCTION IS NOT VALID."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        QVLP::ParseResult r = parse(c.lines);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageTitle, "Problem Error");
        EXPECT_EQ(r.messageText, c.text);
        EXPECT_EQ(r.icon, 16);
    }
}

// A name is a letter or "_" followed by letters, digits and "_", as the name row takes
// them. Any other character where a name goes (a Tab or a line break left in a line by
// hand included) refuses the line: it would otherwise make a variable the user never
// named, as "X2" and a Tab in "1X1+1X2<4" once did.
TEST_F(ParserTest, NamesHoldOnlyLettersDigitsAndUnderscores) {
    // Digits and underscores are taken after the first character, and a name may start with "_".
    ASSERT_TRUE(parse({"MAX 3_a1+2Xy_9", "1_a1+1Xy_9<4"}).ok);
    EXPECT_EQ(lp.intVariableCount, 2);
    EXPECT_EQ(lp.strVariableNames(1), "_a1");
    EXPECT_EQ(lp.strVariableNames(2), "Xy_9");

    // Tabs, line breaks, control characters, punctuation, DEL and a two-byte non-ASCII sequence.
    // The trace shows the first byte as a number, since some of these print nothing.
    for (const std::string odd : {"\t", "\r", "\n", "\r\n", "\x01", "\x1f", "#", ";", "$", "\x7f", "\xc3\xa9"}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(odd[0])));
        // In a constraint: after a name, before it, in its middle, alone before the relation.
        for (const std::string& line : {"1X1+1X2" + odd + "<4", "1X1+" + odd + "X2<4", "1X1+1X" + odd + "2<4",
                                        "1X1+1X2+" + odd + "<4"}) {
            SCOPED_TRACE(line);
            const QVLP::ParseResult r = parse({"MAX 3X1+2X2", line});
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.messageTitle, "Problem Error");
            EXPECT_EQ(r.messageText, "YOUR PROBLEM FILE CANNOT BE READ.  CONSTRAINT 1 IS NOT VALID.");
            // A refused line may leave at most the two objective variables: the odd character must
            // not create a new one.
            EXPECT_LE(lp.intVariableCount, 2);
        }
        // The same character at the end of the objective refuses the objective instead.
        const QVLP::ParseResult r = parse({"MAX 3X1+2X2" + odd, "1X1+1X2<4"});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageText, "YOUR PROBLEM FILE CANNOT BE READ.  THE OBJECTIVE FUNCTION IS NOT VALID.");
        // A line holding nothing else is no blank line.
        EXPECT_FALSE(parse({"MAX 3X1+2X2", odd}).ok);
    }
}

TEST_F(ParserTest, ANumberBeyondTheDoubleRangeIsARunTimeFailure) {
    // A 1 followed by 400 zeros is outside the double range. This failure has its own title and
    // text rather than "Problem Error".
    QVLP::ParseResult r = parse({"MAX 1" + std::string(400, '0') + "A", "A<1"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messageTitle, "Error # 6");
    EXPECT_EQ(r.messageText, "Overflow");
}

TEST_F(ParserTest, GarbageNeverReachesOutsideTheArrays) {
    // Any line: either read or refused with the parser's own messages, never a
    // subscript failure and never more than the limits.
    const std::string alphabet = "0123456789+-.<=>  AXZmax_MINMAX=<>,;\"\t";
    // A fixed seed makes every run the same. next is a linear congruential step that returns 15
    // bits.
    unsigned state = 12345;
    auto next = [&state]() { state = state * 1103515245u + 12345u; return (state >> 16) & 0x7fff; };
    int read = 0, refused = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // m runs from 0 to 52, so the too-few and too-many constraint counts both occur.
        int m = static_cast<int>(next() % 53);
        std::vector<std::string> lines;
        // Even trials make up to two edits to valid lines, and odd trials build random strings
        // from the alphabet, which includes keyword letters, relations, a tab and a quote.
        const bool mutate = trial % 2 == 0;
        for (int k = 0; k <= m; ++k) {
            std::string s;
            if (mutate) {
                // A valid line with a few characters changed, inserted or removed.
                s = k == 0 ? "MAX 3X1+5.5X2-X3" : "2X1-X2+0.25X3<=" + std::to_string(k);
                for (int e = static_cast<int>(next() % 3); e > 0; --e) {
                    std::size_t at = next() % (s.size() + 1);
                    char c = alphabet[next() % alphabet.size()];
                    switch (next() % 3) {
                        case 0: s.insert(at, 1, c); break;
                        case 1: if (at < s.size()) s.erase(at, 1); break;
                        default: if (at < s.size()) s[at] = c; break;
                    }
                }
            } else {
                int len = static_cast<int>(next() % 40);
                for (int c = 0; c < len; ++c) s += alphabet[next() % alphabet.size()];
            }
            lines.push_back(s);
        }
        QVLP::ParseResult r = parse(lines, m);
        if (r.ok) {
            ++read;
        } else {
            ++refused;
            // Every refusal must use the parser's "Problem Error" title. The limits below must
            // hold whether or not the parse succeeded.
            EXPECT_EQ(r.messageTitle, "Problem Error") << r.messageText;
        }
        EXPECT_LE(lp.intVariableCount, 100);
        EXPECT_LE(lp.intModelRow, 50);
    }
    // Both outcomes must occur, so neither path is left untested by the generator.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
