/*
 * Checks the text lines that QVLP::BuildLPSolutionLines builds from a solved qv::LPBlock against
 * lines written out by hand. Each test solves a program from the fixture with lpsol::Solve, builds
 * the window lines and compares them, either whole or at fixed columns. The golden cases cover a
 * maximum, a minimum with > rows, an = row and an integer program. The other tests change the
 * engine's arrays after solving to show that the lines stay the same. The rest check spacing: the
 * gap before the constraints table, the columns of constraint numbers, long names and numbers
 * wider than their field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp/core/LPSolution.h"
#include "lp_solution_fixture.h"

namespace {

// Columns checked by hand: names centred from column 4, values ending in columns
// 36 and 59, constraint numbers from column 11; ranging fields ending in columns
// 31, 49 and 67, constraint numbers ending in column 8.
const std::vector<std::string> kWyndorWindow = {
    "Optimal Solution",
    "Objective Function Value =          36.000",
    "",
    "      Variable             Value             Reduced Costs   ",
    "   --------------     ---------------      ------------------ ",
    "         X1                    2.000                  0.000",
    "         X2                    6.000                  0.000",
    "",
    "     Constraint        Slack/Surplus           Dual Prices    ",
    "   --------------     ---------------      ------------------",
    "          1                    2.000                  0.000",
    "          2                    0.000                  1.500",
    "          3                    0.000                  1.000",
    "",
    "",
    "OBJECTIVE COEFFICIENT RANGES",
    "",
    "   Variable       Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "      X1                  0.000             3.000             7.500",
    "      X2                  2.000             5.000    No Upper Limit",
    "",
    "RIGHT HAND SIDE RANGES",
    "",
    "  Constraint      Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "       1                  2.000             4.000    No Upper Limit",
    "       2                  6.000            12.000            18.000",
    "       3                 12.000            18.000            24.000"};

// A minimisation: its binding > rows show negative dual prices, and row 3's right-hand side range
// prints "No Lower Limit" right-aligned in the lower column.
const std::vector<std::string> kCoveringWindow = {
    "Optimal Solution",
    "Objective Function Value =           9.000",
    "",
    "      Variable             Value             Reduced Costs   ",
    "   --------------     ---------------      ------------------ ",
    "         X1                    3.000                  0.000",
    "         X2                    1.000                  0.000",
    "",
    "     Constraint        Slack/Surplus           Dual Prices    ",
    "   --------------     ---------------      ------------------",
    "          1                    0.000                 -1.500",
    "          2                    0.000                 -0.500",
    "          3                    2.000                  0.000",
    "",
    "",
    "OBJECTIVE COEFFICIENT RANGES",
    "",
    "   Variable       Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "      X1                  1.000             2.000             3.000",
    "      X2                  2.000             3.000             6.000",
    "",
    "RIGHT HAND SIDE RANGES",
    "",
    "  Constraint      Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "       1                  3.200             4.000             6.000",
    "       2                  4.000             6.000            10.000",
    "       3         No Lower Limit             5.000             7.000"};

// Has an = row, and X2's objective range prints "No Lower Limit", so the text form appears in the
// lower column of both ranging tables across the cases.
const std::vector<std::string> kWithEqualityWindow = {
    "Optimal Solution",
    "Objective Function Value =          23.000",
    "",
    "      Variable             Value             Reduced Costs   ",
    "   --------------     ---------------      ------------------ ",
    "         X1                    3.000                  0.000",
    "         X2                    2.000                  0.000",
    "",
    "     Constraint        Slack/Surplus           Dual Prices    ",
    "   --------------     ---------------      ------------------",
    "          1                    0.000                  4.000",
    "          2                    0.000                  1.000",
    "          3                    3.000                  0.000",
    "",
    "",
    "OBJECTIVE COEFFICIENT RANGES",
    "",
    "   Variable       Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "      X1                  4.000             5.000    No Upper Limit",
    "      X2         No Lower Limit             4.000             5.000",
    "",
    "RIGHT HAND SIDE RANGES",
    "",
    "  Constraint      Lower Limit       Current Value     Upper Limit",
    " ------------   ---------------    ---------------  ---------------",
    "       1                  3.000             5.000             6.000",
    "       2                  1.500             3.000             5.000",
    "       3                  9.000            12.000    No Upper Limit"};

// The integer window is only twelve lines long: it has values and slacks only. It has no reduced
// costs, no dual prices and no ranging sections, and its heading and dash lines are shorter than
// the linear ones.
const std::vector<std::string> kKnapsackWindow = {
    "Optimal Solution",
    "Objective Function Value =          40.000",
    "",
    "      Variable             Value",
    "   --------------     ---------------  ",
    "         X1                    0.000",
    "         X2                    5.000",
    "",
    "     Constraint        Slack/Surplus",
    "   --------------     --------------- ",
    "          1                    1.000",
    "          2                    0.000"};

// name feeds SCOPED_TRACE, and integerLP goes to both Solve and BuildLPSolutionLines (1 for the
// integer case). lines points at one of the windows above.
struct GoldenCase {
    const char* name;
    lpsol::Program program;
    int integerLP;
    const std::vector<std::string>* lines;
};

TEST(LPSolutionWindow, TextbookProgramsLineByLine) {
    const GoldenCase cases[] = {
        {"max with a non-binding <", lpsol::Wyndor(), 0, &kWyndorWindow},
        {"min with > rows", lpsol::Covering(), 0, &kCoveringWindow},
        {"with an = row", lpsol::WithEquality(), 0, &kWithEqualityWindow},
        {"integer program", lpsol::Knapsack(), 1, &kKnapsackWindow},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        qv::LPBlock lp;
        lpsol::Solve(lp, c.program, c.integerLP);
        const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, c.integerLP);
        // The size is asserted first, so the loop below never indexes past the expected vector.
        // The message gives the line number counted from 1.
        ASSERT_EQ(lines.size(), c.lines->size());
        for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], (*c.lines)[k]) << "line " << k + 1;
    }
}

// The window reads the exact answer, not the engine's numbers: noise left in
// the engine's state (a basic value of -0.00003, a dual price of 0.00009)
// changes no line, and no value shows "-0.000".
TEST(LPSolutionWindow, EngineNoiseNeverReachesTheWindow) {
    // An untouched solve of the same program gives the reference lines, so this test does not
    // depend on the golden text.
    qv::LPBlock clean;
    lpsol::Solve(clean, lpsol::Wyndor());
    const std::vector<std::string> want = QVLP::BuildLPSolutionLines(clean, 0);
    qv::LPBlock lp;
    lpsol::Solve(lp, lpsol::Wyndor());
    // Finds the basis position r whose basic column is row 1's slack column. In Wyndor that row is
    // non-binding (slack 2.000), so r must exist, and the assert guards the writes below.
    int r = 0;
    for (int k = 1; k <= lp.intConstraintCount; ++k)
        if (lp.intBasisColumns(k) == lp.intRowSlackColumns(1)) r = k;
    ASSERT_GT(r, 0);
    // Small noise in a basic value and in two dual prices: with three decimals, -0.00003 would
    // print as "-0.000" if it were read directly.
    lp.dblBasicValues(r) = -0.00003;
    lp.dblDualPrices(1) = 0.00009;
    lp.dblDualPrices(2) = -0.0004;
    // X1 is basic with reduced cost 0.000, so even a -2.5 here must leave its line unchanged.
    lp.dblReducedCosts(1) = -2.5;
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    EXPECT_EQ(lines, want);
    for (const std::string& l : lines) EXPECT_EQ(l.find("-0.000"), std::string::npos) << l;
}

TEST(LPSolutionWindow, ObjectiveRoundingToZeroHasNoSign) {
    qv::LPBlock lp;
    // Min X1 - X2 with X1 - X2 >= 0: optimum 0, reached at any X1 = X2.
    lpsol::Solve(lp, {1, {"X1", "X2"}, {"1", "-1"}, {{"1", "-1", ">", "0"}, {"1", "1", "<", "4"}}});
    // The stored objective is set to exactly 0. The expected line right-aligns "0.000" in the same
    // 16 characters after "=" that "36.000" fills in Wyndor.
    lp.dblObjectiveValue = 0;
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    EXPECT_EQ(lines[1], "Objective Function Value =           0.000");
}

// Two more empty lines before the constraints once n + m exceeds 12.
TEST(LPSolutionWindow, GapBeforeConstraintsGrowsAboveTwelve) {
    // With 3 rows, n = 9 gives n + m = 12 (one blank line) and n = 10 gives 13 (three blank
    // lines), which puts the two runs on either side of the threshold.
    for (int n : {9, 10}) {
        // Fields are the optimisation type (0 here, as in Wyndor's maximum), the names, the
        // objective coefficients and the rows.
        lpsol::Program p{0, {}, {}, {}};
        for (int j = 1; j <= n; ++j) {
            p.names.push_back("X" + std::to_string(j));
            p.objective.push_back("1");
        }
        for (int i = 1; i <= 3; ++i) {
            // Each row has n coefficients of "1", then the relation and a right-hand side of 10,
            // 20 or 30.
            std::vector<std::string> row(static_cast<std::size_t>(n), "1");
            row.push_back("<");
            row.push_back(std::to_string(10 * i));
            p.rows.push_back(row);
        }
        qv::LPBlock lp;
        lpsol::Solve(lp, p);
        const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
        // Five lines come before the first variable: the title, the objective, a blank line and
        // the two headings. So index 5 + n is the first line after the variables.
        const std::size_t afterVariables = 5 + static_cast<std::size_t>(n);
        const std::size_t blanks = n + 3 > 12 ? 3 : 1;
        for (std::size_t k = 0; k < blanks; ++k) EXPECT_EQ(lines[afterVariables + k], "") << n;
        EXPECT_EQ(lines[afterVariables + blanks], QVLP::kConstraintsHeaderLP) << n;
    }
}

// Constraint numbers 7 and 12 start in column 11 of the constraints table and end
// in column 8 of the right-hand side ranges.
TEST(LPSolutionWindow, ConstraintNumbersKeepTheirColumns) {
    // One variable X1 and twelve rows X1 < 11 through X1 < 22, so n + m = 13 and numbers 7 and 12
    // test one- and two-digit alignment.
    lpsol::Program p{0, {"X1"}, {"1"}, {}};
    for (int i = 1; i <= 12; ++i) p.rows.push_back({"1", "<", std::to_string(10 + i)});
    qv::LPBlock lp;
    lpsol::Solve(lp, p);
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    // Returns the first line at or after from that starts with start, or an empty string. An empty
    // string makes substr return "" and the check fail instead of indexing out of range.
    const auto row = [&](const std::string& start, std::size_t from) {
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].rfind(start, 0) == 0) return lines[k];
        return std::string();
    };
    // n + m = 13: constraints table after three empty lines.
    const std::size_t table = 5 + 1 + 3 + 2;
    // Constraint k sits at table + k - 1. Ten blanks put 7 in column 11, and the blank after it
    // shows that one-digit numbers start there rather than end there.
    EXPECT_EQ(lines[table + 6].substr(0, 12), "          7 ");
    EXPECT_EQ(lines[table + 11].substr(0, 12), "          12");
    // The search starts after the twelve constraint rows, so it only finds ranging rows. There
    // numbers are right-aligned to column 8: 7 follows seven blanks and 12 follows six.
    EXPECT_EQ(row("       7 ", table + 12).substr(0, 8), "       7");
    EXPECT_EQ(row("      12 ", table + 12).substr(0, 8), "      12");
}

// Names are cut to 14 in place; a 14-character name keeps the value columns.
// A number wider than its field is shown whole, never cut.
TEST(LPSolutionWindow, LongNamesAreCutAndNumbersNeverCut) {
    qv::LPBlock lp;
    // The first row caps the first variable at 12345678901, whose printed value "12345678901.000"
    // is 15 characters, one more than the normal value field.
    lpsol::Solve(lp, {0, {"ABCDEFGHIJKLMNOPQ", "Y"}, {"1", "1"},
                      {{"1", "0", "<", "12345678901"}, {"0", "1", "<", "2"}}});
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    // The name stored in the block itself is checked, not only the printed line.
    EXPECT_EQ(lp.strVariableNames(1), "ABCDEFGHIJKLMN");
    // 3 + 14 characters, blanks up to column 22, the 15-character value, blanks up
    // to column 43, the reduced cost in 16.
    EXPECT_EQ(lines[5], "   ABCDEFGHIJKLMN" + std::string(5, ' ') + "12345678901.000" + std::string(6, ' ') +
                            std::string(11, ' ') + "0.000");
    // The value column is one wider on every row, so Y's value ends under the wide one;
    // the reduced costs keep their column.
    EXPECT_EQ(lines[6], "         Y" + std::string(12, ' ') + std::string(10, ' ') + "2.000" + std::string(6, ' ') +
                            std::string(11, ' ') + "0.000");
    // A maximum of the two variables gives 12345678901 + 2 = 12345678903. Its 15 characters fill
    // the 16-wide field after "=", leaving a single blank.
    EXPECT_EQ(lines[1], "Objective Function Value = 12345678903.000");
}

}  // namespace
