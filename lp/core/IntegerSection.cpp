/*
 * Writes and reads the integer section of the text model, which starts at line m + 3 of
 * strModelLines. WriteIntegerSection stores the dialog's answer in lp.integerPicks and writes
 * either one keyword or a "BIN" list and an "INT" list of column numbers. ReadIntegerSection
 * parses those lines back into per-column kinds and a count. ReadIntegerDialogState rebuilds the
 * dialog's selections from integerPicks, sized to the current variable count. RemoveIntegerColumn
 * keeps those picks aligned with the columns. The overloads without a block act on the shared
 * state's LP block.
 */
#include "lp/core/IntegerSection.h"

#include "shell/core/State.h"

namespace QVLP {

namespace {

// Line of the model, empty beyond its ends (an absent line ends every list).
std::string modelLine(const qv::LPBlock& lp, long p) {
    // An undimensioned array or an index outside 0..UBound gives an empty line, which the reader
    // treats as the end of a list.
    if (!lp.strModelLines.dimensioned() || p < 0 || p > lp.strModelLines.UBound()) return {};
    return lp.strModelLines(p);
}

bool selected(const std::vector<bool>& flags, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}

// A variable stands in the section by its column, never by its name: a name may
// be anything the user typed, "BIN" and "INT" included.
std::string columnLine(int j) { return std::to_string(j); }

// The column 1..n a line names; 0 for anything else.
int columnOf(const std::string& line, int n) {
    // At most three digits, so stoi cannot overflow. Leading zeros pass: with n = 10, "007" gives
    // 7, while "12" and "-1" give 0.
    if (line.empty() || line.size() > 3) return 0;
    for (char c : line)
        if (c < '0' || c > '9') return 0;
    const int j = std::stoi(line);
    return j >= 1 && j <= n ? j : 0;
}

}  // namespace

void WriteIntegerSection(qv::LPBlock& lp, IntegerChoice choice,
                         const std::vector<bool>& binarySelected,
                         const std::vector<bool>& generalSelected) {
    const long m = lp.intConstraintCount;
    const int n = lp.intVariableCount < 0 ? 0 : lp.intVariableCount;
    IntegerDialogState& picks = lp.integerPicks;
    // Earlier lists are dropped. For AllBinary and AllGeneral they stay empty, and
    // ReadIntegerDialogState derives the selections from the choice alone.
    picks = {choice, {}, {}};
    if (choice == IntegerChoice::AllBinary) {
        lp.strModelLines(m + 3) = "DBI";
        return;
    }
    if (choice == IntegerChoice::AllGeneral) {
        lp.strModelLines(m + 3) = "DIN";
        return;
    }
    // The stored lists get exactly n entries: a shorter input vector is padded with false, and
    // extra entries are ignored.
    for (int i = 0; i < n; ++i) {
        picks.binarySelected.push_back(selected(binarySelected, i));
        picks.generalSelected.push_back(selected(generalSelected, i));
    }
    // "BIN" is written even when no binary is picked, so the reader always finds a list keyword.
    lp.strModelLines(m + 3) = "BIN";
    long p = m + 4;
    for (int i = 0; i < n; ++i)
        if (picks.binarySelected[static_cast<std::size_t>(i)]) lp.strModelLines(p++) = columnLine(i + 1);
    lp.strModelLines(p++) = "INT";
    for (int i = 0; i < n; ++i)
        if (picks.generalSelected[static_cast<std::size_t>(i)]) lp.strModelLines(p++) = columnLine(i + 1);
    lp.strModelLines(p) = "";
}

void WriteIntegerSection(IntegerChoice choice, const std::vector<bool>& binarySelected,
                         const std::vector<bool>& generalSelected) {
    WriteIntegerSection(qv::S().lp, choice, binarySelected, generalSelected);
}

IntegerDialogState ReadIntegerDialogState(const qv::LPBlock& lp) {
    const int n = lp.intVariableCount < 0 ? 0 : lp.intVariableCount;
    const IntegerDialogState& picks = lp.integerPicks;
    IntegerDialogState state{picks.choice, {}, {}};
    for (int i = 0; i < n; ++i) {
        // Under Multiple, a column beyond the stored lists was added since the last Solve, and
        // selected() reports it as false in both lists.
        const bool binary = picks.choice == IntegerChoice::AllBinary ||
                            (picks.choice == IntegerChoice::Multiple && selected(picks.binarySelected, i));
        const bool general = picks.choice == IntegerChoice::AllGeneral ||
                             (picks.choice == IntegerChoice::Multiple && selected(picks.generalSelected, i));
        state.binarySelected.push_back(binary);
        state.generalSelected.push_back(general);
    }
    return state;
}

IntegerDialogState ReadIntegerDialogState() { return ReadIntegerDialogState(qv::S().lp); }

void RemoveIntegerColumn(qv::LPBlock& lp, int k) {
    IntegerDialogState& picks = lp.integerPicks;
    // A list shorter than k is left unchanged. The erase shifts the later columns' flags one place
    // left.
    for (std::vector<bool>* list : {&picks.binarySelected, &picks.generalSelected})
        if (k >= 1 && static_cast<std::size_t>(k) <= list->size()) list->erase(list->begin() + (k - 1));
}

IntegerMarks ReadIntegerSection(const qv::LPBlock& lp) {
    const long m = lp.intConstraintCount;
    const int n = lp.intVariableCount < 0 ? 0 : lp.intVariableCount;
    IntegerMarks marks;
    // The vector has n + 1 entries so that column j indexes it directly; entry 0 stays
    // kNotInteger.
    marks.kinds.assign(static_cast<std::size_t>(n) + 1, kNotInteger);
    const std::string keyword = modelLine(lp, m + 3);
    if (keyword == "DBI" || keyword == "DIN") {
        for (int j = 1; j <= n; ++j)
            marks.kinds[static_cast<std::size_t>(j)] = keyword == "DBI" ? kBinary : kGeneralInteger;
        marks.count = n;
        return marks;
    }
    // Any other keyword, the empty line included, restricts nothing and leaves the count at 0.
    if (keyword != "BIN" && keyword != "INT") return marks;
    int kind = keyword == "BIN" ? kBinary : kGeneralInteger;
    for (long p = m + 4;; ++p) {
        std::string line = modelLine(lp, p);
        if (line.empty()) break;
        if (line == "BIN") {
            kind = kBinary;
        } else if (line == "INT") {
            kind = kGeneralInteger;
        } else {
            const int j = columnOf(line, n);
            // A line naming no column is skipped without ending the list. Only an empty line ends
            // it.
            if (j == 0) continue;
            int& k = marks.kinds[static_cast<std::size_t>(j)];
            // The count rises only the first time a column is marked. A repeated column keeps its
            // latest kind and is counted once.
            if (k == kNotInteger) ++marks.count;
            k = kind;
        }
    }
    return marks;
}

}  // namespace QVLP
