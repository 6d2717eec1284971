#pragma once
// Number columns of a table laid out in fixed-width fields: each number right-aligned
// in a field that starts at a given column of the line. Where every number of the table
// fits its field, each field stands where it is placed. A number longer than its field
// widens that field for every row of the table, so that the column stays a column, and
// moves the fields after it to the right only as far as it takes to keep one blank
// between neighbours: numbers never run together, however many digits they have.
#include <string>
#include <vector>

namespace pf {

class NumberColumns {
public:
    struct Field {
        int start;  // first column of the line, counted from 1
        int width;
    };
    explicit NumberColumns(std::vector<Field> fields);

    // Takes one row's numbers into account (widening the fields they overflow).
    void Fit(const std::vector<std::string>& numbers);
    // The row: the lead (labels, padded by the caller), then each number in its field.
    // A line ends with its last number.
    std::string Line(const std::string& lead, const std::vector<std::string>& numbers) const;

private:
    std::vector<Field> fields_;
    std::vector<int> widths_;  // as widened by Fit
};

}  // namespace pf
