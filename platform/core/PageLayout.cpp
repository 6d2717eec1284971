/*
 * Works out a printed report's placement and scale on the sheet, splits its pages into sheets and
 * lists the sheets to print in order. layoutPrintedReport gives the lines per sheet that the
 * two-argument sheetsOf expects. sheetsToPrint then indexes the sheets sheetsOf returns.
 * describeSheetChoice names a SheetChoice in words.
 */
#include "platform/core/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace pf {

PrintLayout layoutPrintedReport(const PaperGeometry& paper, double longestLine, double lineSpacing) {
    PrintLayout l;
    const double leastLeft = std::max(kLeastMargin, paper.deviceLeft);
    const double leastRight = std::max(kLeastMargin, paper.deviceRight);
    const double preferredLeft = std::max(kPreferredMargin, paper.deviceLeft);
    // A line too wide even between the least margins is printed smaller rather than cut:
    // a table whose columns wrapped or ran off the sheet could not be read at all.
    const double room = paper.width - leastLeft - leastRight;
    // The scale only ever shrinks. When room is 0 or less, the face keeps its size.
    if (longestLine > room && room > 0) l.fontScale = room / longestLine;
    const double width = longestLine * l.fontScale;
    // The left edge is the preferred margin, moved left when the line would otherwise cross the
    // least right margin, but never past the least left one. Example: width 595.28 with no device
    // limits and a 560-point line gives min(36, 21.11), so the left edge is 21.11.
    l.left = std::max(leastLeft, std::min(preferredLeft, paper.width - leastRight - width));
    l.top = std::max(kPreferredMargin, paper.deviceTop);
    l.bottom = paper.height - std::max(kPreferredMargin, paper.deviceBottom);
    const double spacing = lineSpacing * l.fontScale;
    // The small epsilon keeps a page height that is an exact multiple of the spacing from losing a
    // line to rounding. A spacing of 0 or less leaves the default of one line.
    if (spacing > 0) l.linesPerPage = std::max(1, static_cast<int>(std::floor((l.bottom - l.top) / spacing + 1e-9)));
    return l;
}

std::vector<std::vector<std::string>> sheetsOf(const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::vector<std::string>> sheets;
    for (const auto& page : pages) {
        const bool visible = std::any_of(page.begin(), page.end(), [](const std::string& line) {
            // A page of only blanks and Tabs counts as empty.
            return line.find_first_not_of(" \t") != std::string::npos;
        });
        if (visible) sheets.push_back(page);
    }
    return sheets;
}

std::vector<std::vector<std::string>> sheetsOf(const std::vector<std::vector<std::string>>& pages,
                                               int linesPerSheet) {
    // A count below 1 splits pages one line per sheet.
    const std::size_t per = static_cast<std::size_t>(std::max(1, linesPerSheet));
    std::vector<std::vector<std::string>> parts;
    for (const auto& page : pages)
        for (std::size_t at = 0; at < page.size(); at += per) {
            const auto end = page.begin() + static_cast<std::ptrdiff_t>(std::min(page.size(), at + per));
            parts.emplace_back(page.begin() + static_cast<std::ptrdiff_t>(at), end);
        }
    // A page's overflow of blank lines fills no sheet either.
    return sheetsOf(parts);
}

std::vector<std::size_t> sheetsToPrint(std::size_t count, const SheetChoice& choice) {
    std::size_t first = 1, last = count;
    if (choice.from > 0 || choice.to > 0) {
        // A range counts from 1 and gives 0-based indexes. A "to" below "from" prints only "from":
        // from 2, to 0 gives just index 1.
        first = static_cast<std::size_t>(std::max(1, choice.from));
        last = std::min(count, static_cast<std::size_t>(std::max(choice.from, choice.to)));
    }
    std::vector<std::size_t> one;  // one copy, in the order chosen
    for (std::size_t s = first; s <= last; ++s) one.push_back(s - 1);
    if (choice.lastFirst) std::reverse(one.begin(), one.end());
    // A copy count below 1 still prints once.
    const std::size_t copies = static_cast<std::size_t>(std::max(1, choice.copies));
    std::vector<std::size_t> order;
    order.reserve(one.size() * copies);
    if (choice.collate) {
        for (std::size_t c = 0; c < copies; ++c) order.insert(order.end(), one.begin(), one.end());
    } else {
        for (std::size_t s : one) order.insert(order.end(), copies, s);
    }
    return order;
}

std::string describeSheetChoice(const SheetChoice& c) {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    // The page numbers appear as given, without being limited to the report's sheets.
    if (c.from > 0 || c.to > 0) add("pages " + std::to_string(c.from) + "-" + std::to_string(c.to));
    if (c.copies != 1) add("copies " + std::to_string(c.copies));
    if (!c.collate) add("uncollated");
    if (c.lastFirst) add("reverse");
    return out;
}

}  // namespace pf
