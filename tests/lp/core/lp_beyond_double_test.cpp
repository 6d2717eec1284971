// Shown numbers that no double shows right: exact values beyond the double
// range (a cell accepts 1.79 x 10^308, and sums or quotients of it pass
// 1.8 x 10^308), and values whose fifteenth significant digit is among the
// decimals shown. The window, the printed report and the text file show the
// exact value rounded once, as the pattern shows any large number (fifteen
// significant digits, then zeros).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "exact_judge.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPReport.h"
#include "lp/core/LPSolution.h"
#include "lp_solution_fixture.h"
#include "platform/core/Report.h"

namespace {

using Q = mpq_class;
using exactjudge::Rounded;

// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The words of the first line starting (after blanks) with `head`, else empty.
std::vector<std::string> LineWords(const std::vector<std::string>& lines, const std::string& head, int skip = 0) {
    for (const std::string& l : lines) {
        const std::vector<std::string> w = Words(l);
        if (!w.empty() && w[0] == head && skip-- == 0) return w;
    }
    return {};
}

// M = 1.79E+308, exactly 179 x 10^306 (the decimal typed).
//   MAX M X1 - M X2
//   1)  0.5X1 + 1X2 < 1
//   2)  -M X1 < M
// X1 = 2 with row 1 binding; by hand: objective 2M, row 2's slack M + 2M = 3M,
// row 1's dual price c1 / 0.5 = 2M, X2's reduced cost -M - 2M (shown 3M);
// X2's objective coefficient may rise to y1 * 1 = 2M, X1's fall to 0; row 1's
// right-hand side may fall to 0 (X1 = 2 b1 >= 0), row 2's to its activity -2M.
struct Expected {
    std::vector<std::string> objective, x1, x2, row1, row2, rangeX1, rangeX2, rhs1, rhs2;
};

Expected ByHand(int d) {
    const Q M = Q(mpz_class(179)) * Q(exactjudge::Pow10(306));
    Expected e;
    e.objective = {"Objective", "Function", "Value", "=", Rounded(2 * M, d)};
    e.x1 = {"X1", Rounded(Q(2), d), Rounded(Q(0), d)};
    e.x2 = {"X2", Rounded(Q(0), d), Rounded(3 * M, d)};
    e.row1 = {"1", Rounded(Q(0), d), Rounded(2 * M, d)};
    e.row2 = {"2", Rounded(3 * M, d), Rounded(Q(0), d)};
    e.rangeX1 = {"X1", Rounded(Q(0), d), Rounded(M, d), "No", "Upper", "Limit"};
    e.rangeX2 = {"X2", "No", "Lower", "Limit", Rounded(-M, d), Rounded(2 * M, d)};
    e.rhs1 = {"1", Rounded(Q(0), d), Rounded(Q(1), d), "No", "Upper", "Limit"};
    e.rhs2 = {"2", Rounded(-2 * M, d), Rounded(M, d), "No", "Upper", "Limit"};
    return e;
}

// M typed out in full digits, as a cell takes it.
const std::string kM = "179" + std::string(306, '0');

lpsol::Program BeyondProgram() {
    return {0,
            {"X1", "X2"},
            {kM, "-" + kM},
            {{"0.5", "1", "<", "1"}, {"-" + kM, "0", "<", kM}}};
}

// Every shown number of the program in the given lines: the two variable and
// constraint rows come first, the ranging rows after them.
void ExpectShown(const std::vector<std::string>& lines, int d) {
    const Expected e = ByHand(d);
    EXPECT_EQ(LineWords(lines, "Objective"), e.objective);
    EXPECT_EQ(LineWords(lines, "X1"), e.x1);
    EXPECT_EQ(LineWords(lines, "X2"), e.x2);
    EXPECT_EQ(LineWords(lines, "1"), e.row1);
    EXPECT_EQ(LineWords(lines, "2"), e.row2);
    EXPECT_EQ(LineWords(lines, "X1", 1), e.rangeX1);
    EXPECT_EQ(LineWords(lines, "X2", 1), e.rangeX2);
    EXPECT_EQ(LineWords(lines, "1", 1), e.rhs1);
    EXPECT_EQ(LineWords(lines, "2", 1), e.rhs2);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

TEST(LPBeyondDouble, WindowReportAndFileShowTheExactValueRounded) {
    for (int d : {3, 0, 6}) {
        SCOPED_TRACE(d);
        qv::LPBlock lp;
        lpsol::Solve(lp, BeyondProgram());
        lp.intReportDecimals = d;
        const std::vector<std::string> window = QVLP::BuildLPSolutionLines(lp, 0);
        {
            SCOPED_TRACE("window");
            ExpectShown(window, d);
        }
        pf::RecordingReportSink rec;
        QVLP::PrintLPSolution(lp, 0, rec);
        rec.finish();
        std::vector<std::string> printed;
        for (const auto& page : rec.pages()) printed.insert(printed.end(), page.begin(), page.end());
        {
            SCOPED_TRACE("printed");
            ExpectShown(printed, d);
        }
        pf::TextReportSink txt;
        QVLP::PrintLPSolution(lp, 0, txt);
        {
            SCOPED_TRACE("file");
            ExpectShown(SplitLines(txt.contents()), d);
        }
    }
}

// The judge's rounding itself, on the one value the window shows of 2M: 358 and
// 306 zeros, then the decimals; nothing reads "Inf".
TEST(LPBeyondDouble, ObjectiveTextHasEveryDigit) {
    qv::LPBlock lp;
    lpsol::Solve(lp, BeyondProgram());
    const std::vector<std::string> window = QVLP::BuildLPSolutionLines(lp, 0);
    const std::vector<std::string> obj = LineWords(window, "Objective");
    ASSERT_EQ(obj.size(), 5u);
    EXPECT_EQ(obj[4], "358" + std::string(306, '0') + ".000");
    for (const std::string& l : window) EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
}

// One field per value past the double range, judged by the judge's rounding:
// the fifteenth digit rounded once (a value just below a half at the sixteenth
// digit rounds up, and stays up), the sign kept, the magnitude of a negative.
TEST(LPBeyondDouble, FieldRoundsOnceAtTheFifteenthDigit) {
    const Q big(exactjudge::Pow10(300));
    const Q cases[] = {
        Q(mpz_class("1234567890123449999")) * big,           // 16th digit 9: ...345
        Q(mpz_class("-1234567890123445000")) * big,          // a half: away from zero
        Q(mpz_class("-1234567890123444999")) * big,          // below a half: ...344
        Q(mpz_class("9999999999999995")) * big * Q(1000),    // carries into a new digit
        Q(mpz_class("179")) * big * Q(mpz_class("10000000")) + Q(1, 3),
        Q(mpz_class("-179")) * big * Q(mpz_class("1000000")) * 4 / 3,
    };
    for (const Q& q : cases) {
        const qv::ShownNumber n = qv::Exact::ShownNumberOf(q);
        EXPECT_TRUE(std::isinf(n.value)) << q.get_d();
        for (int d : {0, 3, 7}) {
            EXPECT_EQ(QVLP::NumberField(n, d, 15), Rounded(q, d)) << q.get_d() << " at " << d;
            EXPECT_EQ(QVLP::NumberField(QVLP::Magnitude(n), d, 15), Rounded(abs(q), d)) << q.get_d();
        }
    }
}

// An integer program: a minimisation whose optimum lies below -1.8 x 10^308,
// next to ordinary numbers.
//   MIN -1X1 - M X2 - M X3;  1) 1X1 < 7.5;  2) 1X2 + 1X3 < 2.5;  all integer.
// By hand: X1 = 7, X2 + X3 = 2, objective -2M - 7, row 2's slack 0.5.
TEST(LPBeyondDouble, IntegerProgramWithOrdinaryNumbersBeside) {
    const lpsol::Program p{1,
                           {"X1", "X2", "X3"},
                           {"-1", "-" + kM, "-" + kM},
                           {{"1", "0", "0", "<", "7.5"}, {"0", "1", "1", "<", "2.5"}}};
    qv::LPBlock lp;
    lpsol::Solve(lp, p, 1);
    const std::vector<std::string> window = QVLP::BuildLPSolutionLines(lp, 1);
    const Q M = Q(mpz_class(179)) * Q(exactjudge::Pow10(306));
    EXPECT_EQ(LineWords(window, "Objective").back(), Rounded(-2 * M - 7, 3));
    EXPECT_EQ(LineWords(window, "X1"), (std::vector<std::string>{"X1", "7.000"}));
    EXPECT_EQ(LineWords(window, "1"), (std::vector<std::string>{"1", "0.500"}));
    EXPECT_EQ(LineWords(window, "2"), (std::vector<std::string>{"2", "0.500"}));
}

// The window, the printed report and the text file of a program, as lines.
struct Shown {
    std::vector<std::string> window, printed, file;
};
Shown AllThree(qv::LPBlock& lp, int integerLP) {
    Shown s;
    s.window = QVLP::BuildLPSolutionLines(lp, integerLP);
    pf::RecordingReportSink rec;
    QVLP::PrintLPSolution(lp, integerLP, rec);
    rec.finish();
    for (const auto& page : rec.pages()) s.printed.insert(s.printed.end(), page.begin(), page.end());
    pf::TextReportSink txt;
    QVLP::PrintLPSolution(lp, integerLP, txt);
    s.file = SplitLines(txt.contents());
    return s;
}

// A value whose fifteenth significant digit is the third decimal, rounded once
// there: X1 = 864197523086.414 / 7 = 123456789012.344857142857... shows
// .345, never .344 (the digits just below a half that would serve two
// decimals) nor a double rounded twice.
//   MAX 1X1;  1) 7X1 < 864197523086.414    and the same minimising -1X1.
// By hand: X1 = b / 7, objective +-b / 7, row 1's slack 0 and dual price 1/7.
TEST(LPFifteenthDigit, WindowReportAndFileRoundTheExactValueOnce) {
    const Q x1 = Q(mpz_class("864197523086414"), mpz_class("7000"));
    for (int opt : {0, 1})
        for (int d : {3, 2, 4, 0}) {
            SCOPED_TRACE("opt " + std::to_string(opt) + ", " + std::to_string(d) + " decimals");
            qv::LPBlock lp;
            lpsol::Solve(lp, {opt, {"X1"}, {opt == 0 ? "1" : "-1"}, {{"7", "<", "864197523086.414"}}});
            lp.intReportDecimals = d;
            const Shown s = AllThree(lp, 0);
            for (const auto* lines : {&s.window, &s.printed, &s.file}) {
                EXPECT_EQ(LineWords(*lines, "Objective").back(), Rounded(opt == 0 ? x1 : Q(-x1), d));
                EXPECT_EQ(LineWords(*lines, "X1"), (std::vector<std::string>{"X1", Rounded(x1, d), Rounded(Q(0), d)}));
                if (opt == 0) {
                    EXPECT_EQ(LineWords(*lines, "1"), (std::vector<std::string>{"1", Rounded(Q(0), d), Rounded(Q(1, 7), d)}));
                }
            }
        }
    qv::LPBlock lp;
    lpsol::Solve(lp, {0, {"X1"}, {"1"}, {{"7", "<", "864197523086.414"}}});
    EXPECT_EQ(LineWords(QVLP::BuildLPSolutionLines(lp, 0), "Objective").back(), "123456789012.345");
}

// The same in an integer program's window and report, on an exact half at the
// sixteenth digit: 0.0001 X1 with X1 = 1234567890123445 is 123456789012.3445,
// .345 with three decimals (halves away from zero), .34 with two.
TEST(LPFifteenthDigit, IntegerProgramRoundsTheExactValueOnce) {
    const Q objective = Q(mpz_class("1234567890123445"), mpz_class("10000"));
    for (int d : {3, 2, 5}) {
        SCOPED_TRACE(std::to_string(d) + " decimals");
        qv::LPBlock lp;
        lpsol::Solve(lp, {0, {"X1"}, {"0.0001"}, {{"1", "<", "1234567890123445"}}}, 1);
        lp.intReportDecimals = d;
        const Shown s = AllThree(lp, 1);
        for (const auto* lines : {&s.window, &s.printed, &s.file}) {
            EXPECT_EQ(LineWords(*lines, "Objective").back(), Rounded(objective, d));
            EXPECT_EQ(LineWords(*lines, "X1"), (std::vector<std::string>{"X1", Rounded(Q(mpz_class("1234567890123445")), d)}));
        }
    }
}

}  // namespace
