#pragma once
// The integer section of the text model (lines m + 3 on): which decision variables
// an integer program restricts to whole values. Written by the integer-variable
// dialog at every confirmed Solve, from the answer the variables keep, and read
// back by the engine in the same Solve. It lives only in memory; problem files do
// not store it.
#include <string>
#include <vector>

#include "lp/core/IntegerPicks.h"
#include "lp/core/LPBlock.h"

namespace QVLP {

// The dialog's Solve: keeps the answer with the variables (lp.integerPicks) and
// writes the section for the engine from line intConstraintCount + 3 on: the picked
// variables by their column numbers, so that no name can read as a marker. The
// selections hold one flag per list entry (entry i - 1 is variable i, a shorter
// vector counts the rest as not selected) and count, in list order, only for
// Multiple. Lines after the ones written are left as they are.
void WriteIntegerSection(qv::LPBlock& lp, IntegerChoice choice,
                         const std::vector<bool>& binarySelected,
                         const std::vector<bool>& generalSelected);
void WriteIntegerSection(IntegerChoice choice, const std::vector<bool>& binarySelected,
                         const std::vector<bool>& generalSelected);

// The choice and list selections the dialog opens with: the answer of the previous
// Solve as the variables now stand, one entry per variable 1..n. All binary or all
// general selects every variable in its list; with Multiple, a variable added since
// is picked in neither list.
IntegerDialogState ReadIntegerDialogState(const qv::LPBlock& lp);
IntegerDialogState ReadIntegerDialogState();

// Delete Variable: column k's picks go with it, the later columns' move one to the
// left.
void RemoveIntegerColumn(qv::LPBlock& lp, int k);

// What the section restricts, as the engine's run applies it.
inline constexpr int kNotInteger = 0;
inline constexpr int kGeneralInteger = 1;  // whole, no upper bound
inline constexpr int kBinary = 2;          // whole, upper bound 1
struct IntegerMarks {
    std::vector<int> kinds;  // index j = 1..n (index 0 unused): one of the kinds above
    int count = 0;           // distinct variables restricted
};

// Reading side of ReadIntegerSection: "DBI" / "DIN" restrict every variable 1..n;
// "BIN" / "INT" open a list of column numbers, switched by further "BIN" / "INT"
// lines and ended by the first empty line (or the last line of the model). A line
// that is no column 1..n is skipped, and a column given twice counts once with the
// kind of its last line.
IntegerMarks ReadIntegerSection(const qv::LPBlock& lp);

// Puts the marks into the engine's arrays: flag 1 for every restricted variable,
// upper bound 1 for binaries and `infinity` for general integers; the count.
template <class FlagArray, class BoundArray>
void ApplyIntegerMarks(const IntegerMarks& marks, FlagArray& intIntegerFlags,
                       BoundArray& dblUpperBounds, int& intIntegerCount, double infinity) {
    intIntegerCount = marks.count;
    for (long j = 1; j < static_cast<long>(marks.kinds.size()); ++j) {
        int kind = marks.kinds[static_cast<std::size_t>(j)];
        if (kind == kNotInteger) continue;
        intIntegerFlags(j) = 1;
        dblUpperBounds(j) = kind == kBinary ? 1.0 : infinity;
    }
}

// The engine's step: reads the section of the block and applies it, writing
// lp.intIntegerCount.
template <class FlagArray, class BoundArray>
void ReadIntegerSection(qv::LPBlock& lp, FlagArray& intIntegerFlags,
                        BoundArray& dblUpperBounds, double infinity) {
    ApplyIntegerMarks(ReadIntegerSection(static_cast<const qv::LPBlock&>(lp)), intIntegerFlags,
                      dblUpperBounds, lp.intIntegerCount, infinity);
}

}  // namespace QVLP
