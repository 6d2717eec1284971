#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Columns.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The lines of a table whose rows all have the same lead.
std::vector<std::string> Lay(const std::vector<pf::NumberColumns::Field>& fields, const std::string& lead,
                             const Rows& rows) {
    pf::NumberColumns c(fields);
    for (const auto& r : rows) c.Fit(r);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(c.Line(lead, r));
    return out;
}

// Two fields: columns 5-8 and 12-15 (a gap of three blanks), after a lead of 4.
const std::vector<pf::NumberColumns::Field> kTwo = {{5, 4}, {12, 4}};

TEST(NumberColumns, NumbersThatFitStandInTheirFields) {
    EXPECT_EQ(Lay(kTwo, "ab  ", {{"1.5", "22"}, {"12.5", "0"}}),
              (std::vector<std::string>{"ab   1.5     22", "ab  12.5      0"}));
    // A shorter lead is padded; a row with fewer numbers stops after them.
    EXPECT_EQ(Lay(kTwo, "a", {{"7"}}), (std::vector<std::string>{"a      7"}));
}

TEST(NumberColumns, AWideNumberWidensItsColumnForEveryRow) {
    struct Case {
        const char* what;
        Rows rows;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Two characters over: the gap after the field takes them; the next field stays.
        {"into the gap", {{"123456", "1"}, {"1", "1"}}, {"ab  123456    1", "ab       1    1"}},
        // Past the gap: the next field moves right on every row, one blank before it.
        {"up to the next field", {{"12345678", "1"}, {"1", "22"}}, {"ab  12345678    1", "ab         1   22"}},
        // Both columns wide: each widens, each keeps a blank before it.
        {"both", {{"123.4567890", "9876.54321"}, {"0.5000000", "1.0000000"}},
         {"ab  123.4567890 9876.54321", "ab    0.5000000  1.0000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lay(kTwo, "ab  ", c.rows), c.lines);
    }
}

TEST(NumberColumns, ALeadRunningUpToAFieldKeepsABlank) {
    pf::NumberColumns c({{3, 4}});
    EXPECT_EQ(c.Line("ab", {"12"}), "ab  12");
    EXPECT_EQ(c.Line("ab", {"1234"}), "ab 1234");
    EXPECT_EQ(c.Line("abcd", {"12"}), "abcd  12");
}

}  // namespace
