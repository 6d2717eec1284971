#pragma once
// Row and column factors that bring a program's coefficients near 1 (a
// geometric-mean pass, then each column's largest entry to 1), rounded to
// powers of two so that scaling and unscaling are exact. A program typed in
// dollars beside tons, or with a big-M beside ones, reads alike once scaled.
#include <vector>

#include "lp/core/LPBlock.h"

namespace QVLP {

struct ScaleFactors {
    std::vector<double> rows;     // index 1..m (0 unused)
    std::vector<double> columns;  // index 1..columns (0 unused)
};

// Factors of rows 1..m and columns 1..columns of dblProblemMatrix (column 0,
// the right-hand sides, and row 0, the objective, take no part). A scaled entry
// is rows[i] * a(i, j) * columns[j]; an empty row or column keeps factor 1.
ScaleFactors EquilibrationFactors(const qv::LPBlock& lp, int columns);

}  // namespace QVLP
