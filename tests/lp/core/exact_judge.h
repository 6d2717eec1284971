#pragma once
// An exact judge of the engine's answers, independent of the program's own
// checker and of its exact layer: the problem's data as exact rationals, every
// row and bound checked in rational arithmetic, optima from GLPK's rational
// simplex (glp_exact) whose final basis is then proved optimal here again, and
// integer optima by enumeration of the integer columns' values (each with its
// continuous part solved exactly) or, where that is too large, by GLPK's branch
// and cut with its answer checked exactly.
//
// A stored number's exact value is the shortest decimal that reads back as the
// double (the program's rule): 0.1 is 1/10, not the double's binary fraction.
// GLPK reads doubles, so each row (and the objective) is multiplied by the power
// of ten that makes its decimals whole; where every such integer is a double,
// GLPK solves exactly the typed problem. Where one is not (10^308, 1.79e308),
// GLPK gets the nearest doubles and only its basis is used: the basis is proved
// optimal on the exact data here, or the reference says it is unsure.
#include <glpk.h>
#include <gmpxx.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPBlock.h"
#include "lp/core/LPSolution.h"
#include "lp/core/LP_Engine.h"

namespace exactjudge {

using Q = mpq_class;
using enginetest::EQ;
using enginetest::GE;
using enginetest::LE;
using enginetest::Problem;

enum Kind { Continuous = 0, General = 1, Binary = 2 };
enum class Verdict { Optimal, Infeasible, Unbounded, Unsure };

inline const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Optimal: return "optimal";
        case Verdict::Infeasible: return "infeasible";
        case Verdict::Unbounded: return "unbounded";
        default: return "unsure";
    }
}

inline std::size_t U(int k) { return static_cast<std::size_t>(k); }

inline mpz_class Pow10(long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
    return p;
}

// The shortest decimal that reads back as v, as an exact rational. In
// scientific form: the plain form writes a double of 20 digits or so
// (8.73831337182972e+19) as its binary value's digits, 87383133718297198592.
inline Q Decimal(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string s(buf, r.ptr);
    std::size_t k = 0;
    bool negative = false;
    if (s[0] == '-') negative = true, k = 1;
    std::string digits;
    long exponent = 0;
    bool fraction = false;
    for (; k < s.size() && s[k] != 'e'; ++k) {
        if (s[k] == '.') {
            fraction = true;
            continue;
        }
        digits += s[k];
        if (fraction) --exponent;
    }
    if (k < s.size()) exponent += std::stol(s.substr(k + 1));
    Q q{mpz_class(digits, 10)};
    if (exponent >= 0)
        q *= Pow10(exponent);
    else
        q /= Pow10(-exponent);
    q.canonicalize();
    return negative ? Q(-q) : q;
}

inline mpz_class Floor(const Q& q) {
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return f;
}
inline mpz_class Ceil(const Q& q) {
    mpz_class f;
    mpz_cdiv_q(f.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return f;
}

// q with d decimals, rounded once, halves away from zero; never "-0.000". The
// window's number patterns read a double's 15 significant digits, so a value of
// more than 15 digits before the last decimal is rounded once at its 15th digit
// and shows zeros after it (10^15 + 1/3 reads 1000000000000000.000).
inline std::string Rounded(const Q& q, int d) {
    const Q scaled = abs(q) * Q(Pow10(d));
    mpz_class n = scaled.get_num() * 2 + scaled.get_den();
    n /= scaled.get_den() * 2;  // floor(scaled + 1/2), scaled >= 0
    const mpz_class whole = Floor(scaled);
    const long digitsBefore = whole == 0 ? 0 : static_cast<long>(whole.get_str().size());
    if (digitsBefore > 15) {  // round at the 15th significant digit instead
        const mpz_class unit = Pow10(digitsBefore - 15);
        const Q units = scaled / Q(unit);
        mpz_class k = units.get_num() * 2 + units.get_den();
        k /= units.get_den() * 2;
        n = k * unit;
    }
    std::string digits = n.get_str();
    if (digits.size() < U(d + 1)) digits.insert(0, U(d + 1) - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - U(d));
    if (d > 0) text += "." + digits.substr(digits.size() - U(d));
    return (q < 0 && n != 0 ? "-" : "") + text;
}

// As a shown value: magnitudes below 10^-4 are 0.
inline std::string RoundedClamped(const Q& q, int d) { return abs(q) < Q(1, 10000) ? Rounded(Q(0), d) : Rounded(q, d); }

inline std::string Str(const Q& q) {
    if (q.get_den() == 1) return q.get_num().get_str();
    std::ostringstream os;
    os << q.get_str() << " (~" << q.get_d() << ")";
    return os.str();
}

// --- The problem as exact data ---------------------------------------------------

struct LP {
    int opt = 0;  // 0 maximize, 1 minimize
    int m = 0, n = 0;
    std::vector<Q> c;                 // own sense
    std::vector<std::vector<Q>> A;    // m rows of n
    std::vector<Q> b;
    std::vector<int> rel;
    std::vector<Q> lo, up;            // column bounds
    std::vector<char> upFinite;
    std::vector<int> kind;            // Kind per column
    Q C(int j) const { return opt == 1 ? Q(-c[U(j)]) : c[U(j)]; }  // maximization form
};

inline LP FromProblem(const Problem& p, const std::vector<int>& kinds = {}) {
    LP L;
    L.opt = p.opt;
    L.m = p.m();
    L.n = p.n();
    for (double v : p.c) L.c.push_back(Decimal(v));
    for (int i = 0; i < L.m; ++i) {
        std::vector<Q> row;
        for (double v : p.A[U(i)]) row.push_back(Decimal(v));
        L.A.push_back(std::move(row));
        L.b.push_back(Decimal(p.b[U(i)]));
        L.rel.push_back(p.rel[U(i)]);
    }
    L.lo.assign(U(L.n), Q(0));
    L.up.assign(U(L.n), Q(0));
    L.upFinite.assign(U(L.n), 0);
    L.kind.assign(U(L.n), Continuous);
    for (int j = 0; j < L.n; ++j) {
        L.kind[U(j)] = kinds.empty() ? Continuous : kinds[U(j)];
        if (L.kind[U(j)] == Binary) L.up[U(j)] = 1, L.upFinite[U(j)] = 1;
    }
    return L;
}

inline bool Integer(const LP& L) {
    return std::any_of(L.kind.begin(), L.kind.end(), [](int k) { return k != Continuous; });
}

inline Q Activity(const LP& L, int i, const std::vector<Q>& x) {
    Q s = 0;
    for (int j = 0; j < L.n; ++j)
        if (sgn(L.A[U(i)][U(j)]) != 0) s += L.A[U(i)][U(j)] * x[U(j)];
    return s;
}

inline Q ObjectiveOf(const LP& L, const std::vector<Q>& x) {
    Q s = 0;
    for (int j = 0; j < L.n; ++j) s += L.c[U(j)] * x[U(j)];
    return s;
}

// Empty when x holds every bound, integrality and row exactly.
inline std::string Violation(const LP& L, const std::vector<Q>& x) {
    if (x.size() < U(L.n)) return "the point has " + std::to_string(x.size()) + " values";
    for (int j = 0; j < L.n; ++j) {
        const std::string name = "X" + std::to_string(j + 1);
        if (x[U(j)] < L.lo[U(j)]) return name + " = " + Str(x[U(j)]) + " below its lower bound";
        if (L.upFinite[U(j)] && x[U(j)] > L.up[U(j)]) return name + " = " + Str(x[U(j)]) + " above its upper bound";
        if (L.kind[U(j)] != Continuous && x[U(j)].get_den() != 1) return name + " = " + Str(x[U(j)]) + " is not whole";
    }
    for (int i = 0; i < L.m; ++i) {
        const Q r = Activity(L, i, x) - L.b[U(i)];
        const int rel = L.rel[U(i)];
        if ((rel == LE && r > 0) || (rel == GE && r < 0) || (rel == EQ && r != 0))
            return "row " + std::to_string(i + 1) + " broken by " + Str(r);
    }
    return {};
}

// --- A basis, proved optimal in rational arithmetic ------------------------------

// Columns 0..n-1 are the decision variables, n..n+m-1 the rows' activities
// r_i = a_i x, whose bounds are the relation's: [A | -I] z = 0.
struct Basis {
    std::vector<int> basic;            // m columns
    std::vector<signed char> atUpper;  // n + m; a nonbasic decision column at its upper bound
};

struct LPAnswer {
    Verdict verdict = Verdict::Unsure;
    std::vector<Q> x;  // n
    std::vector<Q> y;  // m, maximization form
    std::vector<Q> d;  // n + m reduced costs, maximization form (activity of row i: y_i)
    Q objective;       // own sense
    Basis basis;
    std::string note;  // why unsure
};

// Solves the square system M z = rhs exactly (Gauss with the first nonzero pivot).
inline bool SolveSquare(std::vector<std::vector<Q>> M, std::vector<Q> rhs, std::vector<Q>& z) {
    const int k = static_cast<int>(rhs.size());
    for (int col = 0; col < k; ++col) {
        int piv = -1;
        for (int r = col; r < k; ++r)
            if (sgn(M[U(r)][U(col)]) != 0) {
                piv = r;
                break;
            }
        if (piv < 0) return false;
        std::swap(M[U(piv)], M[U(col)]);
        std::swap(rhs[U(piv)], rhs[U(col)]);
        for (int r = col + 1; r < k; ++r) {
            if (sgn(M[U(r)][U(col)]) == 0) continue;
            const Q f = M[U(r)][U(col)] / M[U(col)][U(col)];
            for (int c = col; c < k; ++c)
                if (sgn(M[U(col)][U(c)]) != 0) M[U(r)][U(c)] -= f * M[U(col)][U(c)];
            rhs[U(r)] -= f * rhs[U(col)];
        }
    }
    z.assign(U(k), Q(0));
    for (int r = k - 1; r >= 0; --r) {
        Q s = rhs[U(r)];
        for (int c = r + 1; c < k; ++c)
            if (sgn(M[U(r)][U(c)]) != 0) s -= M[U(r)][U(c)] * z[U(c)];
        z[U(r)] = s / M[U(r)][U(r)];
    }
    return true;
}

// Entry (i, k) of [A | -I].
inline Q Entry(const LP& L, int i, int k) { return k < L.n ? L.A[U(i)][U(k)] : (k - L.n == i ? Q(-1) : Q(0)); }

inline bool RowLowerFinite(const LP& L, int i) { return L.rel[U(i)] != LE; }
inline bool RowUpperFinite(const LP& L, int i) { return L.rel[U(i)] != GE; }

// The value of nonbasic column k: a decision column at its bound, an activity at b_i.
inline Q NonbasicValue(const LP& L, const Basis& B, int k) {
    if (k >= L.n) return L.b[U(k - L.n)];
    return B.atUpper[U(k)] && L.upFinite[U(k)] ? L.up[U(k)] : L.lo[U(k)];
}

// The basic solution of B: every column's value (n + m). False when B is singular.
inline bool BasicSolution(const LP& L, const Basis& B, std::vector<Q>& z) {
    const int m = L.m, N = L.n + L.m;
    std::vector<char> isBasic(U(N), 0);
    for (int k : B.basic) isBasic[U(k)] = 1;
    z.assign(U(N), Q(0));
    for (int k = 0; k < N; ++k)
        if (!isBasic[U(k)]) z[U(k)] = NonbasicValue(L, B, k);
    std::vector<std::vector<Q>> M(U(m), std::vector<Q>(U(m)));
    std::vector<Q> rhs(U(m), Q(0));
    for (int i = 0; i < m; ++i) {
        for (int r = 0; r < m; ++r) M[U(i)][U(r)] = Entry(L, i, B.basic[U(r)]);
        for (int k = 0; k < N; ++k)
            if (!isBasic[U(k)] && sgn(z[U(k)]) != 0) rhs[U(i)] -= Entry(L, i, k) * z[U(k)];
    }
    std::vector<Q> zb;
    if (!SolveSquare(M, rhs, zb)) return false;
    for (int r = 0; r < m; ++r) z[U(B.basic[U(r)])] = zb[U(r)];
    return true;
}

// Whether column k's value v lies within its bounds.
inline bool WithinBounds(const LP& L, int k, const Q& v) {
    if (k < L.n) return v >= L.lo[U(k)] && (!L.upFinite[U(k)] || v <= L.up[U(k)]);
    const int i = k - L.n;
    return (!RowLowerFinite(L, i) || v >= L.b[U(i)]) && (!RowUpperFinite(L, i) || v <= L.b[U(i)]);
}

// Dual prices y with B^T y = c_B and the reduced costs of every column.
inline bool Duals(const LP& L, const Basis& B, std::vector<Q>& y, std::vector<Q>& d) {
    const int m = L.m, N = L.n + L.m;
    std::vector<std::vector<Q>> M(U(m), std::vector<Q>(U(m)));
    std::vector<Q> rhs(U(m));
    for (int r = 0; r < m; ++r) {
        const int k = B.basic[U(r)];
        for (int i = 0; i < m; ++i) M[U(r)][U(i)] = Entry(L, i, k);
        rhs[U(r)] = k < L.n ? L.C(k) : Q(0);
    }
    if (!SolveSquare(M, rhs, y)) return false;
    d.assign(U(N), Q(0));
    for (int k = 0; k < N; ++k) {
        Q v = k < L.n ? L.C(k) : Q(0);
        for (int i = 0; i < m; ++i)
            if (sgn(y[U(i)]) != 0) v -= y[U(i)] * Entry(L, i, k);
        d[U(k)] = v;
    }
    return true;
}

// Whether nonbasic column k's reduced cost d allows it to stay where it is (maximization).
inline bool ReducedCostFits(const LP& L, const Basis& B, int k, const Q& d) {
    if (k < L.n) {
        if (L.upFinite[U(k)] && L.up[U(k)] == L.lo[U(k)]) return true;
        return B.atUpper[U(k)] && L.upFinite[U(k)] ? d >= 0 : d <= 0;
    }
    const int rel = L.rel[U(k - L.n)];
    return rel == EQ || (rel == LE ? d >= 0 : d <= 0);
}

// Empty when B is exactly optimal; fills the answer from it.
inline std::string Certify(const LP& L, const Basis& B, LPAnswer& out) {
    if (B.basic.size() != U(L.m)) return "the basis has " + std::to_string(B.basic.size()) + " columns";
    std::vector<Q> z;
    if (!BasicSolution(L, B, z)) return "the basis is singular";
    for (int k = 0; k < L.n + L.m; ++k)
        if (!WithinBounds(L, k, z[U(k)]))
            return (k < L.n ? "X" + std::to_string(k + 1) : "the activity of row " + std::to_string(k - L.n + 1)) +
                   " = " + Str(z[U(k)]) + " is outside its bounds";
    std::vector<Q> y, d;
    if (!Duals(L, B, y, d)) return "the basis is singular";
    std::vector<char> isBasic(U(L.n + L.m), 0);
    for (int k : B.basic) isBasic[U(k)] = 1;
    for (int k = 0; k < L.n + L.m; ++k)
        if (!isBasic[U(k)] && !ReducedCostFits(L, B, k, d[U(k)]))
            return "the reduced cost of " +
                   (k < L.n ? "X" + std::to_string(k + 1) : "row " + std::to_string(k - L.n + 1)) + " is " +
                   Str(d[U(k)]);
    out.x.assign(z.begin(), z.begin() + L.n);
    out.y = y;
    out.d = d;
    out.objective = ObjectiveOf(L, out.x);
    out.basis = B;
    out.verdict = Verdict::Optimal;
    return {};
}

// --- GLPK ------------------------------------------------------------------------

struct GlpDeleter {
    void operator()(glp_prob* P) const { glp_delete_prob(P); }
};
using Glp = std::unique_ptr<glp_prob, GlpDeleter>;

// The power of ten that makes every value whole (the values are decimals).
inline long DecimalsOf(const std::vector<const Q*>& values) {
    long k = 0;
    for (const Q* q : values) {
        mpz_class den = q->get_den();
        long e = 0;
        while (den != 1 && e < 400) {
            if (den % 10 == 0) den /= 10;
            else if (den % 2 == 0) den /= 2;
            else if (den % 5 == 0) den /= 5;
            else return -1;
            ++e;
        }
        if (den != 1) return -1;
        k = std::max(k, e);
    }
    return k;
}

// q as a double, exactly when possible (exact stays true then).
inline double AsDouble(const Q& q, bool& exact) {
    const double v = q.get_d();
    if (!std::isfinite(v) || Q(v) != q) exact = false;
    return v;
}

// The program for GLPK, each row and the objective multiplied by the power of
// ten that makes it whole; exact says whether GLPK's numbers are the typed ones.
inline Glp Build(const LP& L, bool withKinds, bool& exact) {
    static const bool quiet = [] {
        glp_term_out(GLP_OFF);
        return true;
    }();
    (void)quiet;
    exact = true;
    Glp P(glp_create_prob());
    glp_set_obj_dir(P.get(), L.opt == 1 ? GLP_MIN : GLP_MAX);
    glp_add_rows(P.get(), L.m);
    glp_add_cols(P.get(), L.n);
    std::vector<const Q*> cs;
    for (const Q& q : L.c) cs.push_back(&q);
    const long k0 = DecimalsOf(cs);
    const Q s0 = k0 >= 0 ? Q(Pow10(k0)) : Q(1);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int j = 0; j < L.n; ++j) {
        glp_set_obj_coef(P.get(), j + 1, AsDouble(L.c[U(j)] * s0, exact));
        const double lo = AsDouble(L.lo[U(j)], exact);
        if (!L.upFinite[U(j)])
            glp_set_col_bnds(P.get(), j + 1, GLP_LO, lo, 0);
        else {
            const double up = AsDouble(L.up[U(j)], exact);
            glp_set_col_bnds(P.get(), j + 1, lo == up ? GLP_FX : GLP_DB, lo, up);
        }
        if (withKinds && L.kind[U(j)] != Continuous) glp_set_col_kind(P.get(), j + 1, GLP_IV);
    }
    for (int i = 0; i < L.m; ++i) {
        std::vector<const Q*> vs{&L.b[U(i)]};
        for (const Q& q : L.A[U(i)]) vs.push_back(&q);
        const long k = DecimalsOf(vs);
        if (k < 0) exact = false;
        const Q s = k >= 0 ? Q(Pow10(k)) : Q(1);
        const double b = AsDouble(L.b[U(i)] * s, exact);
        const int rel = L.rel[U(i)];
        glp_set_row_bnds(P.get(), i + 1, rel == LE ? GLP_UP : rel == GE ? GLP_LO : GLP_FX, b, b);
        for (int j = 0; j < L.n; ++j) {
            if (sgn(L.A[U(i)][U(j)]) == 0) continue;
            ia.push_back(i + 1);
            ja.push_back(j + 1);
            ar.push_back(AsDouble(L.A[U(i)][U(j)] * s, exact));
        }
    }
    glp_load_matrix(P.get(), static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    return P;
}

// Whether every nonzero value lies within 10^-30 to 10^30: GLPK's floating
// simplex and its scaling stop the process on numbers like 10^308.
inline bool Moderate(const LP& L) {
    const Q big(Pow10(30)), small(Q(1) / Q(Pow10(30)));
    auto ok = [&](const Q& q) { return sgn(q) == 0 || (abs(q) < big && abs(q) > small); };
    for (int i = 0; i < L.m; ++i) {
        if (!ok(L.b[U(i)])) return false;
        for (const Q& q : L.A[U(i)])
            if (!ok(q)) return false;
    }
    return std::all_of(L.c.begin(), L.c.end(), ok);
}

// GLPK's floating simplex (scaled) for a start where the numbers allow it, then
// its rational simplex.
inline int SolveWithGlpk(glp_prob* P, bool moderate = true) {
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_OFF;
    parm.it_lim = 20000;  // GLPK's floating simplex can stall on wide numbers; the rational one finishes
    parm.tm_lim = 5000;
    if (moderate) {
        glp_scale_prob(P, GLP_SF_AUTO);
        glp_adv_basis(P, 0);
        glp_simplex(P, &parm);
        glp_unscale_prob(P);
    }
    parm.it_lim = 200000;
    parm.tm_lim = 60000;
    if (glp_exact(P, &parm) != 0) {
        glp_std_basis(P);
        if (glp_exact(P, &parm) != 0) return GLP_UNDEF;
    }
    return glp_get_status(P);
}

inline Basis BasisOf(glp_prob* P, const LP& L) {
    Basis B;
    B.atUpper.assign(U(L.n + L.m), 0);
    for (int j = 0; j < L.n; ++j) {
        const int s = glp_get_col_stat(P, j + 1);
        if (s == GLP_BS) B.basic.push_back(j);
        B.atUpper[U(j)] = s == GLP_NU ? 1 : 0;
    }
    for (int i = 0; i < L.m; ++i)
        if (glp_get_row_stat(P, i + 1) == GLP_BS) B.basic.push_back(L.n + i);
    return B;
}

LPAnswer SolveExact(const LP& L);

// The least total violation of the rows (min over x in the box of the sum of
// p + q, a_i x + p_i - q_i rel b_i): positive exactly when no point exists.
inline LP FeasibilityLP(const LP& L) {
    LP F = L;
    F.opt = 1;
    F.kind.assign(U(L.n), Continuous);
    for (Q& c : F.c) c = 0;
    for (int i = 0; i < L.m; ++i) {
        for (int t = 0; t < 2; ++t) {
            F.c.push_back(Q(1));
            F.lo.push_back(Q(0));
            F.up.push_back(Q(0));
            F.upFinite.push_back(0);
            F.kind.push_back(Continuous);
            for (int r = 0; r < L.m; ++r) F.A[U(r)].push_back(Q(r == i ? (t == 0 ? 1 : -1) : 0));
        }
    }
    F.n = L.n + 2 * L.m;
    return F;
}

// The best rate along a direction (max c d over the directions the rows and
// bounds allow, c d <= 1): 1 exactly when the objective grows without limit.
inline LP RayLP(const LP& L) {
    LP R = L;
    R.opt = 0;
    R.kind.assign(U(L.n), Continuous);
    for (int j = 0; j < L.n; ++j) {
        R.c[U(j)] = L.C(j);
        R.lo[U(j)] = 0;
        if (L.upFinite[U(j)]) R.up[U(j)] = 0;
    }
    for (Q& b : R.b) b = 0;
    R.A.push_back(R.c);
    R.b.push_back(Q(1));
    R.rel.push_back(LE);
    R.m = L.m + 1;
    return R;
}

inline LPAnswer SolveExact(const LP& L) {
    LPAnswer a;
    bool exact = false;
    Glp P = Build(L, false, exact);
    const int status = SolveWithGlpk(P.get(), Moderate(L));
    const std::string data = exact ? "" : " (GLPK had the nearest doubles)";
    if (status == GLP_OPT) {
        const std::string f = Certify(L, BasisOf(P.get(), L), a);
        if (!f.empty()) a.note = "GLPK's optimal basis fails on the exact data: " + f + data;
        return a;
    }
    if (status == GLP_NOFEAS) {
        const LPAnswer f = SolveExact(FeasibilityLP(L));
        if (f.verdict == Verdict::Optimal && f.objective > 0)
            a.verdict = Verdict::Infeasible;
        else
            a.note = "GLPK says infeasible, the least violation is " +
                     (f.verdict == Verdict::Optimal ? Str(f.objective) : std::string("unknown")) + data;
        return a;
    }
    if (status == GLP_UNBND) {
        const LPAnswer f = SolveExact(FeasibilityLP(L));
        const LPAnswer r = SolveExact(RayLP(L));
        if (f.verdict == Verdict::Optimal && f.objective == 0 && r.verdict == Verdict::Optimal && r.objective == 1)
            a.verdict = Verdict::Unbounded;
        else
            a.note = "GLPK says unbounded, unproved" + data;
        return a;
    }
    a.note = "GLPK's status " + std::to_string(status) + data;
    return a;
}

// --- Integer programs ------------------------------------------------------------

struct Reference {
    Verdict verdict = Verdict::Unsure;
    Q objective;           // own sense
    std::vector<Q> x;      // the optimum found
    bool proven = false;   // false: GLPK's branch and cut, its answer checked but not proved best
    std::string how;       // "rational simplex", "enumeration of N assignments", "glp_intopt"
    std::string note;
};

inline Reference FromLP(const LPAnswer& a) {
    Reference r;
    r.verdict = a.verdict;
    r.objective = a.objective;
    r.x = a.x;
    r.proven = a.verdict != Verdict::Unsure;
    r.how = "rational simplex";
    r.note = a.note;
    return r;
}

inline LP Relaxation(const LP& L) {
    LP R = L;
    R.kind.assign(U(L.n), Continuous);
    return R;
}

// GLPK's branch and cut with a tight integrality tolerance; its integer values
// rounded, the continuous part solved exactly, the point checked exactly.
inline std::optional<std::vector<Q>> GlpkIntegerPoint(const LP& L, std::string& note, bool zeroObjective = false) {
    if (!Moderate(L)) {
        note = "numbers beyond GLPK's floating search";
        return std::nullopt;
    }
    LP G = L;
    if (zeroObjective)
        for (Q& c : G.c) c = 0;
    bool exact = false;
    Glp P = Build(G, true, exact);
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(P.get(), &parm);
    glp_iocp iocp;
    glp_init_iocp(&iocp);
    iocp.msg_lev = GLP_MSG_OFF;
    iocp.presolve = GLP_ON;
    iocp.tol_int = 1e-9;
    iocp.tol_obj = 1e-9;
    iocp.tm_lim = 5000;  // a program GLPK cannot settle in this time is left unjudged
    if (glp_intopt(P.get(), &iocp) != 0 || glp_mip_status(P.get()) != GLP_OPT) {
        note = glp_mip_status(P.get()) == GLP_NOFEAS ? "glp_intopt: no integer point" : "glp_intopt did not finish";
        return std::nullopt;
    }
    LP F = Relaxation(L);
    for (int j = 0; j < L.n; ++j)
        if (L.kind[U(j)] != Continuous) {
            const Q v(mpz_class(std::lround(glp_mip_col_val(P.get(), j + 1))));
            F.lo[U(j)] = F.up[U(j)] = v;
            F.upFinite[U(j)] = 1;
        }
    const LPAnswer a = SolveExact(F);
    if (a.verdict != Verdict::Optimal) {
        note = "glp_intopt's integer values leave no exact optimum of the continuous part (" +
               std::string(VerdictName(a.verdict)) + ") " + a.note;
        return std::nullopt;
    }
    if (std::string v = Violation(L, a.x); !v.empty()) {
        note = "glp_intopt's answer fails exactly: " + v;
        return std::nullopt;
    }
    return a.x;
}

// The largest (or smallest) value column j takes over the relaxation.
inline std::optional<Q> Extreme(const LP& R, int j, bool largest) {
    LP E = R;
    E.opt = largest ? 0 : 1;
    for (Q& c : E.c) c = 0;
    E.c[U(j)] = 1;
    const LPAnswer a = SolveExact(E);
    if (a.verdict != Verdict::Optimal) return std::nullopt;
    return a.objective;
}


// Each row times the power of ten that makes it whole, as 128-bit integers,
// for checking many whole points fast; empty when a value does not fit.
struct WholeRows {
    std::vector<std::vector<__int128>> a;
    std::vector<__int128> b;
    bool ok = false;
};
inline WholeRows MakeWholeRows(const LP& L) {
    WholeRows w;
    for (int i = 0; i < L.m; ++i) {
        std::vector<const Q*> vs{&L.b[U(i)]};
        for (const Q& q : L.A[U(i)]) vs.push_back(&q);
        const long k = DecimalsOf(vs);
        if (k < 0 || k > 30) return w;
        const mpz_class s = Pow10(k);
        auto fit = [&](const Q& q, __int128& out) {
            const mpz_class v = q.get_num() * (s / q.get_den());
            if (abs(v) > mpz_class("1000000000000000000000000")) return false;  // 10^24
            const bool neg = v < 0;
            const std::string t = mpz_class(abs(v)).get_str();
            __int128 r = 0;
            for (char ch : t) r = r * 10 + (ch - '0');
            out = neg ? -r : r;
            return true;
        };
        std::vector<__int128> row(U(L.n));
        for (int j = 0; j < L.n; ++j)
            if (!fit(L.A[U(i)][U(j)], row[U(j)])) return w;
        __int128 b = 0;
        if (!fit(L.b[U(i)], b)) return w;
        w.a.push_back(std::move(row));
        w.b.push_back(b);
    }
    w.ok = true;
    return w;
}

inline constexpr long kPureEnumerationLimit = 4096;   // assignments of a pure integer program
inline constexpr long kMixedEnumerationLimit = 64;    // each one an exact LP

// The exact reference of a linear or integer program.
inline Reference SolveReference(const LP& L) {
    if (!Integer(L)) return FromLP(SolveExact(L));
    Reference ref;
    const LP R = Relaxation(L);
    const LPAnswer relaxed = SolveExact(R);
    if (relaxed.verdict == Verdict::Infeasible) {
        ref.verdict = Verdict::Infeasible;
        ref.proven = true;
        ref.how = "relaxation infeasible (rational simplex)";
        return ref;
    }
    if (relaxed.verdict == Verdict::Unsure) {
        ref.note = "relaxation: " + relaxed.note;
        return ref;
    }
    if (relaxed.verdict == Verdict::Unbounded) {
        // Rational data: an integer point and an unbounded relaxation make the program unbounded.
        std::string note;
        if (GlpkIntegerPoint(L, note, true)) {
            ref.verdict = Verdict::Unbounded;
            ref.proven = true;
            ref.how = "relaxation unbounded, an integer point checked exactly";
        } else
            ref.note = "relaxation unbounded; " + note;
        return ref;
    }
    // Domains of the integer columns.
    std::vector<int> ints;
    int continuous = 0;
    for (int j = 0; j < L.n; ++j) (L.kind[U(j)] != Continuous ? ints.push_back(j) : (void)++continuous);
    std::vector<long> first(U(L.n)), last(U(L.n));
    double count = 1;
    const long limit = continuous == 0 ? kPureEnumerationLimit : kMixedEnumerationLimit;
    for (int j : ints) {
        std::optional<Q> hi = L.upFinite[U(j)] ? std::optional<Q>(L.up[U(j)]) : Extreme(R, j, true);
        std::optional<Q> lo = Extreme(R, j, false);
        if (!hi || !lo) {
            count = 1e300;
            break;
        }
        const mpz_class f = Ceil(*lo), l = Floor(*hi);
        if (l < f) {
            count = 0;
            break;
        }
        if (l - f > 100000) {
            count = 1e300;
            break;
        }
        first[U(j)] = f.get_si();
        last[U(j)] = l.get_si();
        count *= static_cast<double>(last[U(j)] - first[U(j)] + 1);
        if (count > static_cast<double>(limit)) break;
    }
    if (count == 0) {
        ref.verdict = Verdict::Infeasible;
        ref.proven = true;
        ref.how = "an integer column has no whole value in its relaxed range";
        return ref;
    }
    if (count <= static_cast<double>(limit)) {
        ref.how = "enumeration of " + std::to_string(static_cast<long>(count)) + " assignments";
        ref.proven = true;
        std::vector<Q> x(U(L.n), Q(0));
        for (int j : ints) x[U(j)] = Q(first[U(j)]);
        const WholeRows whole = continuous == 0 ? MakeWholeRows(L) : WholeRows{};
        std::vector<long> v(U(L.n));
        for (int j : ints) v[U(j)] = first[U(j)];
        bool found = false;
        Q best;
        for (;;) {
            if (continuous == 0) {
                bool holds = true;
                if (whole.ok) {
                    for (int i = 0; i < L.m && holds; ++i) {
                        __int128 s = 0;
                        for (int j : ints) s += whole.a[U(i)][U(j)] * v[U(j)];
                        const __int128 r = s - whole.b[U(i)];
                        const int rel = L.rel[U(i)];
                        holds = !((rel == LE && r > 0) || (rel == GE && r < 0) || (rel == EQ && r != 0));
                    }
                } else {
                    for (int j : ints) x[U(j)] = Q(v[U(j)]);
                    holds = Violation(L, x).empty();
                }
                if (holds) {
                    for (int j : ints) x[U(j)] = Q(v[U(j)]);
                    const Q obj = L.opt == 1 ? Q(-ObjectiveOf(L, x)) : ObjectiveOf(L, x);
                    if (!found || obj > best) {
                        found = true;
                        best = obj;
                        ref.x = x;
                    }
                }
            } else {
                LP F = R;
                for (int j : ints) {
                    F.lo[U(j)] = F.up[U(j)] = Q(v[U(j)]);
                    F.upFinite[U(j)] = 1;
                }
                const LPAnswer a = SolveExact(F);
                if (a.verdict == Verdict::Unbounded) {
                    ref.verdict = Verdict::Unbounded;
                    ref.x.clear();
                    return ref;
                }
                if (a.verdict == Verdict::Unsure) {
                    ref.verdict = Verdict::Unsure;
                    ref.note = "an assignment's continuous part: " + a.note;
                    return ref;
                }
                if (a.verdict == Verdict::Optimal) {
                    const Q obj = L.opt == 1 ? Q(-a.objective) : a.objective;
                    if (!found || obj > best) {
                        found = true;
                        best = obj;
                        ref.x = a.x;
                    }
                }
            }
            std::size_t t = 0;
            for (; t < ints.size(); ++t) {
                const int j = ints[t];
                if (v[U(j)] < last[U(j)]) {
                    ++v[U(j)];
                    break;
                }
                v[U(j)] = first[U(j)];
            }
            if (t == ints.size()) break;
        }
        if (!found) {
            ref.verdict = Verdict::Infeasible;
            return ref;
        }
        ref.verdict = Verdict::Optimal;
        ref.objective = L.opt == 1 ? Q(-best) : best;
        return ref;
    }
    std::string note;
    ref.how = "glp_intopt";
    if (std::optional<std::vector<Q>> x = GlpkIntegerPoint(L, note)) {
        ref.verdict = Verdict::Optimal;
        ref.x = *x;
        ref.objective = ObjectiveOf(L, *x);
        return ref;
    }
    if (note == "glp_intopt: no integer point") {
        ref.verdict = Verdict::Infeasible;
        return ref;
    }
    ref.note = note;
    return ref;
}

// --- The engine's answer ---------------------------------------------------------

struct Case {
    std::string name;
    Problem p;
    std::vector<int> kinds;  // empty: a linear program
    bool integer() const {
        return std::any_of(kinds.begin(), kinds.end(), [](int k) { return k != Continuous; });
    }
};

// The integer section the dialog writes for "Multiple Types Of Variables" (columns by number).
inline void SetKinds(Case& c, std::vector<int> kinds) {
    c.kinds = std::move(kinds);
    c.p.integerSection = enginetest::IntegerSection(c.kinds);
}

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline Case MakeCase(std::string name, Problem p, std::vector<int> kinds = {}) {
    Case c{std::move(name), std::move(p), {}};
    if (!kinds.empty()) SetKinds(c, std::move(kinds));
    return c;
}

inline std::string Describe(const Problem& p, const std::vector<int>& kinds) {
    std::ostringstream os;
    auto num = [](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    };
    auto terms = [&](const std::vector<double>& a) {
        std::string s;
        for (std::size_t j = 0; j < a.size(); ++j) {
            if (a[j] == 0) continue;
            const std::string t = num(a[j]);
            s += (s.empty() || t[0] == '-' ? "" : "+") + t + "X" + std::to_string(j + 1);
        }
        return s.empty() ? std::string("0") : s;
    };
    os << (p.opt == 1 ? "MIN " : "MAX ") << terms(p.c) << " s.t.";
    for (int i = 0; i < p.m(); ++i)
        os << (i ? ", " : " ") << terms(p.A[U(i)]) << (p.rel[U(i)] == LE ? "<" : p.rel[U(i)] == GE ? ">" : "=")
           << num(p.b[U(i)]);
    std::string b, g;
    for (std::size_t j = 0; j < kinds.size(); ++j) {
        if (kinds[j] == Binary) b += " X" + std::to_string(j + 1);
        if (kinds[j] == General) g += " X" + std::to_string(j + 1);
    }
    if (!b.empty()) os << "; binary" << b;
    if (!g.empty()) os << "; general integer" << g;
    return os.str();
}

inline Verdict VerdictOf(const qv::EngineResult& r) {
    switch (r.status) {
        case qv::EngineStatus::Optimal: return Verdict::Optimal;
        case qv::EngineStatus::Infeasible: return Verdict::Infeasible;
        case qv::EngineStatus::Unbounded: return Verdict::Unbounded;
        default: return Verdict::Unsure;
    }
}

inline std::string StatusText(const qv::EngineResult& r) {
    switch (r.status) {
        case qv::EngineStatus::Optimal: return "Optimal";
        case qv::EngineStatus::Infeasible: return "\"No Feasible Solution\"";
        case qv::EngineStatus::Unbounded: return "\"Problem is Unbounded.\"";
        // The limit's ending with an integer point in hand, shown as the best found.
        case qv::EngineStatus::BestFound:
            return "\"The limit of " + std::to_string(r.nodes) +
                   " branch-and-bound nodes was reached before the search ended.\" (best found shown)";
        default: return "\"" + r.message + "\"" + (r.errorNumber ? " (Error # " + std::to_string(r.errorNumber) + ")" : "");
    }
}

// The engine's basis in the judge's columns: an added column stands for its
// row's activity (a slack, surplus or artificial).
inline Basis EngineBasis(const qv::LPBlock& lp, const LP& L) {
    Basis B;
    B.atUpper.assign(U(L.n + L.m), 0);
    std::vector<int> rowOf(U(lp.intColumnCount + 1), -1);
    int col = L.n + 1;
    for (int i = 0; i < L.m; ++i) {
        rowOf[U(col)] = i;
        if (L.rel[U(i)] == GE) rowOf[U(++col)] = i;
        ++col;
    }
    std::vector<char> taken(U(L.n + L.m), 0);
    for (int r = 1; r <= L.m; ++r) {
        const int k = lp.intBasisColumns(r);
        const int mine = k <= L.n ? k - 1 : (k < static_cast<int>(rowOf.size()) && rowOf[U(k)] >= 0 ? L.n + rowOf[U(k)] : -1);
        if (mine >= 0 && !taken[U(mine)]) {
            taken[U(mine)] = 1;
            B.basic.push_back(mine);
        }
    }
    for (int j = 0; j < L.n; ++j) B.atUpper[U(j)] = lp.intColumnStatuses(j + 1) == 1 ? 1 : 0;
    return B;
}

inline Basis OutcomeBasis(const qv::Exact::Outcome& o, const LP& L) {
    Basis B;
    B.atUpper.assign(U(L.n + L.m), 0);
    for (int k : o.result().basis.basic) B.basic.push_back(k - 1);
    for (int k = 1; k <= L.n && U(k) < o.result().basis.atUpper.size(); ++k) B.atUpper[U(k - 1)] = o.result().basis.atUpper[U(k)];
    return B;
}

// Tokens of a shown line.
inline std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream is(line);
    std::vector<std::string> t;
    for (std::string w; is >> w;) t.push_back(w);
    return t;
}

// The lines after the first line equal to `rule`.
inline std::vector<std::string> TableAfter(const std::vector<std::string>& lines, const std::string& rule, int count) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == rule) {
            std::vector<std::string> out;
            for (std::size_t t = k + 1; t < lines.size() && out.size() < U(count); ++t) out.push_back(lines[t]);
            return out;
        }
    return {};
}

struct Judgement {
    std::vector<std::string> failures;
    std::string status;  // the engine's verdict or message
    std::string summary;  // the engine's answer in a line
    bool exactOutcome = false;
};

// The budget of a judged solve: the program's own, since the answer must come
// within what a user's Solve allows (a redundant row 10^5 times the others
// costs a 50 x 100 program's exact step more than a tenth of it).
inline qv::EngineLimits JudgeLimits() { return qv::EngineLimits{}; }

// The engine's answer on case c judged against the reference: the verdict; for
// an optimum, the point shown (the exact outcome's values, or the engine's
// doubles where it has none) exactly within every row and bound, its objective
// the reference's, and the window's objective line and values that point
// rounded once. For a linear program whose shown basis is given, the basis is
// proved optimal here and the window's dual prices and reduced costs are its own.
inline Judgement Judge(const Case& c, const Reference& ref, const qv::EngineLimits& limits = JudgeLimits()) {
    Judgement J;
    const LP L = FromProblem(c.p, c.kinds);
    const int integerLP = c.integer() ? 1 : 0;
    qv::LPBlock lp;
    lp.intReportDecimals = 3;
    const qv::EngineResult r = enginetest::SolveLP(lp, c.p, integerLP, limits);
    const Verdict got = VerdictOf(r);
    J.status = StatusText(r);
    auto fail = [&](const std::string& s) { J.failures.push_back(s); };
    J.summary = StatusText(r);
    // Without a reference only an answer can be judged: its point and its text.
    if (ref.verdict == Verdict::Unsure && got != Verdict::Optimal) return J;
    const std::string want = std::string(VerdictName(ref.verdict)) +
                             (ref.verdict == Verdict::Optimal ? " " + Str(ref.objective) : "") + " (" + ref.how + ")";
    if (r.status == qv::EngineStatus::BestFound && r.exact && r.exact->result().x.size() >= U(L.n + 1)) {
        // Not a verdict, yet what it shows is an integer point of the program,
        // no better than the optimum.
        std::vector<Q> best(U(L.n));
        for (int j = 0; j < L.n; ++j) best[U(j)] = r.exact->result().x[U(j + 1)];
        if (std::string v = Violation(L, best); !v.empty()) fail("the best found point: " + v);
        const Q sign = L.opt == 1 ? Q(-1) : Q(1);
        if (ref.verdict == Verdict::Optimal && sign * (ObjectiveOf(L, best) - ref.objective) > 0)
            fail("the best found objective " + Str(ObjectiveOf(L, best)) + " beats the optimum " + Str(ref.objective));
    }
    if (got != ref.verdict && ref.verdict != Verdict::Unsure) {
        fail("verdict " + StatusText(r) + ", exact: " + want);
        if (got != Verdict::Optimal) return J;
    }
    if (got != Verdict::Optimal) return J;
    // The point shown.
    std::vector<Q> x(U(L.n));
    J.exactOutcome = r.exact != nullptr;
    if (r.exact && r.exact->result().x.size() >= U(L.n + 1)) {
        for (int j = 0; j < L.n; ++j) x[U(j)] = r.exact->result().x[U(j + 1)];
    } else {
        fail("no exact outcome kept with the answer");
        for (int j = 0; j < L.n; ++j) x[U(j)] = Q(enginetest::Value(lp, j + 1));
        if (c.integer())  // the window shows an integer column's value rounded
            for (int j = 0; j < L.n; ++j)
                if (L.kind[U(j)] != Continuous) x[U(j)] = Q(mpz_class(std::lround(x[U(j)].get_d())));
    }
    const Q objective = ObjectiveOf(L, x);
    std::string point;
    for (int j = 0; j < L.n; ++j)
        if (sgn(x[U(j)]) != 0) point += " X" + std::to_string(j + 1) + "=" + Str(x[U(j)]);
    J.summary += " " + Str(objective) + " at" + (point.empty() ? " 0" : point);
    if (std::string v = Violation(L, x); !v.empty()) fail("the shown point: " + v);
    Q shownObjective = objective;
    if (ref.verdict == Verdict::Optimal) {
        const Q sign = L.opt == 1 ? Q(-1) : Q(1);
        const Q gain = sign * (objective - ref.objective);
        if (gain < 0 || (gain > 0 && ref.proven))
            fail("objective " + Str(objective) + ", exact: " + want);
        shownObjective = ref.proven ? ref.objective : objective;
    }
    // The window.
    qv::LPBlock shown = lp;
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(shown, integerLP);
    const std::string head = "Objective Function Value = ";
    std::string objLine;
    for (const std::string& l : lines)
        if (l.rfind(head, 0) == 0) objLine = l.substr(head.size());
    const std::vector<std::string> ot = Tokens(objLine);
    const std::string wantObj = Rounded(shownObjective, 3);
    if (ot.size() != 1 || ot[0] != wantObj)
        fail("the window's objective reads \"" + objLine + "\", exact " + wantObj + " (" + Str(shownObjective) + ")");
    const std::vector<std::string> vars =
        TableAfter(lines, integerLP ? QVLP::kVariablesRuleIP : QVLP::kVariablesRuleLP, L.n);
    for (int j = 0; j < L.n && U(j) < vars.size(); ++j) {
        const std::vector<std::string> t = Tokens(vars[U(j)]);
        const std::string w = RoundedClamped(x[U(j)], 3);
        if (t.size() < 2 || t[1] != w) fail("the window shows \"" + vars[U(j)] + "\", the shown point's X" + std::to_string(j + 1) + " is " + w);
    }
    if (integerLP || !r.exact) return J;
    // A linear program: its shown basis proved optimal here, the window's prices and costs its own.
    LPAnswer mine;
    const Basis B = OutcomeBasis(*r.exact, L);
    if (std::string f = Certify(L, B, mine); !f.empty()) {
        fail("the shown basis is not optimal: " + f);
        return J;
    }
    for (int j = 0; j < L.n; ++j)
        if (mine.x[U(j)] != x[U(j)]) fail("the shown basis gives X" + std::to_string(j + 1) + " = " + Str(mine.x[U(j)]) + ", shown " + Str(x[U(j)]));
    for (int j = 0; j < L.n && U(j) < vars.size(); ++j) {
        const std::vector<std::string> t = Tokens(vars[U(j)]);
        const std::string w = RoundedClamped(abs(mine.d[U(j)]), 3);
        // The reduced cost field is not clamped: compare it rounded.
        const std::string w2 = Rounded(abs(mine.d[U(j)]), 3);
        if (t.size() < 3 || (t[2] != w2 && t[2] != w))
            fail("the window shows \"" + vars[U(j)] + "\", X" + std::to_string(j + 1) + "'s reduced cost is " + w2);
    }
    const std::vector<std::string> rows = TableAfter(lines, QVLP::kConstraintsRuleLP, L.m);
    for (int i = 0; i < L.m && U(i) < rows.size(); ++i) {
        const std::vector<std::string> t = Tokens(rows[U(i)]);
        const std::string slack = RoundedClamped(abs(L.b[U(i)] - Activity(L, i, x)), 3);
        const std::string price = RoundedClamped(mine.y[U(i)], 3);
        if (t.size() < 3 || t[1] != slack || t[2] != price)
            fail("the window shows \"" + rows[U(i)] + "\", row " + std::to_string(i + 1) + "'s slack/surplus is " + slack +
                 " and its dual price " + price + " (" + Str(mine.y[U(i)]) + ")");
    }
    return J;
}

// A judged case in a few lines: the program, the engine's answer, the exact
// one and every failure.
inline std::string Report(const Case& c, const Reference& ref, const Judgement& j) {
    std::string s = c.name + ": " + Describe(c.p, c.kinds) + "\n  engine: " + j.summary + "\n  exact: " +
                    VerdictName(ref.verdict) + (ref.verdict == Verdict::Optimal ? " " + Str(ref.objective) : "") +
                    " (" + ref.how + ")";
    if (ref.verdict == Verdict::Optimal) {
        std::string pt;
        for (std::size_t k = 0; k < ref.x.size(); ++k)
            if (sgn(ref.x[k]) != 0) pt += " X" + std::to_string(k + 1) + "=" + Str(ref.x[k]);
        s += " at" + (pt.empty() ? std::string(" 0") : pt);
    }
    for (const std::string& f : j.failures) s += "\n  - " + f;
    return s;
}

}  // namespace exactjudge

namespace exactjudge {

// --- Sensitivity ranges of a basis ---------------------------------------------------

// A range in the problem's own sense.
struct ExactRange {
    bool noLower = false, noUpper = false;
    Q lower, current, upper;
};

// The values of t for which every inequality lo_k + t dlo_k <= z_k + t w_k <= up_k
// holds: an interval [tlo, thi], either side possibly unbounded.
struct Interval {
    bool noLow = true, noHigh = true;
    Q low, high;
    // a + t s >= 0
    void Require(const Q& a, const Q& s) {
        if (sgn(s) == 0) return;
        const Q t = -a / s;
        if (s > 0) {
            if (noLow || t > low) noLow = false, low = t;
        } else {
            if (noHigh || t < high) noHigh = false, high = t;
        }
    }
};

inline LP WithRhs(LP L, int i, const Q& v) {
    L.b[U(i)] = v;
    return L;
}

// c given in the problem's own sense.
inline LP WithCost(LP L, int j, const Q& v) {
    L.c[U(j)] = v;
    return L;
}

// The right-hand sides of row i over which basis B stays feasible (and so optimal).
inline ExactRange RhsRangeOf(const LP& L, const Basis& B, int i) {
    std::vector<Q> z0, z1;
    BasicSolution(L, B, z0);
    BasicSolution(WithRhs(L, i, L.b[U(i)] + 1), B, z1);
    Interval t;
    for (int k : B.basic) {
        const Q w = z1[U(k)] - z0[U(k)];
        if (k < L.n) {
            t.Require(z0[U(k)] - L.lo[U(k)], w);
            if (L.upFinite[U(k)]) t.Require(L.up[U(k)] - z0[U(k)], -w);
        } else {
            const int r = k - L.n;
            const Q moves = r == i ? Q(1) : Q(0);  // the row's own bound moves with its rhs
            if (RowLowerFinite(L, r)) t.Require(z0[U(k)] - L.b[U(r)], w - moves);
            if (RowUpperFinite(L, r)) t.Require(L.b[U(r)] - z0[U(k)], moves - w);
        }
    }
    ExactRange r;
    r.current = L.b[U(i)];
    r.noLower = t.noLow;
    r.noUpper = t.noHigh;
    if (!t.noLow) r.lower = L.b[U(i)] + t.low;
    if (!t.noHigh) r.upper = L.b[U(i)] + t.high;
    return r;
}

// The objective coefficients of column j over which basis B stays optimal.
inline ExactRange ObjectiveRangeOf(const LP& L, const Basis& B, int j) {
    std::vector<Q> y0, d0, y1, d1;
    const Q sign = L.opt == 1 ? Q(-1) : Q(1);
    Duals(L, B, y0, d0);
    Duals(WithCost(L, j, L.c[U(j)] + sign), B, y1, d1);  // the maximization-form cost up by 1
    std::vector<char> isBasic(U(L.n + L.m), 0);
    for (int k : B.basic) isBasic[U(k)] = 1;
    Interval t;  // in the maximization form
    for (int k = 0; k < L.n + L.m; ++k) {
        if (isBasic[U(k)]) continue;
        const Q v = d1[U(k)] - d0[U(k)];
        bool free = false, mustBeNonneg = false;
        if (k < L.n) {
            free = L.upFinite[U(k)] && L.up[U(k)] == L.lo[U(k)];
            mustBeNonneg = B.atUpper[U(k)] && L.upFinite[U(k)];
        } else {
            const int rel = L.rel[U(k - L.n)];
            free = rel == EQ;
            mustBeNonneg = rel == LE;
        }
        if (free) continue;
        if (mustBeNonneg)
            t.Require(d0[U(k)], v);
        else
            t.Require(-d0[U(k)], -v);
    }
    ExactRange r;
    r.current = L.c[U(j)];
    // own = sign x maximization form
    if (L.opt == 0) {
        r.noLower = t.noLow, r.noUpper = t.noHigh;
        if (!t.noLow) r.lower = L.c[U(j)] + t.low;
        if (!t.noHigh) r.upper = L.c[U(j)] + t.high;
    } else {
        r.noLower = t.noHigh, r.noUpper = t.noLow;
        if (!t.noHigh) r.lower = L.c[U(j)] - t.high;
        if (!t.noLow) r.upper = L.c[U(j)] - t.low;
    }
    return r;
}

}  // namespace exactjudge
