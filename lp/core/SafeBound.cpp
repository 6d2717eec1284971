#include "lp/core/SafeBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::TypedLP {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool Finite(double bound, const Box& box) { return std::fabs(bound) < box.infinity; }

}  // namespace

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


}  // namespace qv::TypedLP
