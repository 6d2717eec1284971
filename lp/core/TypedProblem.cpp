/*
 * Builds the typed-problem snapshot from the LP block and works out the power-of-two scaling the
 * floating engine runs it in. Capture copies counts, sense, matrix and relations, gives each
 * column the bounds 0 and infinity, then lets the integer section mark integer and binary columns.
 * ComputeScaling reads only that snapshot: it balances rows and columns by geometric means while
 * the spread of entries keeps shrinking, then equilibrates and sizes the objective.
 */
#include "lp/core/TypedProblem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lp/core/IntegerSection.h"

namespace qv::TypedLP {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Multiplying by a power of two changes no digits of a double, barring overflow. Rounding log2
// picks the power: 3 gives 4 (log2 is 1.58, which rounds to 2), and 5 gives 4 (2.32 rounds to 2).
double Pow2Near(double v) {
    // The power of two nearest to v (v > 0), in the log sense.
    return std::ldexp(1.0, static_cast<int>(std::lround(std::log2(v))));
}

}  // namespace

TypedProblem Capture(const LPBlock& lp, int integerLP, double infinity) {
    TypedProblem p;
    p.m = lp.intConstraintCount;
    p.n = lp.intVariableCount;
    p.opt = lp.intOptimizationType;
    p.a.reserve(static_cast<std::size_t>(p.m + 1) * (p.n + 1));
    for (int i = 0; i <= p.m; ++i)
        for (int j = 0; j <= p.n; ++j) p.a.push_back(i > 0 || j > 0 ? lp.dblProblemMatrix(i, j).num() : 0.0);
    p.rel.assign(static_cast<std::size_t>(p.m) + 1, 0);
    for (int i = 1; i <= p.m; ++i) p.rel[static_cast<std::size_t>(i)] = lp.intConstraintRelations(i);
    p.lower.assign(static_cast<std::size_t>(p.n) + 1, 0.0);
    p.upper.assign(static_cast<std::size_t>(p.n) + 1, infinity);
    p.integer.assign(static_cast<std::size_t>(p.n) + 1, 0);
    // Columns past the marks' length stay continuous. Any mark other than kNotInteger makes a
    // column integer, and kBinary also caps it at 1.
    if (integerLP == 1) {
        const QVLP::IntegerMarks marks = QVLP::ReadIntegerSection(lp);
        for (std::size_t j = 1; j < marks.kinds.size() && j <= static_cast<std::size_t>(p.n); ++j) {
            if (marks.kinds[j] == QVLP::kNotInteger) continue;
            p.integer[j] = 1;
            if (marks.kinds[j] == QVLP::kBinary) p.upper[j] = 1.0;
        }
    }
    return p;
}

Scaling ComputeScaling(const TypedProblem& p) {
    const int m = p.m, n = p.n;
    Scaling s;
    s.row.assign(static_cast<std::size_t>(m) + 1, 1.0);
    s.column.assign(static_cast<std::size_t>(n) + 1, 1.0);
    auto& r = s.row;
    auto& c = s.column;
    auto entry = [&](int i, int j) { return std::fabs(p.A(i, j) * r[static_cast<std::size_t>(i)] * c[static_cast<std::size_t>(j)]); };
    // The least and greatest nonzero entry of a row or a column, as now scaled.
    struct Extremes {
        double lo = kInf, hi = 0;
        void take(double v) {
            // Zeros are skipped, so a row or column with no nonzero entry keeps hi at 0 and keeps
            // its factor of 1.
            if (v > 0) lo = std::min(lo, v), hi = std::max(hi, v);
        }
    };
    auto ofRow = [&](int i) {
        Extremes e;
        for (int j = 1; j <= n; ++j) e.take(entry(i, j));
        return e;
    };
    auto ofColumn = [&](int j) {
        Extremes e;
        for (int i = 1; i <= m; ++i) e.take(entry(i, j));
        return e;
    };
    // Spread of the scaled matrix: the largest ratio of max to min entry of a row.
    auto spread = [&] {
        double worst = 1;
        for (int i = 1; i <= m; ++i)
            if (const Extremes e = ofRow(i); e.hi > 0) worst = std::max(worst, e.hi / e.lo);
        return worst;
    };
    double before = spread();
    // Rows are divided first, then columns using the new row factors: a row holding 1 and 100 has
    // geometric mean 10, whose nearest power is 8, so its entries become 0.125 and 12.5.
    for (int pass = 0; pass < 8; ++pass) {
        const std::vector<double> keepRow = r, keepColumn = c;
        for (int i = 1; i <= m; ++i)
            if (const Extremes e = ofRow(i); e.hi > 0) r[static_cast<std::size_t>(i)] /= Pow2Near(std::sqrt(e.lo * e.hi));
        for (int j = 1; j <= n; ++j)
            if (const Extremes e = ofColumn(j); e.hi > 0) c[static_cast<std::size_t>(j)] /= Pow2Near(std::sqrt(e.lo * e.hi));
        const double after = spread();
        // A pass must bring the spread down to 90% or less for the loop to go on (from 100, to at
        // most 90). A pass that made the spread larger is undone; one that helped too little is
        // kept.
        if (after > 0.9 * before) {
            if (after > before) r = keepRow, c = keepColumn;
            break;
        }
        before = after;
    }
    // Rows are divided by the power of two nearest their largest entry, then columns, so the
    // column pass has the last word.
    for (int i = 1; i <= m; ++i)
        if (const Extremes e = ofRow(i); e.hi > 0) r[static_cast<std::size_t>(i)] /= Pow2Near(e.hi);
    for (int j = 1; j <= n; ++j)
        if (const Extremes e = ofColumn(j); e.hi > 0) c[static_cast<std::size_t>(j)] /= Pow2Near(e.hi);
    // The objective row was left out of the balancing. Its factor brings the largest scaled
    // coefficient near 1, and stays 1 when every coefficient is 0.
    double cmax = 0;
    for (int j = 1; j <= n; ++j) cmax = std::max(cmax, std::fabs(p.A(0, j) * c[static_cast<std::size_t>(j)]));
    if (cmax > 0) s.objective = 1.0 / Pow2Near(cmax);
    return s;
}

}  // namespace qv::TypedLP
