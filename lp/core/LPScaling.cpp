/*
 * Computes power-of-two row and column scale factors for the constraint matrix. Four alternating
 * geometric-mean passes come first, each using the other side's latest factors, and a column
 * equilibration follows.
 */
#include "lp/core/LPScaling.h"

#include <algorithm>
#include <cmath>

namespace QVLP {

namespace {

// Gives the nearest power of two by exponent: 0.3 has log2 of about -1.74, which rounds to -2,
// giving 0.25.
double PowerOfTwo(double v) { return std::exp2(std::round(std::log2(v))); }

}  // namespace

ScaleFactors EquilibrationFactors(const qv::LPBlock& lp, int columns) {
    const int m = lp.intConstraintCount;
    ScaleFactors f;
    f.rows.assign(static_cast<std::size_t>(m) + 1, 1.0);
    f.columns.assign(static_cast<std::size_t>(columns) + 1, 1.0);
    auto a = [&](int i, int j) { return std::fabs(lp.dblProblemMatrix(i, j).num()); };
    auto& R = f.rows;
    auto& S = f.columns;
    auto at = [](std::vector<double>& v, int k) -> double& { return v[static_cast<std::size_t>(k)]; };
    // Geometric-mean passes: each factor the inverse of the middle of its
    // entries' range, so that the largest and smallest straddle 1.
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i <= m; ++i) {
            double lo = HUGE_VAL, hi = 0;
            for (int j = 1; j <= columns; ++j)
                if (const double v = a(i, j) * at(S, j); v > 0) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            // Entries 2 and 8 give 1/sqrt(16) = 0.25, scaling them to 0.5 and 2; a row with no
            // nonzero entry keeps its factor.
            if (hi > 0) at(R, i) = 1 / std::sqrt(lo * hi);
        }
        for (int j = 1; j <= columns; ++j) {
            double lo = HUGE_VAL, hi = 0;
            for (int i = 1; i <= m; ++i)
                if (const double v = at(R, i) * a(i, j); v > 0) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            if (hi > 0) at(S, j) = 1 / std::sqrt(lo * hi);
        }
    }
    // Rows are rounded before the column step, so the column factors fit the final row factors.
    for (int i = 1; i <= m; ++i) at(R, i) = PowerOfTwo(at(R, i));
    // Equilibration: each column's largest scaled entry near 1.
    for (int j = 1; j <= columns; ++j) {
        double hi = 0;
        for (int i = 1; i <= m; ++i) hi = std::max(hi, at(R, i) * a(i, j));
        // A largest scaled entry of 3 gives PowerOfTwo(1/3) = 0.25, which leaves that entry at
        // 0.75.
        at(S, j) = hi > 0 ? PowerOfTwo(1 / hi) : 1.0;
    }
    return f;
}

}  // namespace QVLP
