#include "lp/core/SolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lp/core/IntegerSection.h"

namespace qv::SolutionCheck {
namespace {

// A row may miss its right-hand side by this much of its own magnitude: the
// engine zeroes basic values below 1e-5, which on a problem of one magnitude
// moves a row by far less.
constexpr double kRowTolerance = 1e-6;
// Terms below this part of their magnitude are rounding, not a sign.
constexpr double kNoise = 1e-9;
// Rounding of a sum whose terms are themselves rounding (a multiplier of
// 1e-16 where the exact value is 0): judged against the multipliers' scale.
constexpr double kRound = 1e-12;
// A proof by combination of rows must beat rounding clearly.
constexpr double kProofTolerance = 1e-7;
// A whole value as the integer search accepts it.
constexpr double kIntegerTolerance = 1e-5;

constexpr double kInf = std::numeric_limits<double>::infinity();

bool Finite(double bound, const Box& box) { return std::fabs(bound) < box.infinity; }

// Signed miss of a row: positive when its relation is broken by that much.
double RowMiss(int rel, double residual) {
    if (rel == 2) return residual;
    if (rel == 4) return -residual;
    return std::fabs(residual);
}

double Pow2Near(double v) {
    // The power of two nearest to v (v > 0), in the log sense.
    return std::ldexp(1.0, static_cast<int>(std::lround(std::log2(v))));
}

// d_j = c_j - y a_j, with what judges its size: the sum of its terms' sizes and
// the column's norm.
struct PricedColumn {
    double d, terms, norm;
};
PricedColumn Price(const TypedProblem& p, const std::vector<double>& y, int j) {
    PricedColumn c{p.C(j), std::fabs(p.C(j)), 0};
    for (int i = 1; i <= p.m; ++i) {
        const double t = y[static_cast<std::size_t>(i)] * p.A(i, j);
        c.d -= t;
        c.terms += std::fabs(t);
        c.norm += std::fabs(p.A(i, j));
    }
    return c;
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

bool PointHolds(const TypedProblem& p, const std::vector<double>& given, const Box& box, bool integral) {
    // An integer answer is judged at the whole values it is shown as.
    std::vector<double> rounded;
    if (integral) {
        rounded = given;
        for (int j = 1; j <= p.n; ++j)
            if (p.integer[static_cast<std::size_t>(j)]) {
                double& v = rounded[static_cast<std::size_t>(j)];
                if (std::fabs(v - std::nearbyint(v)) <= kIntegerTolerance + 1e-12 * std::fabs(v)) v = std::nearbyint(v);
            }
    }
    const std::vector<double>& x = integral ? rounded : given;
    for (int j = 1; j <= p.n; ++j) {
        const double v = x[static_cast<std::size_t>(j)];
        const double lo = box.lower[j], hi = box.upper[j];
        if (!std::isfinite(v)) return false;
        if (v < lo - kRowTolerance * std::max(1.0, std::fabs(lo))) return false;
        if (Finite(hi, box) && v > hi + kRowTolerance * std::max(1.0, std::fabs(hi))) return false;
        if (integral && p.integer[static_cast<std::size_t>(j)] &&
            std::fabs(v - std::nearbyint(v)) > kIntegerTolerance + 1e-12 * std::fabs(v))
            return false;
    }
    for (int i = 1; i <= p.m; ++i) {
        double lhs = 0, magnitude = std::fabs(p.B(i));
        for (int j = 1; j <= p.n; ++j) {
            const double t = p.A(i, j) * x[static_cast<std::size_t>(j)];
            lhs += t;
            magnitude += std::fabs(t);
        }
        if (RowMiss(p.rel[static_cast<std::size_t>(i)], lhs - p.B(i)) > kRowTolerance * magnitude) return false;
    }
    return true;
}

bool RayHolds(const TypedProblem& p, const std::vector<double>& x, const std::vector<double>& d, const Box& box) {
    if (!PointHolds(p, x, box, false)) return false;
    double dmax = 0;
    for (int j = 1; j <= p.n; ++j) dmax = std::max(dmax, std::fabs(d[static_cast<std::size_t>(j)]));
    if (!(dmax > 0) || !std::isfinite(dmax)) return false;
    for (int j = 1; j <= p.n; ++j) {
        const double dj = d[static_cast<std::size_t>(j)];
        if (dj < -kNoise * dmax) return false;  // every lower bound is finite
        if (Finite(box.upper[j], box) && dj > kNoise * dmax) return false;
    }
    for (int i = 1; i <= p.m; ++i) {
        double lhs = 0, magnitude = 0, norm = 0;
        for (int j = 1; j <= p.n; ++j) {
            const double t = p.A(i, j) * d[static_cast<std::size_t>(j)];
            lhs += t;
            magnitude += std::fabs(t);
            norm += std::fabs(p.A(i, j));
        }
        if (RowMiss(p.rel[static_cast<std::size_t>(i)], lhs) > kNoise * magnitude + kRound * dmax * norm) return false;
    }
    double gain = 0, magnitude = 0;
    for (int j = 1; j <= p.n; ++j) {
        const double t = p.C(j) * d[static_cast<std::size_t>(j)];
        gain += t;
        magnitude += std::fabs(t);
    }
    return gain > kProofTolerance * magnitude;
}

bool InfeasibilityHolds(const TypedProblem& p, const std::vector<double>& lambda, const Box& box) {
    double lmax = 0;
    for (int i = 1; i <= p.m; ++i) lmax = std::max(lmax, std::fabs(lambda[static_cast<std::size_t>(i)]));
    if (!(lmax > 0) || !std::isfinite(lmax)) return false;
    // lambda (A x + S s) = lambda b for every point, S the slack (+1) and
    // surplus (-1) columns of the inequality rows, s >= 0. The combination's
    // least and greatest value over the box must miss lambda b.
    double rhs = 0, low = 0, high = 0, magnitude = 0;
    for (int i = 1; i <= p.m; ++i) {
        const double li = lambda[static_cast<std::size_t>(i)];
        rhs += li * p.B(i);
        magnitude += std::fabs(li * p.B(i));
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 3) continue;
        const double h = rel == 2 ? li : -li;
        if (h > kNoise * lmax) high = kInf;
        else if (h < -kNoise * lmax) low = -kInf;
    }
    for (int j = 1; j <= p.n; ++j) {
        double g = 0, terms = 0, norm = 0;
        for (int i = 1; i <= p.m; ++i) {
            const double t = lambda[static_cast<std::size_t>(i)] * p.A(i, j);
            g += t;
            terms += std::fabs(t);
            norm += std::fabs(p.A(i, j));
        }
        if (std::fabs(g) <= kNoise * terms + kRound * lmax * norm) continue;
        const double lo = box.lower[j], hi = Finite(box.upper[j], box) ? box.upper[j] : kInf;
        if (g > 0) {
            low += g * lo;
            high += g * hi;
        } else {
            low += g * hi;
            high += g * lo;
        }
        magnitude += terms * std::max(std::fabs(lo), std::isfinite(hi) ? std::fabs(hi) : 0.0);
    }
    const double margin = kProofTolerance * magnitude;
    return low > rhs + margin || high < rhs - margin;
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

double Bound(const TypedProblem& p, const std::vector<double>& given, const Box& box, bool withObjective) {
    const int m = p.m, n = p.n;
    thread_local std::vector<double> y;
    y.assign(static_cast<std::size_t>(m) + 1, 0.0);
    double ysum = 0, sum = 0, size = 0;
    for (int i = 1; i <= m; ++i) {
        double yi = given[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if ((rel == 2 && yi < 0) || (rel == 4 && yi > 0)) yi = 0;
        y[static_cast<std::size_t>(i)] = yi;
        ysum += std::fabs(yi);
        const double t = yi * p.B(i);
        sum += t;
        size += std::fabs(t);
    }
    if (!std::isfinite(ysum)) return kInf;
    const double gamma = Gamma(m + 1);
    // Below the normal range each nonzero product, and each stored number, is
    // off by at most 2^-1075 (times its multiplier); exact zeros are exact.
    const double tiny = (ysum + 2) * kUnderflow;
    int terms_nonzero = 0;
    for (int j = 1; j <= n; ++j) {
        double d = withObjective ? p.C(j) : 0.0;
        double terms = std::fabs(d);
        int nonzero = d != 0 ? 1 : 0;
        for (int i = 1; i <= m; ++i) {
            const double yi = y[static_cast<std::size_t>(i)], aij = p.A(i, j);
            if (yi == 0 || aij == 0) continue;
            const double t = yi * aij;
            d -= t;
            terms += std::fabs(t);
            ++nonzero;
        }
        // The most c_j - y a_j can be for the exact values.
        const double most = nonzero == 0 ? 0.0 : Up(d + (gamma * terms + nonzero * tiny));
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

bool SafeInfeasible(const TypedProblem& p, const std::vector<double>& lambda, const Box& box) {
    if (Bound(p, lambda, box, false) < 0) return true;
    thread_local std::vector<double> negated;
    negated.assign(lambda.begin(), lambda.end());
    for (double& v : negated) v = -v;
    return Bound(p, negated, box, false) < 0;
}

}  // namespace qv::SolutionCheck
