// The integer search's safe bounds: computed in floating point, they must never
// fall below the bound the same multipliers give in exact arithmetic on the
// decimals as typed, however the terms cancel, and must stay close to it. The
// exact side is the test's own (rationals from the typed text).
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lp/core/SafeBound.h"

namespace {

using Q = mpq_class;
namespace check = qv::TypedLP;

// The decimal units x 10^exponent as the store keeps it (the double nearest
// to it, as reading the typed text gives) and its exact value.
struct Number {
    double stored;
    Q exact;
};
Number MakeNumber(long long units, int exponent) {
    mpz_class power = 1;
    for (int k = 0; k < std::abs(exponent); ++k) power *= 10;
    Q q(mpz_class(std::to_string(units), 10));
    if (exponent >= 0)
        q *= power;
    else
        q /= power;
    q.canonicalize();
    return {std::stod(std::to_string(units) + "e" + std::to_string(exponent)), q};
}

struct Case {
    check::TypedProblem p;
    std::vector<Q> c, b;      // exact, 1..
    std::vector<std::vector<Q>> a;
    std::vector<double> lower, upper;
    double infinity = 1e15;
};

// The bound of the multipliers y in exact arithmetic (after the same rule on
// signs), or nothing when a column's term has no maximum on the box.
bool ExactBound(const Case& k, const std::vector<double>& given, bool withObjective, Q& out) {
    const auto& p = k.p;
    Q bound = 0;
    std::vector<Q> y(static_cast<std::size_t>(p.m) + 1, 0);
    for (int i = 1; i <= p.m; ++i) {
        double v = given[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if ((rel == 2 && v < 0) || (rel == 4 && v > 0)) v = 0;
        y[static_cast<std::size_t>(i)] = v;
        bound += y[static_cast<std::size_t>(i)] * k.b[static_cast<std::size_t>(i)];
    }
    for (int j = 1; j <= p.n; ++j) {
        Q d = withObjective ? k.c[static_cast<std::size_t>(j)] : Q(0);
        for (int i = 1; i <= p.m; ++i) d -= y[static_cast<std::size_t>(i)] * k.a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        if (d > 0) {
            if (k.upper[static_cast<std::size_t>(j)] >= k.infinity) return false;
            bound += d * Q(k.upper[static_cast<std::size_t>(j)]);
        } else {
            bound += d * Q(k.lower[static_cast<std::size_t>(j)]);
        }
    }
    out = bound;
    return true;
}

Case RandomCase(std::mt19937& g, int m, int n, int scaleSpread) {
    Case k;
    auto& p = k.p;
    p.m = m;
    p.n = n;
    p.opt = 0;
    p.a.assign(static_cast<std::size_t>(m + 1) * (n + 1), 0.0);
    p.rel.assign(static_cast<std::size_t>(m) + 1, 0);
    p.integer.assign(static_cast<std::size_t>(n) + 1, 1);
    k.c.assign(static_cast<std::size_t>(n) + 1, 0);
    k.b.assign(static_cast<std::size_t>(m) + 1, 0);
    k.a.assign(static_cast<std::size_t>(m) + 1, std::vector<Q>(static_cast<std::size_t>(n) + 1, 0));
    std::uniform_int_distribution<long long> units(-2500, 2500);
    std::uniform_int_distribution<int> digits(0, 3), spread(0, scaleSpread), rel(2, 4);
    auto number = [&] { return MakeNumber(units(g), spread(g) - digits(g)); };
    for (int j = 1; j <= n; ++j) {
        const Number x = number();
        p.a[static_cast<std::size_t>(j)] = x.stored;
        k.c[static_cast<std::size_t>(j)] = x.exact;
    }
    for (int i = 1; i <= m; ++i) {
        p.rel[static_cast<std::size_t>(i)] = rel(g);
        const Number r = number();
        p.a[static_cast<std::size_t>(i) * (n + 1)] = r.stored;
        k.b[static_cast<std::size_t>(i)] = r.exact;
        for (int j = 1; j <= n; ++j) {
            const Number x = number();
            p.a[static_cast<std::size_t>(i) * (n + 1) + j] = x.stored;
            k.a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = x.exact;
        }
    }
    k.lower.assign(static_cast<std::size_t>(n) + 1, 0.0);
    k.upper.assign(static_cast<std::size_t>(n) + 1, k.infinity);
    std::uniform_int_distribution<int> bound(0, 6);
    for (int j = 1; j <= n; ++j) {
        const int lo = bound(g), width = bound(g);
        k.lower[static_cast<std::size_t>(j)] = lo;
        if (width < 5) k.upper[static_cast<std::size_t>(j)] = lo + width;
    }
    p.lower = k.lower;
    p.upper = k.upper;
    return k;
}

// Multipliers that make the reduced costs cancel: the exact reduced cost of a
// column is then rounding-sized, of either sign, where a plain sum would be off.
std::vector<double> CancellingMultipliers(std::mt19937& g, const Case& k) {
    std::uniform_real_distribution<double> u(-3, 3);
    std::vector<double> y(static_cast<std::size_t>(k.p.m) + 1, 0.0);
    for (int i = 1; i <= k.p.m; ++i) y[static_cast<std::size_t>(i)] = u(g);
    return y;
}

TEST(SafeBound, NeverBelowTheExactBoundAndCloseToIt) {
    std::mt19937 g(2026);
    int decided = 0;
    for (int round = 0; round < 3000; ++round) {
        const int spread = round % 3 == 0 ? 12 : 2;
        Case k = RandomCase(g, 1 + static_cast<int>(g() % 6), 1 + static_cast<int>(g() % 8), spread);
        const std::vector<double> y = CancellingMultipliers(g, k);
        const check::Box box{k.lower.data(), k.upper.data(), k.infinity};
        const double safe = check::SafeBound(k.p, y, box);
        Q exact;
        const bool bounded = ExactBound(k, y, true, exact);
        if (!std::isfinite(safe)) continue;  // proves nothing: never wrong
        ASSERT_TRUE(bounded) << "a finite bound where the exact one has none, round " << round;
        ASSERT_GE(Q(safe), exact) << "round " << round;
        ++decided;
        // Close: within a small multiple of rounding of the size of the terms.
        double size = 0;
        for (int i = 1; i <= k.p.m; ++i) size += std::fabs(y[static_cast<std::size_t>(i)] * k.p.B(i));
        for (int j = 1; j <= k.p.n; ++j) {
            double terms = std::fabs(k.p.C(j));
            for (int i = 1; i <= k.p.m; ++i) terms += std::fabs(y[static_cast<std::size_t>(i)] * k.p.A(i, j));
            const double at = k.upper[static_cast<std::size_t>(j)] < k.infinity ? k.upper[static_cast<std::size_t>(j)] : k.lower[static_cast<std::size_t>(j)];
            size += terms * std::max(1.0, at);
        }
        const double gap = Q(Q(safe) - exact).get_d();
        EXPECT_LE(gap, 1e-13 * size) << "round " << round;
    }
    EXPECT_GT(decided, 1000);
}

// A small problem: a is (m + 1) x (n + 1) row-major, row 0 the objective
// (maximized), column 0 the right-hand sides; rel 1..m.
check::TypedProblem Small(int m, int n, std::vector<double> a, std::vector<int> rel) {
    check::TypedProblem p;
    p.m = m;
    p.n = n;
    p.opt = 0;
    p.a = std::move(a);
    p.rel = std::move(rel);
    p.integer.assign(static_cast<std::size_t>(n) + 1, 0);
    return p;
}

// A column whose reduced cost is exactly zero for the decimals as typed but not
// for the stored doubles: 0.1 + 0.2 against 0.3. The bound must not assume
// either sign, so a column without an upper bound makes it proves nothing.
TEST(SafeBound, AStoredDecimalIsNotTakenForItsDouble) {
    const check::TypedProblem p = Small(2, 1, {0, 0.3, 1, 0.1, 1, 0.2}, {0, 2, 2});
    std::vector<double> lower = {0, 0}, upper = {0, 1e15};
    const check::Box box{lower.data(), upper.data(), 1e15};
    // y = (1, 1): d = 0.3 - 0.1 - 0.2, which is 0 exactly and 2^-54 in doubles.
    EXPECT_FALSE(std::isfinite(check::SafeBound(p, {0, 1, 1}, box)));
    upper[1] = 4;
    const double b = check::SafeBound(p, {0, 1, 1}, box);
    EXPECT_GE(Q(b), Q(2));
    EXPECT_LT(b, 2 + 1e-12);
}

// Infeasibility: x1 + x2 >= 3.3 with both within [0, 1.65] is met only at the
// corner (exactly, in decimals); at [0, 1.6] it cannot be.
bool ProvedInfeasible(const check::TypedProblem& p, std::vector<double> lambda, const check::Box& box) {
    if (check::SafeBound(p, lambda, box, false) < 0) return true;
    for (double& v : lambda) v = -v;
    return check::SafeBound(p, lambda, box, false) < 0;
}

TEST(SafeBound, InfeasibilityProvedOnlyWhenItHolds) {
    const check::TypedProblem p = Small(1, 2, {0, 0, 0, 3.3, 1, 1}, {0, 4});
    std::vector<double> lower = {0, 0, 0}, upper = {0, 1.6, 1.6};
    check::Box box{lower.data(), upper.data(), 1e15};
    EXPECT_TRUE(ProvedInfeasible(p, {0, 1}, box));
    EXPECT_TRUE(ProvedInfeasible(p, {0, -1}, box));  // either sign of the combination
    upper = {0, 1.65, 1.65};
    box = {lower.data(), upper.data(), 1e15};
    EXPECT_FALSE(ProvedInfeasible(p, {0, 1}, box));
    upper = {0, 1.65, 1e15};
    box = {lower.data(), upper.data(), 1e15};
    EXPECT_FALSE(ProvedInfeasible(p, {0, 1}, box));
}

// Numbers at the ends of the range: an overflow proves nothing.
TEST(SafeBound, OverflowProvesNothing) {
    const check::TypedProblem p = Small(1, 1, {0, 1, 1.79e308, 1.79e308}, {0, 2});
    std::vector<double> lower = {0, 0}, upper = {0, 1};
    const check::Box box{lower.data(), upper.data(), 1e15};
    EXPECT_FALSE(std::isfinite(check::SafeBound(p, {0, 10}, box)));
    EXPECT_EQ(check::SafeBound(p, {0, 0}, box) >= 1, true);
}

}  // namespace
