/*
 * Checks in exact rational arithmetic that an outcome's verdict is backed by its own evidence on
 * its problem and box. PointFailure tests a point against bounds and rows; OptimalFailure adds the
 * objective, dual prices, logicals and reduced costs; InfeasibleFailure tests Farkas multipliers;
 * UnboundedFailure tests a point and a ray. Vectors leave slot 0 unused, and relation codes 2, 3
 * and 4 are read as "<=", "=" and ">=".
 */
#pragma once
// The test's own proofs of an exact outcome, in rational arithmetic, on the
// outcome's problem and box: an optimum by feasibility and complementary
// slackness, an infeasible verdict by its Farkas multipliers, an unbounded one
// by a feasible point and a ray. Each returns "" when the proof holds, else
// what fails.
#include <string>

#include "lp/core/ExactLP.h"

namespace exactcert {

using qv::Exact::Q;

inline std::string Str(const Q& q) { return q.get_str(); }

// Row i's activity a_i x (x indexed 1..n or more).
inline Q Activity(const qv::Exact::Problem& p, const std::vector<Q>& x, int i) {
    Q s = 0;
    for (int j = 1; j <= p.n; ++j)
        if (sgn(p.A(i, j)) != 0) s += p.A(i, j) * x[static_cast<std::size_t>(j)];
    return s;
}

inline std::string PointFailure(const qv::Exact::Outcome& o, const std::vector<Q>& x) {
    const qv::Exact::Problem& p = o.problem();
    // The size check must come first, since the loops index x[1..n] unchecked.
    if (x.size() < static_cast<std::size_t>(p.n) + 1) return "no point";
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // The lower bound is compared unconditionally, so it is taken as finite; the upper bound
        // is compared only where upperFinite is set.
        if (x[u] < o.box().lower[u]) return "x" + std::to_string(j) + " below its bound";
        if (o.box().upperFinite[u] && x[u] > o.box().upper[u]) return "x" + std::to_string(j) + " above its bound";
    }
    for (int i = 1; i <= p.m; ++i) {
        const Q ax = Activity(p, x, i);
        const Q& b = p.b[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        // A relation code other than 2, 3 or 4 is never checked here.
        if ((rel == 2 && ax > b) || (rel == 4 && ax < b) || (rel == 3 && ax != b))
            return "row " + std::to_string(i) + " broken: " + Str(ax) + " against " + Str(b);
    }
    return "";
}

inline std::string OptimalFailure(const qv::Exact::Outcome& o) {
    const qv::Exact::Problem& p = o.problem();
    const qv::Exact::Result& r = o.result();
    if (r.verdict != qv::Exact::Verdict::Optimal) return "not optimal";
    if (std::string f = PointFailure(o, r.x); !f.empty()) return f;
    Q cx = 0;
    for (int j = 1; j <= p.n; ++j) cx += p.c[static_cast<std::size_t>(j)] * r.x[static_cast<std::size_t>(j)];
    // Equality is exact, with no tolerance: an objective of 333/1000 against a c x of 1/3 fails.
    if (cx != r.objective) return "objective " + Str(r.objective) + " but c x = " + Str(cx);
    for (int i = 1; i <= p.m; ++i) {
        const Q& y = r.y[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        // A "<=" row's price must be non-negative and a ">=" row's non-positive; an equality row's
        // price may take either sign.
        if ((rel == 2 && y < 0) || (rel == 4 && y > 0)) return "dual price of row " + std::to_string(i) + " has the wrong sign";
        // Complementary slackness: a nonzero price requires a tight row.
        if (sgn(y) != 0 && Activity(p, r.x, i) != p.b[static_cast<std::size_t>(i)])
            return "row " + std::to_string(i) + " is priced but not tight";
        // r.x must hold the m logicals after the n columns (n + m + 1 entries), and r.y and r.d
        // must have m + 1 and n + 1 entries.
        if (r.x[static_cast<std::size_t>(p.n + i)] != p.b[static_cast<std::size_t>(i)] - Activity(p, r.x, i))
            return "logical of row " + std::to_string(i) + " is not b - a x";
    }
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        Q d = p.c[u];
        // For example, c_j = 3 with a single row where y = 2 and a = 1 gives d = 1, so x_j must
        // sit at a finite upper bound.
        for (int i = 1; i <= p.m; ++i) d -= r.y[static_cast<std::size_t>(i)] * p.A(i, j);
        if (d != r.d[u]) return "reduced cost of x" + std::to_string(j) + " is not c - y a";
        // Rising would pay: x must be at its upper bound; falling: at its lower.
        if (sgn(d) > 0 && !(o.box().upperFinite[u] && r.x[u] == o.box().upper[u]))
            return "x" + std::to_string(j) + " could rise and pay";
        if (sgn(d) < 0 && r.x[u] != o.box().lower[u]) return "x" + std::to_string(j) + " could fall and pay";
    }
    return "";
}

inline std::string InfeasibleFailure(const qv::Exact::Outcome& o) {
    const qv::Exact::Problem& p = o.problem();
    const qv::Exact::Result& r = o.result();
    if (r.verdict != qv::Exact::Verdict::Infeasible) return "not infeasible";
    const std::vector<Q>& l = r.farkas;
    if (l.size() < static_cast<std::size_t>(p.m) + 1) return "no multipliers";
    // The least lambda (A x + s) over the box and the logicals' bounds.
    Q least = 0, lb = 0;
    for (int i = 1; i <= p.m; ++i) {
        const Q& li = l[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        // With the wrong sign, lambda_i s_i would have no least value over the logical's
        // half-line.
        if ((rel == 2 && li < 0) || (rel == 4 && li > 0)) return "row " + std::to_string(i) + ": no least value";
        lb += li * p.b[static_cast<std::size_t>(i)];
    }
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        Q g = 0;
        for (int i = 1; i <= p.m; ++i) g += l[static_cast<std::size_t>(i)] * p.A(i, j);
        // A positive g takes the least at the lower bound, and a negative g needs a finite upper
        // bound; g = 0 adds nothing.
        if (sgn(g) > 0) {
            least += g * o.box().lower[u];
        } else if (sgn(g) < 0) {
            if (!o.box().upperFinite[u]) return "x" + std::to_string(j) + ": no least value";
            least += g * o.box().upper[u];
        }
    }
    // Since A x + s = b, lambda (A x + s) always equals lb, so a strict excess proves no point
    // exists. For example, the single row x1 <= -1 with x1 >= 0 and lambda = 1 gives least = 0 >
    // lb = -1.
    if (!(least > lb)) return "the combination " + Str(least) + " meets its right-hand side " + Str(lb);
    return "";
}

inline std::string UnboundedFailure(const qv::Exact::Outcome& o) {
    const qv::Exact::Problem& p = o.problem();
    const qv::Exact::Result& r = o.result();
    if (r.verdict != qv::Exact::Verdict::Unbounded) return "not unbounded";
    if (std::string f = PointFailure(o, r.x); !f.empty()) return "point: " + f;
    const std::vector<Q>& d = r.ray;
    // The ray needs n + m + 1 entries, although only its first n are read.
    if (d.size() < static_cast<std::size_t>(p.n + p.m) + 1) return "no ray";
    Q cd = 0;
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // A ray component may be positive only where no finite upper bound exists, and is never
        // negative, so x + t d stays in the box for every t >= 0.
        if (sgn(d[u]) < 0 || (sgn(d[u]) > 0 && o.box().upperFinite[u])) return "the ray leaves x" + std::to_string(j) + "'s box";
        cd += p.c[u] * d[u];
    }
    for (int i = 1; i <= p.m; ++i) {
        Q ad = 0;
        for (int j = 1; j <= p.n; ++j) ad += p.A(i, j) * d[static_cast<std::size_t>(j)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        // These signs keep each row satisfied as t grows.
        if ((rel == 2 && ad > 0) || (rel == 4 && ad < 0) || (rel == 3 && ad != 0))
            return "the ray breaks row " + std::to_string(i);
    }
    // A positive c d means c (x + t d) grows without limit.
    if (!(cd > 0)) return "the objective does not rise along the ray";
    return "";
}

}  // namespace exactcert
