#pragma once
// What a saved problem looked like, and whether a file reads back as that problem.
// At a Save the runner records what the module's windows hold; after the file is
// opened again in a fresh program it records what the windows hold then, and the two
// must show the same problem: names and relations as text, values as numbers.
#include <string>
#include <vector>

namespace pf {
class Form;
}

namespace readback {

// A grid's texts, row by row, fixed cells included.
struct GridRecord {
    std::string name;
    int rows = 0, cols = 0;
    std::vector<std::string> cells;
    const std::string& at(int r, int c) const { return cells[static_cast<std::size_t>(r * cols + c)]; }
};

// A field's state as text: a text box's or combo box's text, a check box's or option
// button's value, a label's caption where the label tells what the grids mean.
struct FieldRecord {
    std::string name;
    std::string text;
};

// One window: its grids and the labels that say what they hold (a linear program's
// optimization type); a window without a grid holds its problem in its fields.
struct WindowRecord {
    std::string name;
    std::vector<GridRecord> grids;
    std::vector<FieldRecord> fields;
};

// What the module's windows held when the problem was saved.
struct ProblemRecord {
    int module = 0;
    // The user agreed at this Save that empty cells are stored as 0.
    bool zeroFilled = false;
    // The waiting-line model, which tells what the form's boxes hold.
    int waitingLineModel = 0;
    std::vector<WindowRecord> windows;
};

WindowRecord recordWindow(const pf::Form& f);

// The windows that show the problem now: the child windows in view other than the
// module chooser and the solution, and the modal input window in front, if any.
std::vector<WindowRecord> recordShownWindows();

// At a Save: the windows that show the problem and the zero-fill agreement.
ProblemRecord recordProblem(int module);

// The same value: equal texts (blanks around them aside), or two numbers of equal value (grouping commas and
// trailing zeros aside; a lone sign or point is 0, as the numeric entry takes it), or
// an empty text and 0 where `emptyIsZero`.
bool sameValue(const std::string& saved, const std::string& readBack, bool emptyIsZero);

// Where a cell or field of the saved problem is read by its module's own rule, not the
// numeric entry's, the number that rule takes from `text`: a linear program's
// optimization type ("Max" and "Maximize" are one), a network's node cell (the node
// "1.2.3" names is 1), a waiting line's channel count and population (whole numbers).
// False elsewhere, and for a text the rule takes no number from.
bool moduleReading(const ProblemRecord& saved, const std::string& window, const std::string& control, int row,
                   int col, const std::string& text, double& value);

// Every difference between the saved record and the windows read back, one line each
// ("frmLPproblem.Grid(0) cell (0,2): saved \"5A\", read back \"A\""). A window
// of the record that the reading does not show is a difference; a window the reading
// shows that was closed at the Save (an input form closed before a menu Save) has
// nothing to be compared with.
std::vector<std::string> differences(const ProblemRecord& saved, const std::vector<WindowRecord>& readBack);

}  // namespace readback
