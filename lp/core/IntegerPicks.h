#pragma once
// The integer-variable dialog's answer: its option and the two lists' picks.
#include <vector>

namespace QVLP {

// The dialog's three options.
enum class IntegerChoice {
    AllBinary,   // "All Variables Are 0/1 (Binary)": the line "DBI"
    AllGeneral,  // "All Variables Are General Integer": the line "DIN"
    Multiple,    // "Multiple Types Of Variables": "BIN", columns, "INT", columns, ""
};

// The choice and the list selections; entry i - 1 of a list is variable i. The
// default is the dialog's own: all general integer.
struct IntegerDialogState {
    IntegerChoice choice = IntegerChoice::AllGeneral;
    std::vector<bool> binarySelected;
    std::vector<bool> generalSelected;
};

}  // namespace QVLP
