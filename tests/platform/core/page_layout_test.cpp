// Where the printed report lands on the sheet, and which pages become sheets.
#include "platform/core/PageLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A4 and Letter sizes in points, at 72 points to the inch.
constexpr double kA4W = 595.276, kA4H = 841.89, kLetterW = 612, kLetterH = 792;
// Line widths in the cases are columns times this advance: 79 columns come to 568.8 points.
constexpr double kCourier12 = 7.2;  // advance of one Courier character at 12 points
constexpr double kSpacing = 13.6;   // its line spacing

struct MarginCase {
    const char* what;
    pf::PaperGeometry paper;
    // A line's width in points is this count times kCourier12.
    int columns;            // the longest line
    double left;            // expected left margin
    double scale;           // expected font scale
};

TEST(PrintLayout, LeftMarginAndFaceFollowTheLongestLine) {
    // At 72 points to the inch, half an inch is 36 points, so 72 columns (518.4 points) fit A4's
    // 595.276 with 523.276 to spare.
    const double least = pf::kLeastMargin, half = pf::kPreferredMargin;
    // In the device-margin cases the third and fifth numbers of the paper act as the left and
    // right limits, as the expected values show: 25 on each side leaves 612 - 50 = 562 points for
    // 568.8, so the face shrinks.
    const MarginCase cases[] = {
        {"short lines keep half an inch", {kA4W, kA4H}, 60, half, 1},
        {"72 columns still fit A4 at half an inch", {kA4W, kA4H}, 72, half, 1},
        {"79 columns on Letter: the left margin gives way",
         {kLetterW, kLetterH}, 79, kLetterW - least - 79 * kCourier12, 1},
        {"79 columns on A4 do not fit even at 5 mm: the face shrinks", {kA4W, kA4H}, 79, least,
         (kA4W - 2 * least) / (79 * kCourier12)},
        {"a device that cannot print near the edge wins",
         {kLetterW, kLetterH, 25, 0, 25, 0}, 79, 25, (kLetterW - 50) / (79 * kCourier12)},
        {"a device margin between 5 mm and the room left", {kLetterW, kLetterH, 20, 0, 20, 0}, 79,
         kLetterW - 20 - 79 * kCourier12, 1},
        {"a device margin wider than half an inch",
         {kLetterW, kLetterH, 40, 40, 6, 40}, 40, 40, 1},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout gets the line's width in points rather than a column count.
        const pf::PrintLayout l = pf::layoutPrintedReport(c.paper, c.columns * kCourier12, kSpacing);
        EXPECT_NEAR(l.left, c.left, 1e-9);
        EXPECT_NEAR(l.fontScale, c.scale, 1e-9);
        // The line ends inside the right margin and the left never comes closer than 5 mm.
        const double right = std::max(pf::kLeastMargin, c.paper.deviceRight);
        // The right edge is the wider of 5 mm and the device's right margin, and the scaled line
        // must end inside it.
        EXPECT_LE(l.left + c.columns * kCourier12 * l.fontScale, c.paper.width - right + 1e-9);
        EXPECT_GE(l.left, pf::kLeastMargin);
    }
}

// Lines per page round down: a partly filled last line is not counted.
TEST(PrintLayout, LinesPerPageFitBetweenTopAndBottomMargins) {
    struct Case {
        pf::PaperGeometry paper;
        int lines;
    };
    const Case cases[] = {
        {{kA4W, kA4H}, 56},          // (841.89 - 72) / 13.6 = 56.6
        {{kLetterW, kLetterH}, 52},  // (792 - 72) / 13.6 = 52.9
        {{kLetterW, kLetterH, 0, 50, 0, 50}, 50},  // (792 - 100) / 13.6 = 50.9
    };
    for (const Case& c : cases) {
        const pf::PrintLayout l = pf::layoutPrintedReport(c.paper, 50 * kCourier12, kSpacing);
        EXPECT_EQ(l.linesPerPage, c.lines) << c.paper.height;
        EXPECT_GE(l.top, pf::kPreferredMargin);
        // Every line, counted from the top, ends at or above the bottom margin.
        EXPECT_LE(l.top + l.linesPerPage * kSpacing, l.bottom + 1e-9);
        EXPECT_LE(l.bottom, c.paper.height - pf::kPreferredMargin + 1e-9);
    }
    // Exactly full: the last line may touch the bottom margin.
    const double exact = 2 * pf::kPreferredMargin + 10 * kSpacing;
    // The height is 72 + 136 = 208, so the division comes to exactly 10, and the layout must count
    // 10 lines, not 9.
    EXPECT_EQ(pf::layoutPrintedReport({kA4W, exact}, 100, kSpacing).linesPerPage, 10);
}

TEST(PrintLayout, PagesWithoutVisibleTextPrintNoSheet) {
    using Pages = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        Pages pages;
        Pages sheets;
    };
    const Case cases[] = {
        {"a report ending with a page break", {{"A"}, {"B"}, {}}, {{"A"}, {"B"}}},
        {"a break followed by blank lines only", {{"A"}, {"", "   "}}, {{"A"}}},
        {"two breaks in a row", {{"A"}, {}, {"", "B"}}, {{"A"}, {"", "B"}}},
        {"blank lines before and after text stay", {{"", "A", ""}}, {{"", "A", ""}}},
        {"nothing printed", {{}}, {}},
    };
    // A page holding no lines, or only empty and blank ones, yields no sheet, while blank lines on
    // a page with text are kept.
    for (const Case& c : cases) EXPECT_EQ(pf::sheetsOf(c.pages), c.sheets) << c.what;
}

// A page longer than a sheet goes on to the next; blank lines left over fill no sheet.
TEST(PrintLayout, LongPagesGoOnToTheNextSheet) {
    using Pages = std::vector<std::vector<std::string>>;
    // The second argument caps lines per sheet: with 2, five lines split into sheets of 2, 2 and
    // 1.
    EXPECT_EQ(pf::sheetsOf(Pages{{"1", "2", "3", "4", "5"}, {"6"}}, 2), (Pages{{"1", "2"}, {"3", "4"}, {"5"}, {"6"}}));
    // The blank lines left after "1" and "2" would form a sheet of their own, which is dropped
    // like the empty page.
    EXPECT_EQ(pf::sheetsOf(Pages{{"1", "2", "", " "}, {}, {"3"}}, 2), (Pages{{"1", "2"}, {"3"}}));
    EXPECT_EQ(pf::sheetsOf(Pages{{"1", "2"}}, 5), (Pages{{"1", "2"}}));
}

// The sheets that go out for a report of five, by what the printer dialog chose; sheet
// numbers count from 1.
TEST(PrintLayout, TheSheetsChosenGoOutInTheOrderChosen) {
    using Order = std::vector<std::size_t>;
    struct Case {
        const char* what;
        // The fields, in order, are the first sheet, the last sheet, copies, collation and
        // last-first, as the cases show; a first sheet of 0 prints every sheet.
        pf::SheetChoice choice;
        Order sheets;  // numbered from 1
    };
    const Case cases[] = {
        {"every sheet", {}, {1, 2, 3, 4, 5}},
        {"sheets 2 to 3", {2, 3}, {2, 3}},
        {"one sheet", {4, 4}, {4}},
        {"a range past the end ends at the last sheet", {4, 9}, {4, 5}},
        {"a range starting past the end prints nothing", {6, 9}, {}},
        {"a range ending before it starts is one sheet", {3, 1}, {3}},
        {"two copies, collated", {2, 3, 2}, {2, 3, 2, 3}},
        {"two copies, not collated", {2, 3, 2, false}, {2, 2, 3, 3}},
        {"last sheet first", {2, 4, 1, true, true}, {4, 3, 2}},
        {"last first, two copies not collated", {0, 0, 2, false, true}, {5, 5, 4, 4, 3, 3, 2, 2, 1, 1}},
        {"three copies of all, collated", {0, 0, 3}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Order numbers;
        // sheetsToPrint returns zero-based indices, so 1 is added to each before comparing.
        for (std::size_t s : pf::sheetsToPrint(5, c.choice)) numbers.push_back(s + 1);
        EXPECT_EQ(numbers, c.sheets) << c.what;
    }
    // With no sheets nothing goes out, whatever range was chosen.
    EXPECT_TRUE(pf::sheetsToPrint(0, {}).empty());
    EXPECT_TRUE(pf::sheetsToPrint(0, {1, 1}).empty());
}

}  // namespace
