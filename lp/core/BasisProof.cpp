#include "lp/core/BasisProof.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lp/core/ExactCheck.h"

// The bounds follow the usual analysis of floating sums: a computed sum or
// dot product of k terms is within gamma_k times the sum of the terms' sizes
// of the real one, in any order and with or without fused multiply-adds. The
// stored doubles are within u of the decimals they stand for. Every bound is
// itself computed with room for its own rounding.

namespace qv::Exact {

namespace {

constexpr double kU = 0x1p-53;
// Room for underflow in any of the sums below (a few hundred terms).
constexpr double kTiny = 0x1p-1000;

double Gamma(int k) {
    const double t = (k + 2) * kU;
    return t / (1 - t);
}
// An upper bound of a nonnegative quantity computed from k terms.
double Up(double x, int k) { return x * (1 + 2 * Gamma(k)) + kTiny; }
// How far a stored double may lie from the decimal it stands for.
double Unc(double v) { return v == 0 ? 0 : kU * std::fabs(v) + 0x1p-1074; }

// For reals a' within e of a and b' the decimal of the stored b: a' > b.
bool Greater(double a, double e, double b) {
    const double d = a - b;
    return d > Up(e + Unc(b) + kU * (std::fabs(a) + std::fabs(b)), 3);
}
// a' < b.
bool Less(double a, double e, double b) {
    const double d = b - a;
    return d > Up(e + Unc(b) + kU * (std::fabs(a) + std::fabs(b)), 3);
}

// out += X v, or X^T v (X k x k, row-major); with `bound`, |X| v rounded up.
void AddProduct(const std::vector<double>& X, std::size_t k, bool transposed, const std::vector<double>& v,
                std::vector<double>& out, bool bound = false) {
    for (std::size_t i = 0; i < k; ++i) {
        double s = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const double x = transposed ? X[j * k + i] : X[i * k + j];
            s += bound ? std::fabs(x) * v[j] : x * v[j];
        }
        out[i] += bound ? Up(s, static_cast<int>(k)) : s;
    }
}

// The stored doubles against their decimals, relative (entries and the
// products made of them).
constexpr double kDataRel = 3 * kU;
// How far a computed sum of `terms` products of total size `size`, on the
// stored doubles, may lie from the same sum on the decimals typed.
double SumError(double size, int terms) { return (Gamma(terms + 1) + kDataRel) * Up(size, terms); }

// Error bounds of t against B^-1 rhs, from rb bounding the residual
// rhs - B t: with E = I - X B, t - B^-1 rhs = -(X B)^-1 X (rhs - B t), so
// |error_c| <= (|X| rb)_c + (row c of |E|) z, z = max |X| rb / (1 - |E|).
std::vector<double> SolveErrors(const std::vector<double>& X, std::size_t k, const std::vector<double>& alphaRow,
                                double alphaInf, const std::vector<double>& rb) {
    std::vector<double> w(k, 0.0);
    if (k == 0) return w;
    AddProduct(X, k, false, rb, w, true);
    const double zMax = Up(*std::max_element(w.begin(), w.end()) / (1 - alphaInf), 2);
    for (std::size_t c = 0; c < k; ++c) w[c] = Up(w[c] + alphaRow[c] * zMax, 2);
    return w;
}

double Lower(const TypedLP::TypedProblem& p, int j) {
    return static_cast<std::size_t>(j) < p.lower.size() ? p.lower[static_cast<std::size_t>(j)] : 0.0;
}
bool HasUpper(const TypedLP::TypedProblem& p, int j) {
    return static_cast<std::size_t>(j) < p.upper.size() && std::isfinite(p.upper[static_cast<std::size_t>(j)]) &&
           p.upper[static_cast<std::size_t>(j)] < kNoUpperBound;
}

}  // namespace

FloatAnswer Rounded(const Result& r) {
    FloatAnswer a;
    for (const Q& v : r.x) a.x.push_back(v.get_d());
    for (const Q& v : r.y) a.y.push_back(v.get_d());
    for (const Q& v : r.d) a.d.push_back(v.get_d());
    a.objective = r.objective.get_d();
    return a;
}

namespace {

// The proof of one basis in steps: the nonbasic columns placed, B inverted
// approximately and that inverse's error bounded, then the values and the
// prices each shown strictly of their signs. What it worked with is kept for
// the shown numbers and the ranges.
class OptimalityProof {
public:
    OptimalityProof(const TypedLP::TypedProblem& p, const BasisBlock& block, long long& ops)
        : p(p), m(p.m), n(p.n), N(p.n + p.m), S(block.S), R(block.R), position(block.position),
          k(static_cast<int>(block.S.size())), uk(block.S.size()), ops(ops) {
        // A basic decision column's place is its index in S (its x_S).
        for (std::size_t c = 0; c < S.size(); ++c) position[static_cast<std::size_t>(S[c])] = static_cast<int>(c);
    }

    bool Run(const Basis& basis) {
        Place(basis);
        return Invert() && BoundInverseError() && Primal() && Dual();
    }
    void Keep(ProvedBasis& pb);

private:
    void Place(const Basis& basis);
    bool Invert();
    bool BoundInverseError();
    bool Primal();
    bool Dual();
    double lower(int j) const { return Lower(p, j); }
    bool hasUpper(int j) const { return HasUpper(p, j); }

    const TypedLP::TypedProblem& p;
    const int m, n, N;
    const std::vector<int>& S;
    const std::vector<int>& R;
    std::vector<int> position;  // a logical's basis position, -1 when nonbasic
    const int k;
    const std::size_t uk;
    long long& ops;
    std::vector<double> v;  // nonbasic decision columns at their bounds
    std::vector<signed char> atUpper, fixed;
    std::vector<double> B, X;
    std::vector<int> pivotRow;  // the row of B each column was eliminated with
    std::vector<double> alphaRow, alphaCol;
    double alphaInf = 0, alphaOne = 0;
    std::vector<double> xS, errX, sVal, sErr;
    std::vector<double> y, errY, dVal, dErr;
};

void OptimalityProof::Place(const Basis& basis) {
    // The nonbasic decision columns at their bounds (the lower one unless the
    // upper is asked for and exists, as the exact form places them).
    v.assign(static_cast<std::size_t>(n) + 1, 0);
    atUpper.assign(static_cast<std::size_t>(n) + 1, 0);
    fixed.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (position[u] >= 0) continue;
        const bool up = u < basis.atUpper.size() && basis.atUpper[u] != 0 && hasUpper(j);
        atUpper[u] = up ? 1 : 0;
        v[u] = up ? p.upper[u] : lower(j);
        fixed[u] = hasUpper(j) && p.upper[u] == lower(j);
    }
}

bool OptimalityProof::Invert() {
    // B (rows R, columns S) and an approximate inverse X by Gauss-Jordan.
    B.assign(uk * uk, 0.0);
    for (std::size_t r = 0; r < uk; ++r)
        for (std::size_t c = 0; c < uk; ++c) B[r * uk + c] = p.A(R[r], S[c]);
    std::vector<double> M = B;
    pivotRow.assign(uk, 0);
    for (std::size_t r = 0; r < uk; ++r) pivotRow[r] = static_cast<int>(r);
    // Only the entries a step can change are worked on, so X comes out as
    // the full elimination makes it (but for the sign of a zero, which no sum
    // of the proof can tell). M's columns up to c are never read again once c
    // is eliminated. X starts as I, and a row of X has nonzeros only in the
    // columns of the rows pivoted on so far and its own 1 of I: so Y keeps
    // X's columns in the order their rows are pivoted on, step c works on
    // Y's columns 0..c alone, and X takes its own order at the end.
    std::vector<double> Y(uk * uk, 0.0);
    for (std::size_t c = 0; c < uk; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < uk; ++r)
            if (std::fabs(M[r * uk + c]) > std::fabs(M[piv * uk + c])) piv = r;
        if (M[piv * uk + c] == 0) return false;
        if (piv != c) {
            std::swap(pivotRow[piv], pivotRow[c]);
            for (std::size_t t = c; t < uk; ++t) std::swap(M[piv * uk + t], M[c * uk + t]);
            for (std::size_t t = 0; t < c; ++t) std::swap(Y[piv * uk + t], Y[c * uk + t]);
        }
        Y[c * uk + c] = 1;
        const double inv = 1 / M[c * uk + c];
        for (std::size_t t = c + 1; t < uk; ++t) M[c * uk + t] *= inv;
        for (std::size_t t = 0; t <= c; ++t) Y[c * uk + t] *= inv;
        for (std::size_t r = 0; r < uk; ++r) {
            if (r == c) continue;
            const double f = M[r * uk + c];
            if (f == 0) continue;
            for (std::size_t t = c + 1; t < uk; ++t) M[r * uk + t] -= f * M[c * uk + t];
            for (std::size_t t = 0; t <= c; ++t) Y[r * uk + t] -= f * Y[c * uk + t];
        }
    }
    X.resize(uk * uk);
    for (std::size_t r = 0; r < uk; ++r)
        for (std::size_t t = 0; t < uk; ++t) X[r * uk + static_cast<std::size_t>(pivotRow[t])] = Y[r * uk + t];
    return true;
}

bool OptimalityProof::BoundInverseError() {
    // E = I - X B, with the row and column sums of |E| bounded: the rounding
    // of E and the stored B against its decimals both within a multiple of
    // |X| |B|, whose sums need only the sums of |X| and |B|.
    alphaRow.assign(uk, 0.0);
    alphaCol.assign(uk, 0.0);
    if (k > 0) {
        std::vector<double> e(uk), bRow(uk, 0.0), xCol(uk, 0.0), colAbs(uk, 0.0);
        for (std::size_t l = 0; l < uk; ++l)
            for (std::size_t t = 0; t < uk; ++t) bRow[l] += std::fabs(B[l * uk + t]);
        for (std::size_t c = 0; c < uk; ++c)
            for (std::size_t l = 0; l < uk; ++l) xCol[l] += std::fabs(X[c * uk + l]);
        const double g = Gamma(k + 1) + kU;
        for (std::size_t c = 0; c < uk; ++c) {
            std::fill(e.begin(), e.end(), 0.0);
            e[c] = 1;
            double hRow = 0;
            for (std::size_t l = 0; l < uk; ++l) {
                const double x = X[c * uk + l];
                hRow += std::fabs(x) * bRow[l];
                if (x == 0) continue;
                const double* b = &B[l * uk];
                for (std::size_t t = 0; t < uk; ++t) e[t] -= x * b[t];
            }
            double rowAbs = 0;
            for (std::size_t t = 0; t < uk; ++t) {
                rowAbs += std::fabs(e[t]);
                colAbs[t] += std::fabs(e[t]);
            }
            alphaRow[c] = Up(rowAbs + g * (Up(hRow, 2 * k) + 1), k);
            alphaInf = std::max(alphaInf, alphaRow[c]);
        }
        for (std::size_t t = 0; t < uk; ++t) {
            double hCol = 0;
            for (std::size_t l = 0; l < uk; ++l) hCol += xCol[l] * std::fabs(B[l * uk + t]);
            alphaCol[t] = Up(Up(colAbs[t], k) + g * (Up(hCol, 2 * k) + 1), k);
            alphaOne = std::max(alphaOne, alphaCol[t]);
        }
    }
    return alphaInf < 0.5 && alphaOne < 0.5;
}

bool OptimalityProof::Primal() {
    // Primal: x_S from B x_S = b_R - N v, refined once; the residual on the
    // data as typed bounds the error through X and E.
    xS.assign(uk, 0.0);
    std::vector<double> rho(uk), T(uk);
    auto residual = [&] {
        for (std::size_t r = 0; r < uk; ++r) {
            const int i = R[r];
            double s = p.B(i), t = std::fabs(p.B(i));
            for (int j = 1; j <= n; ++j) {
                const auto u = static_cast<std::size_t>(j);
                const double a = p.A(i, j);
                if (a == 0) continue;
                const double val = position[u] >= 0 ? xS[static_cast<std::size_t>(position[u])] : v[u];
                s -= a * val;
                t += std::fabs(a * val);
            }
            rho[r] = s;
            T[r] = t;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        residual();
        AddProduct(X, uk, false, rho, xS);
    }
    residual();
    std::vector<double> rb(uk);
    for (std::size_t r = 0; r < uk; ++r) rb[r] = Up(std::fabs(rho[r]) + SumError(T[r], n), 2);
    errX = SolveErrors(X, uk, alphaRow, alphaInf, rb);
    ops += 3LL * k * k * k + 6LL * m * n;
    // Basic decision columns strictly inside their bounds.
    for (std::size_t c = 0; c < uk; ++c) {
        const int j = S[c];
        if (!Greater(xS[c], errX[c], lower(j))) return false;
        if (hasUpper(j) && !Less(xS[c], errX[c], p.upper[static_cast<std::size_t>(j)])) return false;
    }
    // Basic logicals strictly on the open side of their rows.
    sVal.assign(static_cast<std::size_t>(m) + 1, 0.0);
    sErr.assign(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i) {
        if (position[static_cast<std::size_t>(n + i)] < 0) continue;
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 3) return false;
        double s = p.B(i), t = std::fabs(p.B(i)), e = 0;
        for (int j = 1; j <= n; ++j) {
            const auto u = static_cast<std::size_t>(j);
            const double a = p.A(i, j);
            if (a == 0) continue;
            const bool basic = position[u] >= 0;
            const double val = basic ? xS[static_cast<std::size_t>(position[u])] : v[u];
            s -= a * val;
            t += std::fabs(a * val);
            if (basic) e += std::fabs(a) * errX[static_cast<std::size_t>(position[u])];
        }
        const double err = Up(Up(e, k) + SumError(t, n), 2);
        if (rel == 2 ? !Greater(s, err, 0) : !Less(s, err, 0)) return false;
        sVal[static_cast<std::size_t>(i)] = s;
        sErr[static_cast<std::size_t>(i)] = err;
    }
    return true;
}

bool OptimalityProof::Dual() {
    // Dual: y_R from B^T y = c_S, refined once; with u = (X B)^-T sigma the
    // error is X^T u, and |u| is bounded through the column sums of |E|.
    y.assign(uk, 0.0);
    std::vector<double> sigma(uk), Ts(uk);
    auto dualResidual = [&] {
        for (std::size_t c = 0; c < uk; ++c) {
            const double cj = p.C(S[c]);
            double s = cj, t = std::fabs(cj);
            for (std::size_t r = 0; r < uk; ++r) {
                s -= B[r * uk + c] * y[r];
                t += std::fabs(B[r * uk + c] * y[r]);
            }
            sigma[c] = s;
            Ts[c] = t;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        dualResidual();
        AddProduct(X, uk, true, sigma, y);
    }
    dualResidual();
    errY.assign(uk, 0.0);
    if (k > 0) {
        std::vector<double> sb(uk), ub(uk);
        double sMax = 0;
        for (std::size_t c = 0; c < uk; ++c) {
            sb[c] = Up(std::fabs(sigma[c]) + SumError(Ts[c], k), 2);
            sMax = std::max(sMax, sb[c]);
        }
        const double uMax = Up(sMax / (1 - alphaOne), 2);
        for (std::size_t c = 0; c < uk; ++c) ub[c] = Up(sb[c] + alphaCol[c] * uMax, 2);
        AddProduct(X, uk, true, ub, errY, true);
    }
    // Nonbasic logicals: d = -y_i; "<" at its lower bound wants y > 0, ">" at
    // its upper bound y < 0; "=" is fixed.
    for (std::size_t r = 0; r < uk; ++r) {
        const int rel = p.rel[static_cast<std::size_t>(R[r])];
        if (rel == 2 && !Greater(y[r], errY[r], 0)) return false;
        if (rel == 4 && !Less(y[r], errY[r], 0)) return false;
    }
    // Nonbasic decision columns: d_j = c_j - y a_j strictly of the sign that
    // keeps them at their bounds (a fixed column's is only bounded).
    dVal.assign(static_cast<std::size_t>(n) + 1, 0.0);
    dErr.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (position[u] >= 0) continue;
        const double cj = p.C(j);
        double d = cj, t = std::fabs(cj), e = 0;
        for (std::size_t r = 0; r < uk; ++r) {
            const double a = p.A(R[r], j);
            if (a == 0) continue;
            d -= y[r] * a;
            t += std::fabs(y[r] * a);
            e += std::fabs(a) * errY[r];
        }
        const double err = Up(Up(e, k) + SumError(t, k), 2);
        dVal[u] = d;
        dErr[u] = err;
        if (fixed[u]) continue;
        if (atUpper[u] ? !Greater(d, err, 0) : !Less(d, err, 0)) return false;
    }
    ops += 4LL * m * n;
    return true;
}

void OptimalityProof::Keep(ProvedBasis& pb) {
    FloatAnswer& a = pb.answer;
    a.x.assign(static_cast<std::size_t>(N) + 1, 0.0);
    a.y.assign(static_cast<std::size_t>(m) + 1, 0.0);
    a.d.assign(static_cast<std::size_t>(N) + 1, 0.0);
    pb.xErr.assign(static_cast<std::size_t>(N) + 1, 0.0);
    pb.yErr.assign(static_cast<std::size_t>(m) + 1, 0.0);
    pb.dErr.assign(static_cast<std::size_t>(N) + 1, 0.0);
    pb.atUpper.assign(static_cast<std::size_t>(N) + 1, 0);
    pb.inS.assign(static_cast<std::size_t>(n) + 1, -1);
    pb.inR.assign(static_cast<std::size_t>(m) + 1, -1);
    // The objective from the values: its error through theirs, the sum's
    // rounding and the costs' distance from their decimals.
    double objectiveSize = 0, objectiveErr = 0;
    for (int j = 1; j <= n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        const bool basic = position[u] >= 0;
        a.x[u] = basic ? xS[static_cast<std::size_t>(position[u])] : v[u];
        pb.xErr[u] = basic ? errX[static_cast<std::size_t>(position[u])] : Unc(v[u]);
        a.d[u] = dVal[u];
        pb.dErr[u] = dErr[u];
        pb.atUpper[u] = atUpper[u];
        if (basic) pb.inS[u] = position[u];
        const double c = p.C(j);
        a.objective += c * a.x[u];
        objectiveSize += std::fabs(c * a.x[u]);
        objectiveErr += std::fabs(c) * pb.xErr[u];
    }
    pb.objectiveErr = Up(Up(objectiveErr, n) + SumError(objectiveSize, n), 2);
    for (std::size_t r = 0; r < uk; ++r) {
        const auto i = static_cast<std::size_t>(R[r]);
        a.y[i] = y[r];
        pb.yErr[i] = errY[r];
        pb.inR[i] = static_cast<int>(r);
    }
    for (int i = 1; i <= m; ++i) {
        const auto u = static_cast<std::size_t>(n + i);
        if (position[u] >= 0) {
            a.x[u] = sVal[static_cast<std::size_t>(i)];
            pb.xErr[u] = sErr[static_cast<std::size_t>(i)];
        } else {
            a.d[u] = -a.y[static_cast<std::size_t>(i)];
            pb.dErr[u] = pb.yErr[static_cast<std::size_t>(i)];
            // The exact form's placing: a ">" row's logical sits at its upper bound 0.
            pb.atUpper[u] = p.rel[static_cast<std::size_t>(i)] == 4 ? 1 : 0;
        }
    }
    pb.S = S;
    pb.R = R;
    pb.B = std::move(B);
    pb.X = std::move(X);
    pb.alphaRow = std::move(alphaRow);
    pb.matchedColumn.assign(uk, 0);
    for (std::size_t c = 0; c < uk; ++c) pb.matchedColumn[static_cast<std::size_t>(pivotRow[c])] = static_cast<int>(c);
    pb.alphaInf = alphaInf;
}

}  // namespace

bool ProvedOptimal(const TypedLP::TypedProblem& p, const Basis& basis, long long& ops, ProvedBasis* kept) {
    const std::optional<BasisBlock> block = SplitBasis(p.m, p.n, basis.basic);
    if (!block) return false;
    OptimalityProof proof(p, *block, ops);
    if (!proof.Run(basis)) return false;
    if (kept) proof.Keep(*kept);
    return true;
}

namespace {

// Interval arithmetic: each end rounded to nearest, then moved one double
// outward, which covers the half unit a rounding can lose.
// The next double down and up (std::nextafter's steps, inline: they are many).
double Below(double x) {
    if (std::isnan(x) || x == -HUGE_VAL) return x;
    if (x == 0) return -0x1p-1074;
    const auto b = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>(x > 0 ? b - 1 : b + 1);
}
double Above(double x) { return -Below(-x); }

}  // namespace

Enclosure Within(double v, double err) { return {Below(v - err), Above(v + err)}; }

Enclosure Negated(Enclosure a) { return {-a.hi, -a.lo}; }

namespace {

Enclosure Around(double v, double err) { return Within(v, err); }
Enclosure Exactly(double v) { return {v, v}; }
// A stored double as the decimal it stands for.
Enclosure Typed(double v) { return Around(v, Unc(v)); }
Enclosure Plus(Enclosure a, Enclosure b) { return {Below(a.lo + b.lo), Above(a.hi + b.hi)}; }
Enclosure Minus(Enclosure a, Enclosure b) { return {Below(a.lo - b.hi), Above(a.hi - b.lo)}; }
// Sign of a number in a: 1, -1, or 0 when a holds 0.
int SignOf(Enclosure a) { return a.lo > 0 ? 1 : a.hi < 0 ? -1 : 0; }
bool IsZero(Enclosure a) { return a.lo == 0 && a.hi == 0; }
// a / b for b of one sign.
Enclosure Over(Enclosure a, Enclosure b) {
    const double q[4] = {a.lo / b.lo, a.lo / b.hi, a.hi / b.lo, a.hi / b.hi};
    return {Below(*std::min_element(q, q + 4)), Above(*std::max_element(q, q + 4))};
}
Enclosure Min(Enclosure a, Enclosure b) { return {std::min(a.lo, b.lo), std::min(a.hi, b.hi)}; }
Enclosure Max(Enclosure a, Enclosure b) { return {std::max(a.lo, b.lo), std::max(a.hi, b.hi)}; }

// The least and the greatest of the ratios offered, each when there is one.
struct Extremes {
    bool hasLow = false, hasUp = false;
    Enclosure low, up;
    void Lower(Enclosure t) {
        low = hasLow ? Max(low, t) : t;
        hasLow = true;
    }
    void Upper(Enclosure t) {
        up = hasUp ? Min(up, t) : t;
        hasUp = true;
    }
};

// Which entries of B^-1 a may be nonzero, from where the nonzeros of B and a
// lie: B^-1 is a polynomial in P B (Cayley-Hamilton, P pairing each row with
// a column), so entry c needs a path from a row where a is nonzero, row to
// its paired column, column to the rows where it has an entry. Any pairing
// is sound; the elimination's own makes the paths few.
std::vector<char> Reached(const ProvedBasis& pb, const std::vector<double>& a) {
    const std::size_t k = pb.S.size();
    std::vector<char> reached(k, 0);
    std::vector<int> queue;
    auto reach = [&](std::size_t row) {
        const auto c = static_cast<std::size_t>(pb.matchedColumn[row]);
        if (!reached[c]) reached[c] = 1, queue.push_back(static_cast<int>(c));
    };
    for (std::size_t r = 0; r < k; ++r)
        if (a[r] != 0) reach(r);
    while (!queue.empty()) {
        const auto c = static_cast<std::size_t>(queue.back());
        queue.pop_back();
        for (std::size_t r = 0; r < k; ++r)
            if (pb.B[r * k + c] != 0) reach(r);
    }
    return reached;
}

}  // namespace

namespace {

// The ranges of a proved basis in steps: every nonbasic column's B^-1 a_j
// bounded entry by entry (solved exactly only where the bounds cannot tell
// an entry from 0), then the ratio tests of both tables on those bounds.
class RangesProof {
public:
    RangesProof(const TypedLP::TypedProblem& p, const ProvedBasis& pb, Work* work)
        : p(p), pb(pb), work(work), a(pb.answer), m(p.m), n(p.n), N(p.n + p.m), k(pb.S.size()) {}

    std::optional<EnclosedRanges> Run() {
        // B^-1 a_j of every nonbasic column j, by basic column (decision
        // columns through the block, then the basic logicals: s_l moves by
        // a_lj - a_lS t). The error of t = X a_R through the residual
        // a_R - B t on the data as typed, as for the basic values.
        tab.assign(static_cast<std::size_t>(N) + 1, {});
        col.assign(k, 0.0);
        t.assign(k, 0.0);
        rb.assign(k, 0.0);
        exactly.assign(static_cast<std::size_t>(N) + 1, 0);
        for (int j = 1; j <= N; ++j) BoundColumn(j);
        // What is left may be 0 by the values themselves (a singular minor of
        // short decimals): those columns are solved exactly, and nothing else.
        if (anyExactly && !SolveUndecided()) return std::nullopt;
        EnclosedRanges out;
        out.objective.assign(static_cast<std::size_t>(n) + 1, EnclosedRange{});
        out.rhs.assign(static_cast<std::size_t>(m) + 1, EnclosedRange{});
        for (int j = 1; j <= n; ++j)
            if (!ObjectiveRange(j, out.objective[static_cast<std::size_t>(j)])) return std::nullopt;
        for (int i = 1; i <= m; ++i)
            if (!RhsRange(i, out.rhs[static_cast<std::size_t>(i)])) return std::nullopt;
        out.solved = std::move(solved);
        return out;
    }

private:
    void BoundColumn(int j);
    bool SolveUndecided();
    bool ObjectiveRange(int j, EnclosedRange& g);
    bool RhsRange(int i, EnclosedRange& g);

    double lower(int j) const { return Lower(p, j); }
    bool hasUpper(int j) const { return HasUpper(p, j); }
    bool basic(int j) const {
        return j <= n ? pb.inS[static_cast<std::size_t>(j)] >= 0 : pb.inR[static_cast<std::size_t>(j - n)] < 0;
    }
    bool fixed(int j) const {
        return j <= n ? hasUpper(j) && p.upper[static_cast<std::size_t>(j)] == lower(j) : p.rel[static_cast<std::size_t>(j - n)] == 3;
    }
    Enclosure value(int j) const { return Around(a.x[static_cast<std::size_t>(j)], pb.xErr[static_cast<std::size_t>(j)]); }
    Enclosure reduced(int j) const { return Around(a.d[static_cast<std::size_t>(j)], pb.dErr[static_cast<std::size_t>(j)]); }

    const TypedLP::TypedProblem& p;
    const ProvedBasis& pb;
    Work* work;
    const FloatAnswer& a;
    const int m, n, N;
    const std::size_t k;
    std::vector<std::vector<Enclosure>> tab;  // B^-1 a_j by column, empty for the basic ones
    std::vector<double> col, t, rb;
    std::vector<char> exactly;  // columns whose entries the bounds left undecided
    bool anyExactly = false;
    SolvedColumns solved;       // those columns, exactly
};

void RangesProof::BoundColumn(int j) {
    const int terms = static_cast<int>(k);
    // Every nonbasic logical, fixed or not: the right-hand sides' ranges read them.
    if (basic(j) || (j <= n && fixed(j))) return;
    std::vector<Enclosure>& out = tab[static_cast<std::size_t>(j)];
    out.assign(static_cast<std::size_t>(N) + 1, Exactly(0));
    bool any = false;
    for (std::size_t r = 0; r < k; ++r) {
        col[r] = j <= n ? p.A(pb.R[r], j) : (pb.R[r] == j - n ? 1.0 : 0.0);
        any = any || col[r] != 0;
    }
    if (!any) {
        // Nothing moves but the logicals of the column's own rows.
        for (int l = 1; l <= m; ++l)
            if (pb.inR[static_cast<std::size_t>(l)] < 0 && j <= n && p.A(l, j) != 0)
                out[static_cast<std::size_t>(n + l)] = Typed(p.A(l, j));
        return;
    }
    std::fill(t.begin(), t.end(), 0.0);
    AddProduct(pb.X, k, false, col, t);
    for (std::size_t r = 0; r < k; ++r) {
        double s = col[r], size = std::fabs(col[r]);
        for (std::size_t c = 0; c < k; ++c) {
            s -= pb.B[r * k + c] * t[c];
            size += std::fabs(pb.B[r * k + c] * t[c]);
        }
        rb[r] = Up(std::fabs(s) + SumError(size, terms), 2);
    }
    const std::vector<double> err = SolveErrors(pb.X, k, pb.alphaRow, pb.alphaInf, rb);
    for (std::size_t c = 0; c < k; ++c) out[static_cast<std::size_t>(pb.S[c])] = Around(t[c], err[c]);
    for (int l = 1; l <= m; ++l) {
        if (pb.inR[static_cast<std::size_t>(l)] >= 0) continue;
        double s = j <= n ? p.A(l, j) : 0.0, size = std::fabs(s), e = 0;
        bool hasTerm = s != 0;
        for (std::size_t c = 0; c < k; ++c) {
            const double alj = p.A(l, pb.S[c]);
            if (alj == 0) continue;
            hasTerm = true;
            s -= alj * t[c];
            size += std::fabs(alj * t[c]);
            e += std::fabs(alj) * (out[static_cast<std::size_t>(pb.S[c])].hi - out[static_cast<std::size_t>(pb.S[c])].lo);
        }
        if (hasTerm) out[static_cast<std::size_t>(n + l)] = Around(s, Up(Up(e, terms) + SumError(size, terms), 2));
    }
    // An entry whose bounds hold 0 may be 0 by the pattern of the
    // nonzeros alone (a sparse program), which the doubles cannot tell.
    bool undecided = false;
    for (const Enclosure& e : out) undecided = undecided || (!IsZero(e) && SignOf(e) == 0);
    if (!undecided) return;
    const std::vector<char> reached = Reached(pb, col);
    for (std::size_t c = 0; c < k; ++c)
        if (!reached[c]) out[static_cast<std::size_t>(pb.S[c])] = Exactly(0);
    for (int l = 1; l <= m; ++l) {
        if (pb.inR[static_cast<std::size_t>(l)] >= 0 || (j <= n && p.A(l, j) != 0)) continue;
        bool zero = true;
        for (std::size_t c = 0; c < k && zero; ++c) zero = !reached[c] || p.A(l, pb.S[c]) == 0;
        if (zero) out[static_cast<std::size_t>(n + l)] = Exactly(0);
    }
    for (const Enclosure& e : out) exactly[static_cast<std::size_t>(j)] |= !IsZero(e) && SignOf(e) == 0;
    anyExactly = anyExactly || exactly[static_cast<std::size_t>(j)];
}

bool RangesProof::SolveUndecided() {
    const Problem exact = FromTyped(p);
    std::vector<int> basicColumns;
    for (int j = 1; j <= N; ++j)
        if (basic(j)) basicColumns.push_back(j);
    std::optional<Tableau> lifted = LiftedTableau(exact, TypedBox(p), basicColumns, &exactly, work);
    if (!lifted) return false;
    for (int j = 1; j <= N; ++j) {
        if (!exactly[static_cast<std::size_t>(j)]) continue;
        std::vector<Enclosure>& out = tab[static_cast<std::size_t>(j)];
        for (std::size_t pos = 0; pos < basicColumns.size(); ++pos) {
            const Fraction& f = lifted->column[static_cast<std::size_t>(j)][pos];
            if (sgn(f.num) == 0) {
                out[static_cast<std::size_t>(basicColumns[pos])] = Exactly(0);
            } else {
                // mpq's double is the quotient truncated, in lowest terms or
                // not (their gcd would cost more than the column's solve):
                // within one unit of the last place.
                const Q q(f.num, f.den);
                const double v = q.get_d();
                out[static_cast<std::size_t>(basicColumns[pos])] = Around(v, std::fabs(v) * 0x1p-52 + 0x1p-1074);
            }
        }
    }
    // Kept for the exact ranges a shown limit may ask for.
    solved.tab = std::make_shared<const Tableau>(std::move(*lifted));
    solved.basic = std::move(basicColumns);
    return true;
}

bool RangesProof::ObjectiveRange(int j, EnclosedRange& g) {
    const bool minimize = p.opt == 1;
    const Enclosure c = Typed(p.C(j));
    g.current = minimize ? Negated(c) : c;
    // The limits of c_j (maximization form) as offsets from it.
    Extremes x;
    if (!basic(j)) {
        if (fixed(j)) {
            // A column fixed by its box stays where it is at any cost.
        } else if (pb.atUpper[static_cast<std::size_t>(j)]) {
            x.Lower(Negated(reduced(j)));
        } else {
            x.Upper(Negated(reduced(j)));
        }
    } else {
        for (int q = 1; q <= N; ++q) {
            if (tab[static_cast<std::size_t>(q)].empty() || fixed(q)) continue;
            const Enclosure e = tab[static_cast<std::size_t>(q)][static_cast<std::size_t>(j)];
            if (IsZero(e)) continue;
            const int sign = SignOf(e);
            if (sign == 0) return false;
            // c_j + delta keeps d_q - delta e of its sign.
            const Enclosure r = Over(reduced(q), e);
            if ((sign < 0) != (pb.atUpper[static_cast<std::size_t>(q)] != 0)) x.Upper(r);
            else x.Lower(r);
        }
    }
    if (minimize) {
        g.noLower = !x.hasUp;
        if (x.hasUp) g.lower = Negated(Plus(c, x.up));
        g.noUpper = !x.hasLow;
        if (x.hasLow) g.upper = Negated(Plus(c, x.low));
    } else {
        g.noLower = !x.hasLow;
        if (x.hasLow) g.lower = Plus(c, x.low);
        g.noUpper = !x.hasUp;
        if (x.hasUp) g.upper = Plus(c, x.up);
    }
    return true;
}

bool RangesProof::RhsRange(int i, EnclosedRange& g) {
    const Enclosure b = Typed(p.B(i));
    g.current = b;
    // b_i + delta moves basic value q by delta times (B^-1 e_i)_q: the
    // column of row i's logical, or that logical alone when it is basic.
    Extremes x;
    auto offer = [&](int q, Enclosure e) {
        const int sign = SignOf(e);
        const Enclosure v = value(q);
        const bool up = q <= n ? hasUpper(q) : p.rel[static_cast<std::size_t>(q - n)] != 2;
        const bool low = q <= n || p.rel[static_cast<std::size_t>(q - n)] != 4;
        if (up) {
            const Enclosure r = Over(Minus(q <= n ? Typed(p.upper[static_cast<std::size_t>(q)]) : Exactly(0), v), e);
            if (sign > 0) x.Upper(r);
            else x.Lower(r);
        }
        if (low) {
            const Enclosure r = Over(Minus(q <= n ? Typed(lower(q)) : Exactly(0), v), e);
            if (sign > 0) x.Lower(r);
            else x.Upper(r);
        }
    };
    if (pb.inR[static_cast<std::size_t>(i)] < 0) {
        offer(n + i, Exactly(1));
    } else {
        const std::vector<Enclosure>& e = tab[static_cast<std::size_t>(n + i)];
        for (int q = 1; q <= N; ++q) {
            if (!basic(q)) continue;
            const Enclosure eq = e[static_cast<std::size_t>(q)];
            if (IsZero(eq)) continue;
            if (SignOf(eq) == 0) return false;
            offer(q, eq);
        }
    }
    g.noLower = !x.hasLow;
    if (x.hasLow) g.lower = Plus(b, x.low);
    g.noUpper = !x.hasUp;
    if (x.hasUp) g.upper = Plus(b, x.up);
    return true;
}

}  // namespace

std::optional<EnclosedRanges> ProvedRanges(const TypedLP::TypedProblem& p, const ProvedBasis& pb, Work* work) {
    return RangesProof(p, pb, work).Run();
}

}  // namespace qv::Exact
