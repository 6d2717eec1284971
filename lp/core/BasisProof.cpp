#include "lp/core/BasisProof.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "lp/core/ExactSolve.h"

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

}  // namespace

FloatAnswer Rounded(const Result& r) {
    FloatAnswer a;
    for (const Q& v : r.x) a.x.push_back(v.get_d());
    for (const Q& v : r.y) a.y.push_back(v.get_d());
    for (const Q& v : r.d) a.d.push_back(v.get_d());
    a.objective = r.objective.get_d();
    return a;
}

bool ProvedOptimal(const SolutionCheck::TypedProblem& p, const Basis& basis, long long& ops, FloatAnswer* answer) {
    const int m = p.m, n = p.n, N = n + m;
    const std::optional<BasisBlock> block = SplitBasis(m, n, basis.basic);
    if (!block) return false;
    const std::vector<int>& S = block->S;
    const std::vector<int>& R = block->R;
    // Each column's place: a basic decision column's index in S (its x_S), a
    // logical's basis position; -1 when nonbasic.
    std::vector<int> position = block->position;
    for (std::size_t c = 0; c < S.size(); ++c) position[static_cast<std::size_t>(S[c])] = static_cast<int>(c);
    auto lower = [&](int j) { return static_cast<std::size_t>(j) < p.lower.size() ? p.lower[static_cast<std::size_t>(j)] : 0.0; };
    auto hasUpper = [&](int j) {
        return static_cast<std::size_t>(j) < p.upper.size() && std::isfinite(p.upper[static_cast<std::size_t>(j)]) &&
               p.upper[static_cast<std::size_t>(j)] < kNoUpperBound;
    };
    const int k = static_cast<int>(S.size());
    const auto uk = static_cast<std::size_t>(k);

    // The nonbasic decision columns at their bounds (the lower one unless the
    // upper is asked for and exists, as the exact form places them).
    std::vector<double> v(static_cast<std::size_t>(n) + 1, 0);
    std::vector<signed char> atUpper(static_cast<std::size_t>(n) + 1, 0), fixed(static_cast<std::size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (position[u] >= 0) continue;
        const bool up = u < basis.atUpper.size() && basis.atUpper[u] != 0 && hasUpper(j);
        atUpper[u] = up ? 1 : 0;
        v[u] = up ? p.upper[u] : lower(j);
        fixed[u] = hasUpper(j) && p.upper[u] == lower(j);
    }

    // B (rows R, columns S) and an approximate inverse X by Gauss-Jordan.
    std::vector<double> B(uk * uk), X(uk * uk, 0.0), M(uk * uk);
    for (std::size_t r = 0; r < uk; ++r)
        for (std::size_t c = 0; c < uk; ++c) B[r * uk + c] = p.A(R[r], S[c]);
    M = B;
    for (std::size_t r = 0; r < uk; ++r) X[r * uk + r] = 1;
    for (std::size_t c = 0; c < uk; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < uk; ++r)
            if (std::fabs(M[r * uk + c]) > std::fabs(M[piv * uk + c])) piv = r;
        if (M[piv * uk + c] == 0) return false;
        if (piv != c)
            for (std::size_t t = 0; t < uk; ++t) {
                std::swap(M[piv * uk + t], M[c * uk + t]);
                std::swap(X[piv * uk + t], X[c * uk + t]);
            }
        const double inv = 1 / M[c * uk + c];
        for (std::size_t t = 0; t < uk; ++t) {
            M[c * uk + t] *= inv;
            X[c * uk + t] *= inv;
        }
        for (std::size_t r = 0; r < uk; ++r) {
            if (r == c) continue;
            const double f = M[r * uk + c];
            if (f == 0) continue;
            for (std::size_t t = 0; t < uk; ++t) {
                M[r * uk + t] -= f * M[c * uk + t];
                X[r * uk + t] -= f * X[c * uk + t];
            }
        }
    }
    // E = I - X B, with the row and column sums of |E| bounded: the rounding
    // of E and the stored B against its decimals both within a multiple of
    // |X| |B|, whose sums need only the sums of |X| and |B|.
    std::vector<double> alphaRow(uk, 0.0), alphaCol(uk, 0.0);
    double alphaInf = 0, alphaOne = 0;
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
    if (!(alphaInf < 0.5) || !(alphaOne < 0.5)) return false;
    const double dataRel = 3 * kU;

    // Primal: x_S from B x_S = b_R - N v, refined once; the residual on the
    // data as typed bounds the error through X and E.
    std::vector<double> xS(uk, 0.0), rho(uk), T(uk);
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
    std::vector<double> errX(uk, 0.0);
    if (k > 0) {
        std::vector<double> w(uk, 0.0), rb(uk);
        for (std::size_t r = 0; r < uk; ++r) rb[r] = Up(std::fabs(rho[r]) + (Gamma(n + 1) + dataRel) * Up(T[r], n), 2);
        AddProduct(X, uk, false, rb, w, true);
        const double wMax = *std::max_element(w.begin(), w.end());
        const double zMax = Up(wMax / (1 - alphaInf), 2);
        for (std::size_t c = 0; c < uk; ++c) errX[c] = Up(w[c] + alphaRow[c] * zMax, 2);
    }
    ops += 3LL * k * k * k + 6LL * m * n;
    // Basic decision columns strictly inside their bounds.
    for (std::size_t c = 0; c < uk; ++c) {
        const int j = S[c];
        if (!Greater(xS[c], errX[c], lower(j))) return false;
        if (hasUpper(j) && !Less(xS[c], errX[c], p.upper[static_cast<std::size_t>(j)])) return false;
    }
    // Basic logicals strictly on the open side of their rows.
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
        const double err = Up(Up(e, k) + (Gamma(n + 1) + dataRel) * Up(t, n), 2);
        if (rel == 2 ? !Greater(s, err, 0) : !Less(s, err, 0)) return false;
    }

    // Dual: y_R from B^T y = c_S, refined once; with u = (X B)^-T sigma the
    // error is X^T u, and |u| is bounded through the column sums of |E|.
    std::vector<double> y(uk, 0.0), sigma(uk), Ts(uk);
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
    std::vector<double> errY(uk, 0.0);
    if (k > 0) {
        std::vector<double> sb(uk), ub(uk);
        double sMax = 0;
        for (std::size_t c = 0; c < uk; ++c) {
            sb[c] = Up(std::fabs(sigma[c]) + (Gamma(k + 1) + dataRel) * Up(Ts[c], k), 2);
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
    // keeps them at their bounds.
    for (int j = 1; j <= n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (position[u] >= 0 || fixed[u]) continue;
        const double cj = p.C(j);
        double d = cj, t = std::fabs(cj), e = 0;
        for (std::size_t r = 0; r < uk; ++r) {
            const double a = p.A(R[r], j);
            if (a == 0) continue;
            d -= y[r] * a;
            t += std::fabs(y[r] * a);
            e += std::fabs(a) * errY[r];
        }
        const double err = Up(Up(e, k) + (Gamma(k + 1) + dataRel) * Up(t, k), 2);
        if (atUpper[u] ? !Greater(d, err, 0) : !Less(d, err, 0)) return false;
    }
    ops += 4LL * m * n;
    if (answer) {
        FloatAnswer& a = *answer;
        a.x.assign(static_cast<std::size_t>(N) + 1, 0.0);
        a.y.assign(static_cast<std::size_t>(m) + 1, 0.0);
        a.d.assign(static_cast<std::size_t>(N) + 1, 0.0);
        a.objective = 0;
        for (int j = 1; j <= n; ++j) {
            const auto u = static_cast<std::size_t>(j);
            a.x[u] = position[u] >= 0 ? xS[static_cast<std::size_t>(position[u])] : v[u];
            a.objective += p.C(j) * a.x[u];
        }
        for (std::size_t r = 0; r < uk; ++r) a.y[static_cast<std::size_t>(R[r])] = y[r];
        for (int i = 1; i <= m; ++i) {
            double s = p.B(i);
            for (int j = 1; j <= n; ++j) s -= p.A(i, j) * a.x[static_cast<std::size_t>(j)];
            if (position[static_cast<std::size_t>(n + i)] >= 0) a.x[static_cast<std::size_t>(n + i)] = s;
            else a.d[static_cast<std::size_t>(n + i)] = -a.y[static_cast<std::size_t>(i)];
        }
        for (int j = 1; j <= n; ++j) {
            if (position[static_cast<std::size_t>(j)] >= 0) continue;
            double d = p.C(j);
            for (int i = 1; i <= m; ++i) d -= a.y[static_cast<std::size_t>(i)] * p.A(i, j);
            a.d[static_cast<std::size_t>(j)] = d;
        }
    }
    return true;
}

}  // namespace qv::Exact
