#include "lp/core/SolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lp/core/IntegerSection.h"

namespace qv::SolutionCheck {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool Finite(double bound, const Box& box) { return std::fabs(bound) < box.infinity; }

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
    p.a.assign(static_cast<std::size_t>(p.m + 1) * (p.n + 1), 0.0);
    for (int i = 0; i <= p.m; ++i)
        for (int j = 0; j <= p.n; ++j)
            if (i > 0 || j > 0) p.a[static_cast<std::size_t>(i) * (p.n + 1) + j] = lp.dblProblemMatrix(i, j).num();
    p.rel.assign(static_cast<std::size_t>(p.m) + 1, 0);
    for (int i = 1; i <= p.m; ++i) p.rel[static_cast<std::size_t>(i)] = lp.intConstraintRelations(i);
    p.lower.assign(static_cast<std::size_t>(p.n) + 1, 0.0);
    p.upper.assign(static_cast<std::size_t>(p.n) + 1, infinity);
    p.integer.assign(static_cast<std::size_t>(p.n) + 1, 0);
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
    for (int pass = 0; pass < 8; ++pass) {
        const std::vector<double> keepRow = r, keepColumn = c;
        for (int i = 1; i <= m; ++i)
            if (const Extremes e = ofRow(i); e.hi > 0) r[static_cast<std::size_t>(i)] /= Pow2Near(std::sqrt(e.lo * e.hi));
        for (int j = 1; j <= n; ++j)
            if (const Extremes e = ofColumn(j); e.hi > 0) c[static_cast<std::size_t>(j)] /= Pow2Near(std::sqrt(e.lo * e.hi));
        const double after = spread();
        if (after > 0.9 * before) {
            if (after > before) r = keepRow, c = keepColumn;
            break;
        }
        before = after;
    }
    for (int i = 1; i <= m; ++i)
        if (const Extremes e = ofRow(i); e.hi > 0) r[static_cast<std::size_t>(i)] /= Pow2Near(e.hi);
    for (int j = 1; j <= n; ++j)
        if (const Extremes e = ofColumn(j); e.hi > 0) c[static_cast<std::size_t>(j)] /= Pow2Near(e.hi);
    double cmax = 0;
    for (int j = 1; j <= n; ++j) cmax = std::max(cmax, std::fabs(p.A(0, j) * c[static_cast<std::size_t>(j)]));
    if (cmax > 0) s.objective = 1.0 / Pow2Near(cmax);
    return s;
}

namespace {

// Unit roundoff, and what stands for every error below the normal range: a
// product that underflows, or a stored number that is subnormal, is off by at
// most half of 2^-1074.
constexpr double kUnit = 0x1p-53;
constexpr double kUnderflow = 0x1p-1074;

// A sum of k rounded products and additions of exact doubles is off by at most
// gamma_k times the sum of the terms' sizes; the stored numbers stand for
// decimals within kUnit of them, one more rounding per term. The factor 1.01
// covers the rounding of the sizes' own sum (k kUnit is far below 0.01).
double Gamma(int k) { return 1.01 * (k + 2) * kUnit; }

double Up(double v) { return std::nextafter(v, kInf); }

// y with a multiplier of the wrong sign for its row ("<": y < 0, ">": y > 0)
// taken as 0; false when the sizes overflow. ysum: the sum of their sizes.
bool RightSigns(const TypedProblem& p, const std::vector<double>& given, std::vector<double>& y, double& ysum) {
    y.assign(static_cast<std::size_t>(p.m) + 1, 0.0);
    ysum = 0;
    for (int i = 1; i <= p.m; ++i) {
        double yi = given[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if ((rel == 2 && yi < 0) || (rel == 4 && yi > 0)) yi = 0;
        y[static_cast<std::size_t>(i)] = yi;
        ysum += std::fabs(yi);
    }
    return std::isfinite(ysum);
}

// Below the normal range each nonzero product, and each stored number, is
// off by at most 2^-1075 (times its multiplier); exact zeros are exact.
double Tiny(double ysum) { return (ysum + 2) * kUnderflow; }

// The most c_j - y a_j can be for the exact values (y of the right signs);
// nonzero counts its nonzero terms, entry is c_j - y a_j as summed.
double Most(const TypedProblem& p, const std::vector<double>& y, int j, bool withObjective, double tiny, int& nonzero,
            double& entry) {
    double d = withObjective ? p.C(j) : 0.0;
    double terms = std::fabs(d);
    nonzero = d != 0 ? 1 : 0;
    for (int i = 1; i <= p.m; ++i) {
        const double yi = y[static_cast<std::size_t>(i)], aij = p.A(i, j);
        if (yi == 0 || aij == 0) continue;
        const double t = yi * aij;
        d -= t;
        terms += std::fabs(t);
        ++nonzero;
    }
    entry = d;
    return nonzero == 0 ? 0.0 : Up(d + (Gamma(p.m + 1) * terms + nonzero * tiny));
}

double Bound(const TypedProblem& p, const std::vector<double>& given, const Box& box, bool withObjective) {
    const int m = p.m, n = p.n;
    thread_local std::vector<double> y;
    double ysum = 0;
    if (!RightSigns(p, given, y, ysum)) return kInf;
    double sum = 0, size = 0;
    for (int i = 1; i <= m; ++i) {
        const double t = y[static_cast<std::size_t>(i)] * p.B(i);
        sum += t;
        size += std::fabs(t);
    }
    const double tiny = Tiny(ysum);
    int terms_nonzero = 0;
    for (int j = 1; j <= n; ++j) {
        int nonzero = 0;
        double entry = 0;
        const double most = Most(p, y, j, withObjective, tiny, nonzero, entry);
        if (!std::isfinite(most)) return kInf;
        if (!(box.lower[j] >= 0)) return kInf;
        double at;
        if (most <= 0)
            at = box.lower[j];
        else if (Finite(box.upper[j], box))
            at = box.upper[j];
        else
            return kInf;
        const double t = most * at;
        sum += t;
        size += std::fabs(t);
        if (most != 0 && at != 0) ++terms_nonzero;
    }
    for (int i = 1; i <= m; ++i)
        if (y[static_cast<std::size_t>(i)] != 0 && p.B(i) != 0) ++terms_nonzero;
    const double bound = Up(sum + (Gamma(m + n + 1) * size + terms_nonzero * tiny));
    return std::isfinite(bound) ? bound : kInf;
}

}  // namespace

double SafeBound(const TypedProblem& p, const std::vector<double>& y, const Box& box, bool withObjective) {
    return Bound(p, y, box, withObjective);
}

double MostEntry(const TypedProblem& p, const std::vector<double>& given, int j, bool withObjective, double* entry) {
    thread_local std::vector<double> y;
    double ysum = 0, d = 0;
    int nonzero = 0;
    const double most = RightSigns(p, given, y, ysum) ? Most(p, y, j, withObjective, Tiny(ysum), nonzero, d) : kInf;
    if (entry) *entry = d;
    return most;
}

bool SafeInfeasible(const TypedProblem& p, const std::vector<double>& lambda, const Box& box) {
    if (Bound(p, lambda, box, false) < 0) return true;
    thread_local std::vector<double> negated;
    negated.assign(lambda.begin(), lambda.end());
    for (double& v : negated) v = -v;
    return Bound(p, negated, box, false) < 0;
}

}  // namespace qv::SolutionCheck
