/*
 * Turns the network block's distances, stored as integer thousandths, into the text of the route
 * and spanning-tree windows and the arc grid. NetworkDecimals settles the decimals from the saved
 * setting and the stored arc distances. The pattern functions map those decimals to a format
 * pattern. The line builders right-align node numbers and formatted distances into fixed fields.
 * RouteWindowLines traces the route first and prints its legs from the start node on;
 * TreeWindowLines prints the tree table row by row. Both give only their headings when the
 * decimals are -1.
 */
#include "network/core/NetworkLines.h"

#include <algorithm>

#include "network/core/NetworkSolver.h"
#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace qvhrtrt {

namespace {

using qv::NetworkBlock;

// Decimals 0 to 3 pick the matching pattern; any other value gives nullptr, which DistanceText
// turns into plain number text.
const char* byDecimals(int decimals, const char* d0, const char* d1, const char* d2, const char* d3) {
    switch (decimals) {
        case 0: return d0;
        case 1: return d1;
        case 2: return d2;
        case 3: return d3;
        default: return nullptr;
    }
}

std::string nodeField(int node, int width) { return pf::RightAlignNumber(std::to_string(node), width); }

// The decimals a distance in thousandths has: 0 to 3.
int storedDecimals(std::int64_t thousandths) {
    // 12000 gives 0, 12500 gives 1 (12.5), 12340 gives 2 and 12345 gives 3.
    if (thousandths % 1000 == 0) return 0;
    if (thousandths % 100 == 0) return 1;
    if (thousandths % 10 == 0) return 2;
    return NetworkBlock::kDistanceDecimals;
}

}  // namespace

int NetworkDecimals() {
    const auto& s = qv::S();
    const double d = s.intDecimalPlaces.num();
    // Any saved value other than 0, 1 or 2, a fraction included, ends here before any arc is read.
    if (d != 0 && d != 1 && d != 2) return -1;
    // The saved decimal places hold 0 to 2 only, and a file may claim fewer than its
    // distances have: the stored values decide too.
    int decimals = static_cast<int>(d);
    const auto& arcs = s.net.lngNetworkArcs;
    // The loop stops once 3 is reached, since no arc can need more; a setting of 0 with arcs of
    // 4000 and 2500 gives 1.
    for (int a = 1; a <= s.intArcCount && decimals < NetworkBlock::kDistanceDecimals; ++a)
        decimals = std::max(decimals, storedDecimals(arcs(a, NetworkBlock::kArcDistance)));
    return decimals;
}

const char* DescriptionPattern(int decimals) {
    return byDecimals(decimals, "#######0", "#####0.0", "####0.00", "###0.000");
}
const char* RouteLegPattern(int decimals) { return byDecimals(decimals, "######0", "####0.0", "###0.00", "##0.000"); }
const char* TreePattern(int decimals) {
    return byDecimals(decimals, "########0", "######0.0", "#####0.00", "####0.000");
}

std::string DistanceText(std::int64_t thousandths, const char* pattern) {
    const double v = static_cast<double>(thousandths) / 1000.0;
    return pattern ? pf::Format(v, pattern) : pf::PlainNumber(v);
}

std::optional<std::string> ArcDistanceCell(std::int32_t thousandths, int decimals) {
    const double v = thousandths / 1000.0;
    switch (decimals) {
        // Zero decimals use plain number text, the others a pattern led by four blanks.
        case 0: return pf::PlainNumber(v);
        case 1: return pf::Format(v, "    #####0.0");
        case 2: return pf::Format(v, "    ####0.00");
        case 3: return pf::Format(v, "    ###0.000");
        default: return std::nullopt;
    }
}

std::string RouteLegLine(int from, int to, std::int64_t thousandths, const char* pattern) {
    return nodeField(from, 18) + nodeField(to, 16) + pf::RightAlignNumber(DistanceText(thousandths, pattern), 16);
}

std::string RouteTotalLine(std::int64_t thousandths, const char* pattern) {
    return kRouteTotalLabel + pf::RightAlignNumber(DistanceText(thousandths, pattern), 16);
}

std::string TreeArcLine(int from, int joined, std::int64_t thousandths, const char* pattern) {
    return nodeField(from, 20) + nodeField(joined, 12) + pf::RightAlignNumber(DistanceText(thousandths, pattern), 13);
}

std::string TreeTotalLine(std::int64_t thousandths, const char* pattern) {
    return kTreeTotalLabel + pf::RightAlignNumber(DistanceText(thousandths, pattern), 13);
}

std::vector<std::string> RouteWindowLines() {
    NetworkBlock& b = qv::S().net;
    const int s = b.intStartNode, e = b.intEndNode;
    std::vector<std::string> lines{RouteTitle(s, e), RouteUnderline(s, e), kRouteHeader, kRouteRule};
    // TraceRoute runs before the decimals check, so lngRouteNodes is filled even when only the
    // headings are returned.
    const int k = TraceRoute();
    const int d = NetworkDecimals();
    if (d < 0) return lines;
    const char* leg = RouteLegPattern(d);
    auto legLine = [&](int from, int to) { return RouteLegLine(from, to, b.lngRouteDistances(from, to), leg); };
    // Legs run from entry k down to entry 1, then from entry 1, the end node's predecessor, to the
    // end node. Entries 3 and 1 for route 1, 3, 5 give legs 1 to 3 and 3 to 5.
    for (int i = k; i >= 2; --i) lines.push_back(legLine(b.lngRouteNodes(i), b.lngRouteNodes(i - 1)));
    lines.push_back(legLine(b.lngRouteNodes(1), e));
    // The total is the end node's label distance, printed with the wider description pattern.
    lines.push_back(RouteTotalLine(b.lngNodeLabels(e, NetworkBlock::kLabelDistance), DescriptionPattern(d)));
    return lines;
}

std::vector<std::string> TreeWindowLines() {
    const auto& s = qv::S();
    const NetworkBlock& b = s.net;
    std::vector<std::string> lines{kTreeTitle, kTreeTitleRule, kTreeHeader, kTreeRule};
    const int d = NetworkDecimals();
    if (d < 0) return lines;
    const char* pattern = TreePattern(d);
    const auto& T = b.lngTreeArcTable;
    // Every row from 1 to N-1 is printed, failed steps with their stored distance, while
    // lngTreeLength stops at the first failed row; one node prints no rows.
    for (int k = 1; k <= s.intNodeCount - 1; ++k)
        lines.push_back(TreeArcLine(T(k, NetworkBlock::kTreeFrom), T(k, NetworkBlock::kTreeJoined),
                                    T(k, NetworkBlock::kTreeDistance), pattern));
    lines.push_back(TreeTotalLine(b.lngTreeLength, pattern));
    return lines;
}

}  // namespace qvhrtrt
