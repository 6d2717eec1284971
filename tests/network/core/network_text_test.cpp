// The lines of the route and tree windows and of the two reports, written out by
// hand, and the arc grid's distance cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "network/core/NetworkLines.h"
#include "network/core/NetworkReport.h"
#include "network/core/NetworkSolver.h"
#include "platform/core/Report.h"
#include "shell/core/State.h"
#include "tests/network/core/network_fixture.h"

namespace {

using namespace nettest;
using Lines = std::vector<std::string>;

// Runs of n blanks or n asterisks, used to build the expected fixed-column lines.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

const std::string kRouteHeader = "            START NODE       END NODE       DISTANCE";
const std::string kRouteRule = "            ----------       --------       --------";

TEST(RouteWindow, OneArcOfFour) {
    // One arc from 1 to 2 that shows as 4 with no decimals.
    setNetwork(2, {{1, 2, units(4)}});
    ASSERT_TRUE(solveRoute(1, 2));
    const Lines expected = {
        "            THE SHORTEST ROUTE FROM NODE 1 TO NODE 2",
        sp(12) + stars(40),
        kRouteHeader,
        kRouteRule,
        sp(17) + "1" + sp(15) + "2" + sp(15) + "4",
        "                    TOTAL DISTANCE" + sp(15) + "4",
    };
    EXPECT_EQ(qvhrtrt::RouteWindowLines(), expected);
}

TEST(RouteWindow, StartEqualsEndAndOtherDecimals) {
    // Two decimal places, and distances given in thousandths: 1500 shows as 1.50 and 2250 as 2.25.
    setNetwork(3, {{1, 2, 1500}, {2, 3, 2250}}, 2);
    // A route from a node to itself is one row with distance 0.00.
    ASSERT_TRUE(solveRoute(3, 3));
    Lines lines = qvhrtrt::RouteWindowLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], sp(17) + "3" + sp(15) + "3" + sp(12) + "0.00");
    EXPECT_EQ(lines[5], "                    TOTAL DISTANCE" + sp(12) + "0.00");

    // The route 1-2-3 totals 1.50 + 2.25 = 3.75.
    ASSERT_TRUE(solveRoute(1, 3));
    lines = qvhrtrt::RouteWindowLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], sp(17) + "1" + sp(15) + "2" + sp(12) + "1.50");
    EXPECT_EQ(lines[5], sp(17) + "2" + sp(15) + "3" + sp(12) + "2.25");
    EXPECT_EQ(lines[6], "                    TOTAL DISTANCE" + sp(12) + "3.75");

    // Decimals the program never sets: title and headings only.
    qv::S().intDecimalPlaces = 3;
    EXPECT_EQ(qvhrtrt::RouteWindowLines().size(), 4u);
}

// Typed 1.464 and 1.5: the places say 2, the windows show the thousandths of every
// distance in one column of three decimals.
TEST(RouteWindow, AThirdDecimalIsShownNotRounded) {
    // 1.464 + 1.500 = 2.964 beats the direct arc of 9. In the route window, each distance sits
    // right-aligned in 16 characters: 11 blanks plus "1.464".
    setNetwork(3, {{1, 2, 1464}, {2, 3, 1500}, {1, 3, 9000}}, 2);
    ASSERT_TRUE(solveRoute(1, 3));
    Lines lines = qvhrtrt::RouteWindowLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], sp(17) + "1" + sp(15) + "2" + sp(11) + "1.464");
    EXPECT_EQ(lines[5], sp(17) + "2" + sp(15) + "3" + sp(11) + "1.500");
    EXPECT_EQ(lines[6], "                    TOTAL DISTANCE" + sp(11) + "2.964");

    // The same arcs set up for the tree. The tree window's distance field is 13 wide: 8 blanks
    // plus "1.464".
    setNetwork(3, {{1, 2, 1464}, {2, 3, 1500}, {1, 3, 9000}}, 2, false);
    ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
    lines = qvhrtrt::TreeWindowLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], sp(19) + "1" + sp(11) + "2" + sp(8) + "1.464");
    EXPECT_EQ(lines[5], sp(19) + "2" + sp(11) + "3" + sp(8) + "1.500");
    EXPECT_EQ(lines[6], "                    TOTAL LENGTH" + sp(8) + "2.964");
}

TEST(RouteWindow, TheUnderlineIsAsLongAsTheTitle) {
    struct Case {
        int s, e, stars;
    } cases[] = {{3, 8, 40}, {3, 12, 41}, {7, 12, 41}, {12, 3, 41}, {12, 15, 42}, {9, 9, 40}, {10, 10, 42}};
    for (const Case& c : cases) {
        const std::string title = qvhrtrt::RouteTitle(c.s, c.e);
        const std::string rule = qvhrtrt::RouteUnderline(c.s, c.e);
        EXPECT_EQ(rule, sp(12) + stars(c.stars)) << c.s << " " << c.e;
        EXPECT_EQ(rule.size(), title.size()) << c.s << " " << c.e;
    }
    EXPECT_EQ(qvhrtrt::RouteTitle(7, 12), "            THE SHORTEST ROUTE FROM NODE 7 TO NODE 12");
}

TEST(TreeWindow, Triangle) {
    // The tree takes 2-3 (2) and 1-2 (4) and skips 1-3 (5), for a total of 6.
    setNetwork(3, {{1, 2, units(4)}, {2, 3, units(2)}, {1, 3, units(5)}}, 0, false);
    ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
    const Lines expected = {
        "                    MINIMAL SPANNING TREE",
        "                    *********************",
        "              START NODE   END NODE    DISTANCE",
        "              ----------   --------    --------",
        sp(19) + "1" + sp(11) + "2" + sp(12) + "4",
        sp(19) + "2" + sp(11) + "3" + sp(12) + "2",
        "                    TOTAL LENGTH" + sp(12) + "6",
    };
    EXPECT_EQ(qvhrtrt::TreeWindowLines(), expected);
}

TEST(NetworkText, PatternsByDecimals) {
    struct Case {
        int decimals;
        std::int64_t thousandths;
        const char* description;  // and the route total
        const char* leg;
        const char* tree;
    } cases[] = {
        {0, 12600, "13", "13", "13"},
        {1, 12600, "12.6", "12.6", "12.6"},
        {2, 12600, "12.60", "12.60", "12.60"},
        {2, 1500, "1.50", "1.50", "1.50"},
        {1, 250, "0.3", "0.3", "0.3"},
        {0, 0, "0", "0", "0"},
        {2, 2147483647, "2147483.65", "2147483.65", "2147483.65"},
        {3, 1464, "1.464", "1.464", "1.464"},
        {3, 5, "0.005", "0.005", "0.005"},
        {3, 2147483647, "2147483.647", "2147483.647", "2147483.647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thousandths);
        EXPECT_EQ(qvhrtrt::DistanceText(c.thousandths, qvhrtrt::DescriptionPattern(c.decimals)), c.description);
        EXPECT_EQ(qvhrtrt::DistanceText(c.thousandths, qvhrtrt::RouteLegPattern(c.decimals)), c.leg);
        EXPECT_EQ(qvhrtrt::DistanceText(c.thousandths, qvhrtrt::TreePattern(c.decimals)), c.tree);
    }
    // The largest total of 19 legs still fits its field.
    EXPECT_EQ(qvhrtrt::RouteTotalLine(19 * std::int64_t{2147483647}, qvhrtrt::DescriptionPattern(2)),
              "                    TOTAL DISTANCE     40802189.29");
}

// The decimals everything is shown with: the saved decimal places, raised to what the
// stored distances have, so that no distance is shown rounded.
TEST(NetworkText, DecimalsFollowTheStoredDistances) {
    // The shown decimals are the larger of the saved places and the places the stored distances
    // need: 1250 needs 2, and 5 needs 3. Saved places of 3 or -1 give -1, and nothing is shown.
    struct Case {
        double decimalPlaces;
        std::vector<std::int64_t> thousandths;
        int shown;
    } cases[] = {
        {0, {4000, 12000}, 0},
        {2, {4000}, 2},           // the places typed before stay
        {1, {4000, 12500}, 1},
        {2, {1464, 1500}, 3},     // typed 1.464: the places say 2, the store keeps 3
        {0, {12600}, 1},          // a file that claims fewer places than its distances have
        {0, {7000, 1250}, 2},
        {1, {5}, 3},
        {3, {1464}, -1},          // places the program never sets: nothing is shown
        {-1, {1000}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Arc> arcs;
        for (std::int64_t t : c.thousandths) arcs.push_back({1, 2, t});
        setNetwork(2, arcs, c.decimalPlaces);
        EXPECT_EQ(qvhrtrt::NetworkDecimals(), c.shown) << c.decimalPlaces << " " << c.thousandths.front();
    }
    // Arcs past the arc count are no distances of the problem.
    setNetwork(2, {{1, 2, 4000}});
    // A distance that needs three decimals, written into storage for an arc past the problem's
    // count of 1, must not raise the decimals.
    qv::S().net.lngNetworkArcs(2, 3) = 1464;
    EXPECT_EQ(qvhrtrt::NetworkDecimals(), 0);
}

TEST(NetworkText, ArcGridDistanceCells) {
    struct Case {
        std::int32_t thousandths;
        int decimals;
        const char* text;  // nullptr: the cell is not written
    } cases[] = {
        {12000, 0, "12"},       {12500, 0, "12.5"},     {12500, 1, "    12.5"}, {12500, 2, "    12.50"},
        {0, 1, "    0.0"},      {5, 2, "    0.01"},     {1464, 3, "    1.464"}, {5, 3, "    0.005"},
        {12000, 3, "    12.000"},   {12000, 4, nullptr},    {12000, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thousandths) + " " + std::to_string(c.decimals));
        const auto cell = qvhrtrt::ArcDistanceCell(c.thousandths, c.decimals);
        ASSERT_EQ(cell.has_value(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(*cell, c.text);
        }
    }
}

// ---------------------------------------------------------------- reports

Lines printed(void (*report)(pf::ReportSink&), std::vector<Lines>* pages = nullptr) {
    // Report to the printer target, recorded by page. The pages are joined with a "<NEW PAGE>"
    // marker, so one list can be compared, and can also be handed back whole.
    qv::S().strReportTarget = "Printer";
    pf::RecordingReportSink sink;
    report(sink);
    sink.finish();
    Lines all;
    for (std::size_t p = 0; p < sink.pages().size(); ++p) {
        if (p > 0) all.push_back("<NEW PAGE>");
        all.insert(all.end(), sink.pages()[p].begin(), sink.pages()[p].end());
    }
    if (pages) *pages = sink.pages();
    return all;
}

Lines filed(void (*report)(pf::ReportSink&)) {
    // Report to the file target. The text is split on CRLF, and a form-feed line becomes the same
    // marker printed() uses, so both outputs can be compared line for line.
    qv::S().strReportTarget = "File";
    pf::TextReportSink sink;
    report(sink);
    Lines lines;
    const std::string text = sink.contents();
    std::size_t from = 0;
    // The loop ends once from reaches the end, so a final CRLF adds no empty line.
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(end == std::string::npos ? text.substr(from) : text.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    for (std::string& l : lines)
        if (l == "\f") l = "<NEW PAGE>";
    return lines;
}

TEST(RouteReport, WholeReportToPrinterAndFile) {
    setNetwork(2, {{1, 2, units(4)}});
    ASSERT_TRUE(solveRoute(1, 2));
    const Lines expected = {
        "",
        "",
        "",
        "     SHORTEST ROUTE",
        "     **************",
        "",
        "",
        "",
        "                 **** NETWORK DESCRIPTION ****",
        "",
        sp(21) + "2 NODES AND 1 ARCS",
        "",
        "            ARC   START NODE   END NODE   DISTANCE",
        "            ---   ----------   --------   --------",
        sp(13) + "1" + sp(9) + "1" + sp(11) + "2" + sp(4) + sp(7) + "4",
        "",
        "",
        "",
        "            THE SHORTEST ROUTE FROM NODE 1 TO NODE 2",
        sp(12) + stars(40),
        "",
        kRouteHeader,
        kRouteRule,
        sp(17) + "1" + sp(15) + "2" + sp(15) + "4",
        "",
        "                    TOTAL DISTANCE" + sp(15) + "4",
    };
    EXPECT_EQ(printed(qvhrtrt::PrintShortestRoute), expected);
    // The file differs in two blanks only.
    Lines file = expected;
    // In the file, the "NODES AND ARCS" line gains a leading blank and the route title a trailing
    // one.
    file[10] = " " + file[10];
    file[18] += " ";
    EXPECT_EQ(filed(qvhrtrt::PrintShortestRoute), file);
}

// Nodes 1..3, the route 1-2-3, and parallel arcs of 10 between 1 and 3 up to `arcs`.
void routeWithArcs(int arcs) {
    // The route 1-2-3 has length 3, so each parallel 1-3 arc of 10 only lengthens the arc list.
    std::vector<Arc> a = {{1, 2, units(1)}, {2, 3, units(2)}};
    while (static_cast<int>(a.size()) < arcs) a.push_back({1, 3, units(10)});
    setNetwork(3, a);
    ASSERT_TRUE(solveRoute(1, 3));
}

TEST(RouteReport, TwentyArcsBreakThePageAndSpaceTheLegs) {
    const std::string leg12 = sp(17) + "1" + sp(15) + "2" + sp(15) + "1";
    const std::string leg23 = sp(17) + "2" + sp(15) + "3" + sp(15) + "2";
    const std::string total = "                    TOTAL DISTANCE" + sp(15) + "3";
    const Lines routeHead = {"", "", "", "            THE SHORTEST ROUTE FROM NODE 1 TO NODE 3", sp(12) + stars(40), "",
                             kRouteHeader, kRouteRule};

    routeWithArcs(19);
    std::vector<Lines> pages;
    Lines lines = printed(qvhrtrt::PrintShortestRoute, &pages);
    ASSERT_EQ(pages.size(), 1u);
    Lines tail = routeHead;
    tail.insert(tail.end(), {leg12, leg23, "", total});
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
    // Description rows start at index 14, so index 14 + 18 is the row of arc 19.
    EXPECT_EQ(lines[14 + 18], sp(12) + "19" + sp(9) + "1" + sp(11) + "3" + sp(4) + sp(6) + "10");

    routeWithArcs(20);
    lines = printed(qvhrtrt::PrintShortestRoute, &pages);
    ASSERT_EQ(pages.size(), 2u);
    Lines second = routeHead;
    // Past the page break, the two legs are double-spaced.
    second.insert(second.end(), {"", leg12, "", leg23, "", total});
    EXPECT_EQ(pages[1], second);
    EXPECT_EQ(pages[0].back(), sp(12) + "20" + sp(9) + "1" + sp(11) + "3" + sp(4) + sp(6) + "10");
    // The text file: a form-feed line in place of the new page.
    Lines file = filed(qvhrtrt::PrintShortestRoute);
    ASSERT_EQ(file.size(), lines.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (i == 10) {
            EXPECT_EQ(file[i], " " + lines[i]);
        } else if (i == 14 + 20 + 1 + 3) {
            EXPECT_EQ(file[i], lines[i] + " ");
        } else {
            EXPECT_EQ(file[i], lines[i]) << i;
        }
    }
    EXPECT_EQ(file[14 + 20], "<NEW PAGE>");
}

TEST(RouteReport, TheRouteIsTracedAgain) {
    setNetwork(3, {{1, 2, units(1)}, {2, 3, units(1)}});
    ASSERT_TRUE(solveRoute(1, 3));
    // Zeroing the stored route shows that the report traces the route again, not just reading
    // these fields.
    qv::S().net.lngRouteNodes(1) = 0;
    qv::S().net.lngRouteNodes(2) = 0;
    printed(qvhrtrt::PrintShortestRoute);
    EXPECT_EQ(qv::S().net.lngRouteNodes(1), 2);
    EXPECT_EQ(qv::S().net.lngRouteNodes(2), 1);
}

// Four nodes joined in a path, with parallel filler arcs up to `arcs`.
void treeWithArcs(int arcs) {
    std::vector<Arc> a = {{1, 2, units(1)}, {2, 3, units(1)}, {3, 4, units(1)}};
    while (static_cast<int>(a.size()) < arcs) a.push_back({1, 4, units(9)});
    setNetwork(4, a, 0, false);
    ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
}

// Four nodes and 30 arcs make 34 and fit on one page; 31 arcs make 35 and move the tree section to
// a second page.
TEST(TreeReport, NodesAndArcsAbove34BreakThePage) {
    const Lines treeSection = {
        "",
        "",
        "                    MINIMAL SPANNING TREE",
        "                    *********************",
        "",
        "              START NODE   END NODE    DISTANCE",
        "              ----------   --------    --------",
        sp(19) + "1" + sp(11) + "2" + sp(12) + "1",
        "",
        sp(19) + "2" + sp(11) + "3" + sp(12) + "1",
        "",
        sp(19) + "3" + sp(11) + "4" + sp(12) + "1",
        "",
        "",
        "",
        "                    TOTAL LENGTH" + sp(12) + "3",
    };
    treeWithArcs(30);
    std::vector<Lines> pages;
    Lines lines = printed(qvhrtrt::PrintSpanningTree, &pages);
    ASSERT_EQ(pages.size(), 1u);
    Lines tail = {"", ""};
    tail.insert(tail.end(), treeSection.begin(), treeSection.end());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
    EXPECT_EQ(lines[3], "     MINIMAL SPANNING TREE");
    EXPECT_EQ(lines[4], "     *********************");
    EXPECT_EQ(lines[8], "                **** NETWORK DESCRIPTION ****");
    EXPECT_EQ(lines[10], sp(21) + "4 NODES AND 30 ARCS");

    treeWithArcs(31);
    lines = printed(qvhrtrt::PrintSpanningTree, &pages);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], treeSection);
    EXPECT_EQ(pages[0].back(), "");
    // The last arc row stands third from the end of page one, followed by two blank lines.
    EXPECT_EQ(pages[0][pages[0].size() - 3], sp(12) + "31" + sp(9) + "1" + sp(11) + "4" + sp(4) + sp(7) + "9");
    // The tree report's file has no extra blanks.
    Lines file = filed(qvhrtrt::PrintSpanningTree);
    // The tree report's file output matches the printed lines exactly, form feed included.
    EXPECT_EQ(file, lines);
}

TEST(TreeReport, WarningBlockAndFailedRows) {
    // Nodes 3 and 4 are cut off from 1 and 2, so no spanning tree exists, and the report prints
    // the warning block before the rows.
    setNetwork(4, {{1, 2, units(3)}, {3, 4, units(1)}}, 2, false);
    ASSERT_FALSE(qvhrtrt::GrowSpanningTree());
    const Lines expected = {
        "", "", "", "     MINIMAL SPANNING TREE", "     *********************", "", "", "",
        "                **** NETWORK DESCRIPTION ****", "", sp(21) + "4 NODES AND 2 ARCS", "",
        "            ARC   START NODE   END NODE   DISTANCE", "            ---   ----------   --------   --------",
        sp(13) + "1" + sp(9) + "1" + sp(11) + "2" + sp(4) + sp(4) + "3.00",
        sp(13) + "2" + sp(9) + "3" + sp(11) + "4" + sp(4) + sp(4) + "1.00",
        "", "",
        "     WARNING", "     *******", "",
        "          Please review the description of the network.", "",
        "          A spanning tree does not exist for the network description",
        "          you have provided.", "", "",
        "", "",
        "                    MINIMAL SPANNING TREE", "                    *********************", "",
        "              START NODE   END NODE    DISTANCE", "              ----------   --------    --------",
        sp(19) + "1" + sp(11) + "2" + sp(9) + "3.00", "",
        sp(19) + "1" + sp(11) + "2" + sp(4) + "100000.00", "",
        sp(19) + "1" + sp(11) + "2" + sp(4) + "100000.00", "",
        "", "",
        "                    TOTAL LENGTH" + sp(4) + "100003.00",
    };
    EXPECT_EQ(printed(qvhrtrt::PrintSpanningTree), expected);
}

TEST(TreeReport, DescriptionDistancesAreNeverCut) {
    // 123456.78 is nine characters, wider than the eight-character description field. The line
    // grows to hold it whole.
    setNetwork(2, {{1, 2, units(123456.78)}}, 2, false);
    ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
    const Lines lines = printed(qvhrtrt::PrintSpanningTree);
    EXPECT_EQ(lines[14], sp(13) + "1" + sp(9) + "1" + sp(11) + "2" + sp(4) + "123456.78");
    EXPECT_EQ(lines.back(), "                    TOTAL LENGTH" + sp(4) + "123456.78");
}

// Every distance of a report with the decimals of the problem, never fewer than a
// stored distance has: a file that says 0 places for 12.6 shows 12.6, not 13.
TEST(NetworkReports, ADistanceByDecimalsShowsItsStoredValue) {
    struct Case {
        double decimals;
        std::int64_t thousandths;
        const char* shown;
    } cases[] = {{0, 13000, "13"},   {0, 12600, "12.6"}, {1, 12600, "12.6"},
                 {2, 12600, "12.60"}, {2, 1464, "1.464"}, {0, 1464, "1.464"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string text = c.shown;
        // Description distances are right-aligned in 8 characters after four blanks, route legs
        // and totals in 16, and tree rows and totals in 13.
        const std::string arcLine = sp(13) + "1" + sp(9) + "1" + sp(11) + "2" + sp(4) + sp(8 - text.size()) + text;

        setNetwork(2, {{1, 2, c.thousandths}}, c.decimals);
        ASSERT_TRUE(solveRoute(1, 2));
        Lines lines = printed(qvhrtrt::PrintShortestRoute);
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[14], arcLine);
        EXPECT_EQ(lines[23], sp(17) + "1" + sp(15) + "2" + sp(16 - text.size()) + text);
        EXPECT_EQ(lines[25], "                    TOTAL DISTANCE" + sp(16 - text.size()) + text);

        setNetwork(2, {{1, 2, c.thousandths}}, c.decimals, false);
        ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
        lines = printed(qvhrtrt::PrintSpanningTree);
        ASSERT_EQ(lines.size(), 29u);
        EXPECT_EQ(lines[14], arcLine);
        EXPECT_EQ(lines[24], sp(19) + "1" + sp(11) + "2" + sp(13 - text.size()) + text);
        EXPECT_EQ(lines[28], "                    TOTAL LENGTH" + sp(13 - text.size()) + text);
    }
}

TEST(TreeReport, AWideTreeDistanceKeepsItsFourBlanks) {
    // The report's tree line is two node fields, four blanks and a field of 9: a wider
    // distance widens the line after the blanks (the window's field of 13 just fills up).
    struct Case {
        double decimals;
        std::int64_t thousandths;
        std::string printed;
    } cases[] = {
        {2, units(1000000), sp(4) + "1000000.00"},
        {2, 2147483640, sp(4) + "2147483.64"},
        {2, 999999990, sp(4) + "999999.99"},
        {1, 2147483600, sp(4) + "2147483.6"},
        {1, 2147483647, sp(4) + "2147483.647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        setNetwork(2, {{1, 2, c.thousandths}}, c.decimals, false);
        ASSERT_TRUE(qvhrtrt::GrowSpanningTree());
        const Lines lines = printed(qvhrtrt::PrintSpanningTree);
        const std::string row = sp(19) + "1" + sp(11) + "2" + c.printed;
        ASSERT_EQ(lines.size(), 29u);
        EXPECT_EQ(lines[24], row);
        EXPECT_EQ(lines[25], "");
    }
}

}  // namespace
