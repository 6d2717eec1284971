/*
 * Lays out numbers in fixed-width columns. The constructor takes each field's placed width, Fit
 * widens those widths by the numbers of each row it is given, and Line right-aligns each number
 * from its field's start column. Every row must pass through Fit before any Line is built, so that
 * all rows share the same widths.
 */
#include "platform/core/Columns.h"

#include <algorithm>

#include "platform/core/Format.h"

namespace pf {

NumberColumns::NumberColumns(std::vector<Field> fields) : fields_(std::move(fields)) {
    for (const Field& f : fields_) widths_.push_back(std::max(0, f.width));
}

void NumberColumns::Fit(const std::vector<std::string>& numbers) {
    for (std::size_t k = 0; k < numbers.size() && k < widths_.size(); ++k)
        widths_[k] = std::max(widths_[k], static_cast<int>(numbers[k].size()));
}

std::string NumberColumns::Line(const std::string& lead, const std::vector<std::string>& numbers) const {
    std::string line = lead;
    std::size_t nextFree = 0;  // first column (from 0) a field may take after the last one
    for (std::size_t k = 0; k < numbers.size() && k < fields_.size(); ++k) {
        // Starts are counted from 1, and a start of 0 or less counts as 1: start 5 becomes index
        // 4.
        std::size_t start = static_cast<std::size_t>(std::max(1, fields_[k].start) - 1);
        start = std::max(start, nextFree);
        if (line.size() < start) line.append(start - line.size(), ' ');
        const int width = std::max(widths_[k], static_cast<int>(numbers[k].size()));
        const std::string field = RightAlignNumber(numbers[k], width);
        // A lead that ran up to a full field.
        if (!line.empty() && line.back() != ' ' && !field.empty() && field.front() != ' ') line += ' ';
        line += field;
        // One past the field's end, so the next field keeps at least one blank before it.
        nextFree = line.size() + 1;
    }
    return line;
}

}  // namespace pf
