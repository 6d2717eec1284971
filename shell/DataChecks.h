#pragma once
// The check pass that Save Problem and Solve run over the input grids before they
// go on (FrmMenu::CheckProblemData). It reads the grids of the home screens by their
// design names and validates their cells through qv::cellValidators().
#include <string>

namespace pf {
class Grid;
}

namespace qv {

inline constexpr const char* kCheckingCaption = "Checking Problem Data. . .";
inline constexpr const char* kZeroFillText = "Problem is incomplete.  Zeroes will be entered for empty cells";
inline constexpr const char* kZeroFillTitle = "Problem Incomplete";

// Checks the grid window's cell (row, col) of grid g as the pass checks each cell, the
// zero-fill question asked afresh for an empty cell: true when it is accepted (an empty
// cell the user agreed to fill is stored as 0), and the user's place in the grid is as
// it was. Otherwise (the cell refused, or the
// question cancelled and the cell still empty) the cell is current, selected and in
// view, and the grid has the keyboard.
bool checkCellAsThePass(pf::Grid& g, int row, int col);

// A probability row is accepted from 0.9990001 to 1.001, both ends included.
bool probabilitySumAccepted(double sum);

// The warning texts of a probability row that does not sum to 1.
std::string markovSumMessage(double sum);
// grid 1: states of nature (count = intNatureStateCount); grid 2: indicator outcomes.
std::string decisionSumMessage(int grid, int count, double sum);

// Linear programs: the variable names an Edit item carries into its new layout, each
// by the check its cell runs as it is left. False: the first name refused has shown
// its message and is current, selected, with the keyboard.
bool checkCarriedVariableNames();

}  // namespace qv
