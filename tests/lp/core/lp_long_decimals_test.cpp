// The golden transcript of tests/scenarios/lp/long_decimals_apart.scn checked as a
// claim: every number of its windows, printed reports and text files is the exact
// answer of its program rounded once at its decimals, each table row holds exactly
// its fields (two numbers run together would make one word), and the number columns
// of a table end in the same column on every row.
//
// The programs, c = 0.743803741859124, 0.0743803741859124 and 0.00743803741859124
// (15, 16 and 17 decimals):
//   MAX 12.5X1 + c X2;  1) 1X1 + 1X2 < b1 = 987.654321;  2) 1X1 < b2 = 3.14159265358979
// By hand (12.5 > c > 0, b1 > b2 > 0): X1 = b2, X2 = b1 - b2, both rows binding, dual
// prices c and 12.5 - c, reduced costs 0. X1's cost may fall to c (row 2's price
// reaches 0) and rise without limit; X2's may move over [0, 12.5]. b1 may fall to b2
// (X2 reaches 0) and rise without limit; b2 may move over [0, b1].
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exact_judge.h"

namespace {

using Q = mpq_class;
using exactjudge::Rounded;

// A decimal text as an exact rational.
Q Dec(const std::string& s) {
    const std::size_t point = s.find('.');
    if (point == std::string::npos) return Q(mpz_class(s, 10));
    const std::string digits = s.substr(0, point) + s.substr(point + 1);
    Q q(mpz_class(digits, 10), exactjudge::Pow10(static_cast<long>(s.size() - point - 1)));
    q.canonicalize();
    return q;
}

// The listings of a transcript in order: each solution window, printed report and
// text file, as its lines (pages run together, form feeds left out).
std::vector<std::vector<std::string>> Listings(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> out;
    bool inListing = false;
    for (std::string l; std::getline(in, l);) {
        if (l == "SOLUTION" || l.rfind("PRINTER END DOCUMENT", 0) == 0 || l.rfind("FILE ", 0) == 0) {
            out.emplace_back();
            inListing = true;
        } else if (inListing && l.rfind("  |", 0) == 0) {
            if (l != "  |<FF>") out.back().push_back(l.substr(3));
        } else if (!(inListing && l.rfind("  --- page", 0) == 0)) {
            inListing = false;
        }
    }
    return out;
}

// A line's fields: words apart from each other, a limit's "No Lower Limit" one field;
// with the column after each field's last character.
struct Field {
    std::string text;
    std::size_t end;
};
std::vector<Field> Fields(const std::string& line) {
    std::vector<Field> f;
    std::size_t k = 0;
    while (k < line.size()) {
        if (line[k] == ' ') {
            ++k;
            continue;
        }
        const std::size_t from = k;
        while (k < line.size() && line[k] != ' ') ++k;
        const std::string word = line.substr(from, k - from);
        if (!f.empty() && (f.back().text == "No" || f.back().text == "No Lower" || f.back().text == "No Upper") &&
            from == f.back().end + 1) {
            f.back().text += " " + word;
            f.back().end = k;
        } else {
            f.push_back({word, k});
        }
    }
    return f;
}

std::vector<std::string> Texts(const std::vector<Field>& f) {
    std::vector<std::string> t;
    for (const Field& x : f) t.push_back(x.text);
    return t;
}

// The rows after the heading that starts with `first` and holds `second`, keyed by
// their first field.
std::vector<std::vector<Field>> RowsAfter(const std::vector<std::string>& lines, const std::string& first,
                                          const std::string& second, std::size_t count) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> w = Texts(Fields(lines[k]));
        if (w.size() < 2 || w[0] != first || lines[k].find(second) == std::string::npos) continue;
        std::vector<std::vector<Field>> rows;
        for (std::size_t r = k + 2; r < lines.size() && rows.size() < count; ++r) rows.push_back(Fields(lines[r]));
        return rows;
    }
    return {};
}

// Rows of one table pair, with their expected texts; the number columns (every field
// but the first) end in one column on every row.
void ExpectTable(const std::vector<std::vector<Field>>& rows, const std::vector<std::vector<std::string>>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(Texts(rows[r]), expected[r]) << "row " << r;
        if (rows[r].size() != rows[0].size()) continue;
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            EXPECT_EQ(rows[r][c].end, rows[0][c].end) << "row " << r << " field " << c << " out of its column";
    }
}

TEST(LPLongDecimals, GoldenTranscriptHoldsTheExactAnswersApart) {
    const std::vector<std::vector<std::string>> listings =
        Listings(std::string(QV_TEST_DATA) + "/scenarios/lp/long_decimals_apart.expected");
    ASSERT_EQ(listings.size(), 9u);  // window, printer and file for each of three programs
    const Q c1 = Dec("12.5"), b1 = Dec("987.654321"), b2 = Dec("3.14159265358979");
    const std::string costs[] = {"0.743803741859124", "0.0743803741859124", "0.00743803741859124"};
    for (int p = 0; p < 3; ++p) {
        const int d = 15 + p;
        const Q c2 = Dec(costs[p]);
        const Q x1 = b2, x2 = b1 - b2, objective = c1 * x1 + c2 * x2;
        auto R = [d](const Q& q) { return Rounded(q, d); };
        const std::string zero = R(Q(0)), noUpper = "No Upper Limit";
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::to_string(d) + " decimals, " + (k == 0 ? "window" : k == 1 ? "printed" : "file"));
            const std::vector<std::string>& lines = listings[static_cast<std::size_t>(3 * p + k)];
            bool objectiveSeen = false;
            for (const std::string& l : lines)
                if (l.rfind("Objective Function Value = ", 0) == 0) {
                    objectiveSeen = true;
                    EXPECT_EQ(Texts(Fields(l)).back(), R(objective));
                }
            EXPECT_TRUE(objectiveSeen);
            std::vector<std::vector<Field>> values = RowsAfter(lines, "Variable", "Reduced Costs", 2);
            const std::vector<std::vector<Field>> rows = RowsAfter(lines, "Constraint", "Dual Prices", 2);
            values.insert(values.end(), rows.begin(), rows.end());
            ExpectTable(values, {{"X1", R(x1), zero}, {"X2", R(x2), zero}, {"1", zero, R(c2)}, {"2", zero, R(c1 - c2)}});
            std::vector<std::vector<Field>> ranges = RowsAfter(lines, "Variable", "Lower Limit", 2);
            const std::vector<std::vector<Field>> rhs = RowsAfter(lines, "Constraint", "Lower Limit", 2);
            ranges.insert(ranges.end(), rhs.begin(), rhs.end());
            ExpectTable(ranges, {{"X1", R(c2), R(c1), noUpper},
                                 {"X2", zero, R(c2), R(c1)},
                                 {"1", R(b2), R(b1), noUpper},
                                 {"2", zero, R(b2), R(b1)}});
        }
    }
}

}  // namespace
