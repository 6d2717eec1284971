#pragma once
// GLPK as the reference solver of the LP engine's tests, and certificates that
// judge an answer from the data as entered: every row, the signs of the dual
// prices, the reduced costs and the duality gap of an optimum, a combination of
// the rows that no point satisfies for an infeasible program, and a feasible
// point with a ray for an unbounded one. Linear programs are solved exactly
// (rational arithmetic from GLPK's own optimal basis), so the reference is the
// answer to the numbers as typed, not to a rounded copy of them.
#include <glpk.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace lpref {

using enginetest::EQ;
using enginetest::GE;
using enginetest::LE;
using enginetest::Problem;

// One relative tolerance for every judgement: a residual counts against the sum
// of the magnitudes of the terms that make it, so a row of millions and a row of
// thousandths are judged alike.
inline constexpr double kRelTol = 1e-6;

enum class Verdict { Optimal, Infeasible, Unbounded, Unknown };

inline const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Optimal: return "optimal";
        case Verdict::Infeasible: return "infeasible";
        case Verdict::Unbounded: return "unbounded";
        default: return "unknown";
    }
}

// Column kinds of an integer program.
enum Kind { Continuous = 0, General = 1, Binary = 2 };

struct Reference {
    Verdict verdict = Verdict::Unknown;
    std::string note;        // why the reference is unsure
    double objective = 0;    // in the problem's own sense (optimal)
    std::vector<double> x;   // the optimum, or a feasible point of an unbounded program
    std::vector<double> y;   // dual prices in maximization form (optimal LP)
    std::vector<double> farkas;  // infeasible LP: multipliers of the rows
    std::vector<double> ray;     // unbounded: a direction the rows allow
};

inline std::size_t U(int k) { return static_cast<std::size_t>(k); }

// --- Certificates ------------------------------------------------------------

// Empty when x >= 0, integral where asked, within 1 for binaries, and every row
// holds within tol of the row's own magnitude (its terms at x and its
// right-hand side).
inline std::string RowViolation(const Problem& p, const std::vector<double>& x,
                                const std::vector<int>& kinds = {}, double tol = kRelTol) {
    for (int j = 0; j < p.n(); ++j) {
        const double v = x[U(j)];
        if (!std::isfinite(v)) return "x" + std::to_string(j + 1) + " is not finite";
        if (v < 0) return "x" + std::to_string(j + 1) + " = " + std::to_string(v) + " < 0";
        const int kind = kinds.empty() ? Continuous : kinds[U(j)];
        if (kind != Continuous && std::fabs(v - std::round(v)) > tol * std::max(1.0, std::fabs(v)))
            return "x" + std::to_string(j + 1) + " = " + std::to_string(v) + " is not whole";
        if (kind == Binary && v > 1 + tol) return "x" + std::to_string(j + 1) + " > 1";
    }
    for (int i = 0; i < p.m(); ++i) {
        const auto& a = p.A[U(i)];
        double lhs = 0, scale = std::fabs(p.b[U(i)]);
        for (int j = 0; j < p.n(); ++j) {
            lhs += a[U(j)] * x[U(j)];
            scale += std::fabs(a[U(j)] * x[U(j)]);
        }
        const double r = lhs - p.b[U(i)], t = tol * scale;
        const int rel = p.rel[U(i)];
        if ((rel == LE && r > t) || (rel == GE && r < -t) || (rel == EQ && std::fabs(r) > t))
            return "row " + std::to_string(i + 1) + " broken by " + std::to_string(r) + " (its terms sum to " +
                   std::to_string(scale) + ")";
    }
    return {};
}

// Optimality of a linear program's answer: x holds every row, the dual prices y
// (maximization form: >= 0 on "<", <= 0 on ">") leave no reduced cost positive,
// and the primal and dual objectives agree. A dual price of the wrong sign is
// cut to 0 before the other two checks, so it fails them unless it is harmless.
inline std::string OptimalityFailure(const Problem& p, const std::vector<double>& x, std::vector<double> y) {
    if (std::string v = RowViolation(p, x); !v.empty()) return "primal: " + v;
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    for (int i = 0; i < p.m(); ++i) {
        double& yi = y[U(i)];
        if (!std::isfinite(yi)) return "dual price " + std::to_string(i + 1) + " is not finite";
        if ((p.rel[U(i)] == LE && yi < 0) || (p.rel[U(i)] == GE && yi > 0)) yi = 0;
    }
    for (int j = 0; j < p.n(); ++j) {
        const double c = sign * p.c[U(j)];
        double d = c, scale = std::fabs(c);
        for (int i = 0; i < p.m(); ++i) {
            const double t = y[U(i)] * p.A[U(i)][U(j)];
            d -= t;
            scale += std::fabs(t);
        }
        if (d > kRelTol * scale)
            return "reduced cost of x" + std::to_string(j + 1) + " is " + std::to_string(d) + " > 0";
    }
    double primal = 0, dual = 0, scale = 0;
    for (int j = 0; j < p.n(); ++j) {
        primal += sign * p.c[U(j)] * x[U(j)];
        scale += std::fabs(p.c[U(j)] * x[U(j)]);
    }
    for (int i = 0; i < p.m(); ++i) {
        dual += y[U(i)] * p.b[U(i)];
        scale += std::fabs(y[U(i)] * p.b[U(i)]);
    }
    if (std::fabs(primal - dual) > kRelTol * scale)
        return "objective " + std::to_string(sign * primal) + " differs from the dual objective " +
               std::to_string(sign * dual);
    return {};
}

// Rows combined with multipliers y (>= 0 on "<", <= 0 on ">") give y A >= 0
// and y b < 0, which no x >= 0 can meet.
inline std::string FarkasFailure(const Problem& p, const std::vector<double>& y) {
    double yb = 0, scale = 0;
    for (int i = 0; i < p.m(); ++i) {
        const double yi = y[U(i)];
        if ((p.rel[U(i)] == LE && yi < 0) || (p.rel[U(i)] == GE && yi > 0))
            return "multiplier of row " + std::to_string(i + 1) + " has the wrong sign";
        yb += yi * p.b[U(i)];
        scale += std::fabs(yi * p.b[U(i)]);
    }
    for (int j = 0; j < p.n(); ++j) {
        double s = 0, mag = 0;
        for (int i = 0; i < p.m(); ++i) {
            s += y[U(i)] * p.A[U(i)][U(j)];
            mag += std::fabs(y[U(i)] * p.A[U(i)][U(j)]);
        }
        if (s < -kRelTol * mag) return "combined column " + std::to_string(j + 1) + " is negative";
    }
    if (!(yb < -kRelTol * scale)) return "combined right-hand side is not negative";
    return {};
}

// A direction d >= 0 (0 on binaries) that every row allows and along which the
// objective improves.
inline std::string RayFailure(const Problem& p, const std::vector<double>& d, const std::vector<int>& kinds = {}) {
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    for (int j = 0; j < p.n(); ++j) {
        if (d[U(j)] < 0) return "ray has a negative component";
        if (!kinds.empty() && kinds[U(j)] == Binary && d[U(j)] != 0) return "ray moves a binary";
    }
    for (int i = 0; i < p.m(); ++i) {
        double s = 0, mag = 0;
        for (int j = 0; j < p.n(); ++j) {
            s += p.A[U(i)][U(j)] * d[U(j)];
            mag += std::fabs(p.A[U(i)][U(j)] * d[U(j)]);
        }
        const int rel = p.rel[U(i)];
        const double t = kRelTol * mag;
        if ((rel == LE && s > t) || (rel == GE && s < -t) || (rel == EQ && std::fabs(s) > t))
            return "ray leaves row " + std::to_string(i + 1);
    }
    double cd = 0, mag = 0;
    for (int j = 0; j < p.n(); ++j) {
        cd += sign * p.c[U(j)] * d[U(j)];
        mag += std::fabs(p.c[U(j)] * d[U(j)]);
    }
    if (!(cd > kRelTol * mag) || cd == 0) return "objective does not improve along the ray";
    return {};
}

// --- GLPK --------------------------------------------------------------------

struct GlpDeleter {
    void operator()(glp_prob* P) const { glp_delete_prob(P); }
};
using Glp = std::unique_ptr<glp_prob, GlpDeleter>;

inline void Quiet() {
    static const bool once = [] {
        glp_term_out(GLP_OFF);
        return true;
    }();
    (void)once;
}

inline Glp Build(const Problem& p, const std::vector<int>& kinds) {
    Quiet();
    Glp P(glp_create_prob());
    glp_set_obj_dir(P.get(), p.opt == 1 ? GLP_MIN : GLP_MAX);
    glp_add_rows(P.get(), p.m());
    glp_add_cols(P.get(), p.n());
    for (int i = 1; i <= p.m(); ++i) {
        const double b = p.b[U(i - 1)];
        const int rel = p.rel[U(i - 1)];
        glp_set_row_bnds(P.get(), i, rel == LE ? GLP_UP : rel == GE ? GLP_LO : GLP_FX, b, b);
    }
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int j = 1; j <= p.n(); ++j) {
        const int kind = kinds.empty() ? Continuous : kinds[U(j - 1)];
        glp_set_obj_coef(P.get(), j, p.c[U(j - 1)]);
        if (kind == Binary)
            glp_set_col_bnds(P.get(), j, GLP_DB, 0, 1);
        else
            glp_set_col_bnds(P.get(), j, GLP_LO, 0, 0);
        if (kind != Continuous) glp_set_col_kind(P.get(), j, GLP_IV);
        for (int i = 1; i <= p.m(); ++i) {
            const double a = p.A[U(i - 1)][U(j - 1)];
            if (a == 0) continue;
            ia.push_back(i);
            ja.push_back(j);
            ar.push_back(a);
        }
    }
    glp_load_matrix(P.get(), static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    return P;
}

// Status of an exact solve: GLPK's scaled simplex finds a basis, the rational
// simplex finishes from it.
inline int SolveExactly(glp_prob* P) {
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_OFF;
    glp_scale_prob(P, GLP_SF_AUTO);
    glp_adv_basis(P, 0);
    glp_simplex(P, &parm);
    glp_unscale_prob(P);
    if (glp_exact(P, &parm) != 0) return GLP_UNDEF;
    return glp_get_status(P);
}

// GLPK's branch and cut from the LP relaxation just solved, with a tight
// integrality tolerance (so a binary at 10^-6 does not count as 0).
inline int SearchIntegers(glp_prob* P) {
    glp_iocp iocp;
    glp_init_iocp(&iocp);
    iocp.msg_lev = GLP_MSG_OFF;
    iocp.tol_int = 1e-9;
    iocp.tol_obj = 1e-9;
    iocp.tm_lim = 20000;
    return glp_intopt(P, &iocp);
}

// --- GLPK timed, beside the engine in one process ------------------------------

enum class GlpkMethod {
    Simplex,           // glp_simplex
    Exact,             // glp_exact from the standard basis
    SimplexThenExact,  // glp_exact from glp_simplex's basis, the usual road to an exact answer
    Intopt,            // glp_intopt with its presolver, from scratch
};

struct GlpkTimed {
    bool finished = false;   // a verdict within the time limit
    int status = GLP_UNDEF;  // GLP_OPT, GLP_NOFEAS or GLP_UNBND (Intopt: GLP_UNBND for an unbounded relaxation)
    double objective = 0;    // own sense, GLP_OPT only
    double seconds = 0;      // the problem built and solved
};

// One run of GLPK as a user runs it (default tolerances), limited to
// timeLimit seconds (0: none). scale: glp_scale_prob before the floating simplex.
inline GlpkTimed TimedSolve(const Problem& p, const std::vector<int>& kinds, GlpkMethod method, double timeLimit = 0,
                            bool scale = false) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    auto msLeft = [&] {
        return timeLimit <= 0 ? INT_MAX : std::max(1, static_cast<int>(1000 * (timeLimit - elapsed())));
    };
    GlpkTimed t;
    Glp P = Build(p, method == GlpkMethod::Intopt ? kinds : std::vector<int>{});
    int ret = 0;
    if (method == GlpkMethod::Intopt) {
        glp_iocp iocp;
        glp_init_iocp(&iocp);
        iocp.msg_lev = GLP_MSG_OFF;
        iocp.presolve = GLP_ON;
        iocp.tm_lim = msLeft();
        ret = glp_intopt(P.get(), &iocp);
        if (ret == 0) t.status = glp_mip_status(P.get());
        if (ret == GLP_ENOPFS) t.status = GLP_NOFEAS;
        if (ret == GLP_ENODFS) t.status = GLP_UNBND;
        if (t.status == GLP_OPT) t.objective = glp_mip_obj_val(P.get());
    } else {
        glp_smcp parm;
        glp_init_smcp(&parm);
        parm.msg_lev = GLP_MSG_OFF;
        if (method != GlpkMethod::Exact) {
            if (scale) glp_scale_prob(P.get(), GLP_SF_AUTO);
            parm.tm_lim = msLeft();
            ret = glp_simplex(P.get(), &parm);
            if (scale) glp_unscale_prob(P.get());
        }
        if (method != GlpkMethod::Simplex && ret == 0) {
            parm.tm_lim = msLeft();
            ret = glp_exact(P.get(), &parm);
        }
        if (ret == 0) t.status = glp_get_status(P.get());
        if (t.status == GLP_OPT) t.objective = glp_get_obj_val(P.get());
    }
    t.finished = t.status == GLP_OPT || t.status == GLP_NOFEAS || t.status == GLP_UNBND;
    if (!t.finished) t.status = GLP_UNDEF;
    t.seconds = elapsed();
    return t;
}

// Farkas multipliers of an infeasible LP, from min y b subject to y A >= 0,
// y b >= -1, y of the sign of its row.
inline std::vector<double> FarkasRay(const Problem& p) {
    Quiet();
    Glp P(glp_create_prob());
    glp_set_obj_dir(P.get(), GLP_MIN);
    glp_add_cols(P.get(), p.m());
    glp_add_rows(P.get(), p.n() + 1);
    for (int i = 1; i <= p.m(); ++i) {
        const int rel = p.rel[U(i - 1)];
        glp_set_col_bnds(P.get(), i, rel == LE ? GLP_LO : rel == GE ? GLP_UP : GLP_FR, 0, 0);
        glp_set_obj_coef(P.get(), i, p.b[U(i - 1)]);
    }
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int j = 1; j <= p.n(); ++j) {
        glp_set_row_bnds(P.get(), j, GLP_LO, 0, 0);
        for (int i = 1; i <= p.m(); ++i)
            if (p.A[U(i - 1)][U(j - 1)] != 0) {
                ia.push_back(j);
                ja.push_back(i);
                ar.push_back(p.A[U(i - 1)][U(j - 1)]);
            }
    }
    glp_set_row_bnds(P.get(), p.n() + 1, GLP_LO, -1, 0);
    for (int i = 1; i <= p.m(); ++i)
        if (p.b[U(i - 1)] != 0) {
            ia.push_back(p.n() + 1);
            ja.push_back(i);
            ar.push_back(p.b[U(i - 1)]);
        }
    glp_load_matrix(P.get(), static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    if (SolveExactly(P.get()) != GLP_OPT || !(glp_get_obj_val(P.get()) < 0)) return {};
    std::vector<double> y;
    for (int i = 1; i <= p.m(); ++i) y.push_back(glp_get_col_prim(P.get(), i));
    return y;
}

// A ray of an unbounded program, from max c d subject to the rows' directions,
// c d <= 1, d >= 0 (binaries fixed at 0).
inline std::vector<double> UnboundedRay(const Problem& p, const std::vector<int>& kinds) {
    Problem q = p;
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    for (double& b : q.b) b = 0;
    std::vector<double> cd(U(p.n()));
    for (int j = 0; j < p.n(); ++j) cd[U(j)] = sign * p.c[U(j)];
    q.row(cd, LE, 1);
    q.opt = p.opt;
    Glp P = Build(q, {});
    for (int j = 1; j <= p.n(); ++j)
        if (!kinds.empty() && kinds[U(j - 1)] == Binary) glp_set_col_bnds(P.get(), j, GLP_FX, 0, 0);
    if (SolveExactly(P.get()) != GLP_OPT || !(sign * glp_get_obj_val(P.get()) > 0)) return {};
    std::vector<double> d;
    for (int j = 1; j <= p.n(); ++j) d.push_back(glp_get_col_prim(P.get(), j));
    return d;
}

// Some point that satisfies every row (and the integer kinds), empty when GLPK
// finds none.
inline std::vector<double> FeasiblePoint(const Problem& p, const std::vector<int>& kinds) {
    Problem q = p;
    for (double& c : q.c) c = 0;
    Glp P = Build(q, kinds);
    const int s = SolveExactly(P.get());
    if (s != GLP_OPT) return {};
    bool integer = false;
    for (int k : kinds) integer = integer || k != Continuous;
    std::vector<double> x;
    if (!integer) {
        for (int j = 1; j <= p.n(); ++j) x.push_back(glp_get_col_prim(P.get(), j));
        return x;
    }
    if (SearchIntegers(P.get()) != 0 || glp_mip_status(P.get()) != GLP_OPT) return {};
    for (int j = 1; j <= p.n(); ++j) x.push_back(glp_mip_col_val(P.get(), j));
    return x;
}

// The reference answer, each verdict with its certificate checked by the test's
// own functions above. Integer programs: SearchIntegers, then the continuous
// part solved exactly with the integer columns fixed at the values found.
inline Reference Solve(const Problem& p, const std::vector<int>& kinds = {}) {
    Reference r;
    bool integer = false;
    for (int k : kinds) integer = integer || k != Continuous;
    Glp P = Build(p, kinds);
    const int s = SolveExactly(P.get());
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    if (s == GLP_NOFEAS) {
        if (integer) {
            r.verdict = Verdict::Infeasible;
            return r;
        }
        r.farkas = FarkasRay(p);
        if (r.farkas.empty() || !FarkasFailure(p, r.farkas).empty()) {
            r.note = "no Farkas certificate: " + (r.farkas.empty() ? "none found" : FarkasFailure(p, r.farkas));
            return r;
        }
        r.verdict = Verdict::Infeasible;
        return r;
    }
    if (s == GLP_UNBND) {
        r.ray = UnboundedRay(p, kinds);
        r.x = FeasiblePoint(p, kinds);
        if (r.ray.empty() || r.x.empty()) {
            r.note = r.ray.empty() ? "no ray found" : "no feasible point found";
            return r;
        }
        if (std::string f = RayFailure(p, r.ray, kinds) + RowViolation(p, r.x, kinds); !f.empty()) {
            r.note = "unbounded certificate fails: " + f;
            return r;
        }
        r.verdict = Verdict::Unbounded;
        return r;
    }
    if (s != GLP_OPT) {
        r.note = "GLPK status " + std::to_string(s);
        return r;
    }
    if (!integer) {
        for (int j = 1; j <= p.n(); ++j) r.x.push_back(glp_get_col_prim(P.get(), j));
        for (int i = 1; i <= p.m(); ++i) r.y.push_back(sign * glp_get_row_dual(P.get(), i));
        if (std::string f = OptimalityFailure(p, r.x, r.y); !f.empty()) {
            r.note = "GLPK's optimum fails its certificate: " + f;
            return r;
        }
        r.objective = glp_get_obj_val(P.get());
        r.verdict = Verdict::Optimal;
        return r;
    }
    if (SearchIntegers(P.get()) != 0) {
        r.note = "GLPK's search did not finish";
        return r;
    }
    if (glp_mip_status(P.get()) == GLP_NOFEAS) {
        r.verdict = Verdict::Infeasible;
        return r;
    }
    if (glp_mip_status(P.get()) != GLP_OPT) {
        r.note = "GLPK's search status " + std::to_string(glp_mip_status(P.get()));
        return r;
    }
    Glp F = Build(p, {});
    for (int j = 1; j <= p.n(); ++j)
        if (kinds[U(j - 1)] != Continuous) {
            const double v = std::round(glp_mip_col_val(P.get(), j));
            glp_set_col_bnds(F.get(), j, GLP_FX, v, v);
        }
    if (SolveExactly(F.get()) != GLP_OPT) {
        r.note = "the continuous part at GLPK's integer point is not optimal";
        return r;
    }
    for (int j = 1; j <= p.n(); ++j) r.x.push_back(glp_get_col_prim(F.get(), j));
    if (std::string f = RowViolation(p, r.x, kinds); !f.empty()) {
        r.note = "GLPK's integer optimum fails: " + f;
        return r;
    }
    r.objective = glp_get_obj_val(F.get());
    r.verdict = Verdict::Optimal;
    return r;
}

// --- Sensitivity ranges --------------------------------------------------------

// A range in the problem's own sense, as the solution window shows it.
struct RefRange {
    bool noLower = false, noUpper = false;
    double lower = 0, upper = 0;
};

struct RefRanges {
    std::vector<RefRange> objective, rhs;  // by variable, by constraint
};

// GLPK's ranging at the optimal basis of a linear program that has one: the
// objective coefficient range of every variable, and the range of each
// right-hand side over which the basis stays feasible (a row that is not
// binding runs from its activity on).
inline RefRanges Ranges(const Problem& p) {
    Glp P = Build(p, {});
    RefRanges g;
    if (SolveExactly(P.get()) != GLP_OPT) return g;
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(P.get(), &parm);  // from the optimal basis: no step, a fresh factorization
    if (glp_get_status(P.get()) != GLP_OPT || !glp_bf_exists(P.get())) return g;
    auto side = [](double v, bool& none, double& out) {
        none = v == -DBL_MAX || v == DBL_MAX;
        out = none ? 0 : v;
    };
    for (int j = 1; j <= p.n(); ++j) {
        RefRange r;
        if (glp_get_col_stat(P.get(), j) == GLP_BS) {
            double c1, c2, v1, v2;
            int k1, k2;
            glp_analyze_coef(P.get(), p.m() + j, &c1, &k1, &v1, &c2, &k2, &v2);
            side(c1, r.noLower, r.lower);
            side(c2, r.noUpper, r.upper);
        } else {  // it enters once its cost passes its cost less its reduced cost
            const double limit = p.c[U(j - 1)] - glp_get_col_dual(P.get(), j);
            r.noLower = p.opt == 0;
            r.noUpper = p.opt == 1;
            r.lower = r.noLower ? 0 : limit;
            r.upper = r.noUpper ? 0 : limit;
        }
        g.objective.push_back(r);
    }
    for (int i = 1; i <= p.m(); ++i) {
        RefRange r;
        if (glp_get_row_stat(P.get(), i) == GLP_BS) {
            const double activity = glp_get_row_prim(P.get(), i);
            r.noLower = p.rel[U(i - 1)] != LE;
            r.noUpper = p.rel[U(i - 1)] != GE;
            r.lower = r.noLower ? 0 : activity;
            r.upper = r.noUpper ? 0 : activity;
        } else {
            double v1, v2;
            int k1, k2;
            glp_analyze_bound(P.get(), i, &v1, &k1, &v2, &k2);
            side(v1, r.noLower, r.lower);
            side(v2, r.noUpper, r.upper);
        }
        g.rhs.push_back(r);
    }
    return g;
}

}  // namespace lpref
