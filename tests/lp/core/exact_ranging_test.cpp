// Sensitivity ranges judged exactly. For the basis whose answer is shown, every
// range is worked out here in rational arithmetic and each side proved by exact
// re-solves: at a finite limit the basis still holds, just beyond it the basis
// no longer does, and inside it GLPK's rational simplex (glp_exact) finds the
// objective the dual price (or the variable's value) predicts; a side without a
// limit holds far beyond. The window's ranging lines must be those limits
// rounded once. Where GLPK's optimal basis is the shown one, GLPK's own ranging
// (floating point with thresholds: on the issue's tiny term it has no limit
// where the limit is 6400000) is compared too, and every limit of GLPK's that
// differs must be refuted by exact re-solves between the two claims. Seeded
// programs with coefficients from 0.001 to 2000, 10^5 beside 1, and big-M
// rows; and the issue's example of a tiny term.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exact_judge.h"

using namespace exactjudge;

namespace {

// Feasible and bounded by construction: b from a point x0 >= 0, c from dual
// prices of the right signs less a nonnegative part, all on three decimals.
// coef draws a constraint coefficient.
template <class Coef>
Problem OptimalByConstruction(std::uint32_t seed, int m, int n, Coef coef) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    auto r3 = [](double v) { return std::round(v * 1000) / 1000; };
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    std::vector<double> x0(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(m));
    for (auto& v : x0) v = unit(g) < 0.4 ? 0.0 : r3(unit(g) * 20);
    std::vector<Q> aty(static_cast<std::size_t>(n), Q(0));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a(static_cast<std::size_t>(n));
        Q ax = 0;
        for (int j = 0; j < n; ++j) {
            a[static_cast<std::size_t>(j)] = unit(g) < 0.2 ? 0.0 : coef(g);
            ax += Decimal(a[static_cast<std::size_t>(j)]) * Decimal(x0[static_cast<std::size_t>(j)]);
        }
        const int rel = i % 4 == 3 ? EQ : g() % 3 == 0 ? enginetest::GE : enginetest::LE;
        const double slack = unit(g) < 0.3 ? 0.0 : r3(unit(g) * 30);
        const double rhs = ax.get_d() + (rel == enginetest::LE ? slack : rel == enginetest::GE ? -slack : 0);
        p.row(a, rel, r3(rhs));
        const double yi = unit(g) < 0.3 ? 0.0 : r3(unit(g) * 3);
        y[static_cast<std::size_t>(i)] = rel == enginetest::LE ? yi : rel == enginetest::GE ? -yi : (g() % 2 ? yi : -yi);
        for (int j = 0; j < n; ++j) aty[static_cast<std::size_t>(j)] += Decimal(a[static_cast<std::size_t>(j)]) * Decimal(y[static_cast<std::size_t>(i)]);
    }
    for (int j = 0; j < n; ++j) {
        // c (maximization form) at most A^T y: rounded down to three decimals.
        Q cmax = aty[static_cast<std::size_t>(j)] - (unit(g) < 0.5 ? Q(0) : Decimal(r3(unit(g) * 4)));
        mpz_class f = Floor(cmax * 1000);
        const double c = f.get_d() / 1000;
        p.c.push_back(p.opt == 1 ? -c : c);
    }
    return p;
}

double Spread(std::mt19937& g) {  // 0.001 to 2000, a few negative
    std::uniform_real_distribution<double> e(-3, 3.301), unit(0, 1);
    const double v = std::max(0.001, std::round(std::pow(10.0, e(g)) * 1000) / 1000);
    return unit(g) < 0.15 ? -v : v;
}

double TenToTheFiveBesideOne(std::mt19937& g) {
    std::uniform_int_distribution<int> small(-3, 9);
    const int v = small(g);
    return g() % 6 == 0 ? v * 100000.0 : v;
}

std::vector<Case> RangeCases() {
    std::vector<Case> out;
    out.push_back(MakeCase("IssueTinyTerm",
                           enginetest::Make(1, {1, 4, 4},
                                            {{{5, 1, 4}, enginetest::LE, 64},
                                             {{0, 100000, 0.001}, EQ, 700000.00225},
                                             {{0, 0, 0}, enginetest::LE, 8}})));
    std::uint32_t seed = 7000;
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 3}, {3, 4}, {4, 6}, {6, 8}, {8, 12}, {12, 20}, {16, 30}})
        for (int k = 0; k < (m > 12 ? 1 : 3); ++k, ++seed) {
            out.push_back(MakeCase("Spread_s" + std::to_string(seed) + "_" + std::to_string(m) + "x" + std::to_string(n),
                                   OptimalByConstruction(seed, m, n, Spread)));
            out.push_back(MakeCase("TenToTheFive_s" + std::to_string(seed) + "_" + std::to_string(m) + "x" + std::to_string(n),
                                   OptimalByConstruction(seed, m, n, TenToTheFiveBesideOne)));
        }
    for (double M : {1e3, 5e4, 1e6, 1e7, 1e10, 1e15}) {
        char name[32];
        std::snprintf(name, sizeof name, "SwitchedCapacity_M%.0e", M);
        std::string s(name);
        for (char& ch : s)
            if (ch == '+' || ch == '.') ch = '_';
        out.push_back(MakeCase(s, enginetest::SwitchedCapacity(M)));
    }
    return out;
}

std::string Side(bool none, const Q& v) { return none ? "no limit" : Str(v); }

// The shown limit field: "No Lower Limit" / "No Upper Limit" or a number.
struct ShownRange {
    std::string lower, current, upper;
    bool ok = false;
};
ShownRange ParseRange(const std::string& line) {
    std::vector<std::string> t = Tokens(line);
    ShownRange r;
    std::vector<std::string> fields;
    for (std::size_t k = 1; k < t.size(); ++k) {
        if (t[k] == "No" && k + 2 < t.size()) {
            fields.push_back("No " + t[k + 1] + " Limit");
            k += 2;
        } else
            fields.push_back(t[k]);
    }
    if (fields.size() != 3) return r;
    r.lower = fields[0], r.current = fields[1], r.upper = fields[2];
    r.ok = true;
    return r;
}

struct Ranging {
    std::vector<std::string> failures;
    void fail(const std::string& s) { failures.push_back(s); }
};

// One side of one range proved by re-solves. at(v) makes the problem with the
// coefficient at v; holds(v) says whether the shown basis is optimal there;
// predicted(v) is the objective the basis gives there.
template <class At, class Predicted>
void ProveSide(Ranging& R, const std::string& what, const LP& L, const Basis& B, const Q& current, bool none,
               const Q& limit, int dir, At at, Predicted predicted) {
    auto holds = [&](const Q& v) {
        LPAnswer a;
        return Certify(at(v), B, a).empty();
    };
    auto solvedTo = [&](const Q& v, Q& obj) {
        const LPAnswer a = SolveExact(at(v));
        obj = a.objective;
        return a.verdict == Verdict::Optimal;
    };
    (void)L;
    if (none) {
        const Q far = current + Q(dir) * (abs(current) + 1) * 1000000;
        if (!holds(far)) R.fail(what + ": no limit shown, but the basis fails at " + Str(far));
        Q obj;
        if (!solvedTo(far, obj) || obj != predicted(far))
            R.fail(what + ": no limit shown, but at " + Str(far) + " the optimum is not the one the basis gives");
        return;
    }
    if (!holds(limit)) R.fail(what + ": the basis fails at the limit " + Str(limit) + " itself");
    const Q eps = (abs(limit) + 1) / 1000000000;
    const Q beyond = limit + Q(dir) * eps;
    if (holds(beyond)) R.fail(what + ": the basis still holds beyond the limit " + Str(limit) + ", at " + Str(beyond));
    const Q inside = limit == current ? limit : (limit + current) / 2 + (limit - current) / 4;
    Q obj;
    if (!solvedTo(inside, obj) || obj != predicted(inside))
        R.fail(what + ": inside the range at " + Str(inside) + " the exact optimum " + Str(obj) +
               " is not the one the basis gives, " + Str(predicted(inside)));
}

// GLPK's ranging at GLPK's own optimal basis, unscaled; empty when its basis
// differs from B.
struct GlpkRanges {
    std::vector<ExactRange> objective, rhs;  // in doubles turned to rationals
    bool same = false;
};

GlpkRanges Glpk(const LP& L, const Basis& B) {
    GlpkRanges G;
    bool exact = false;
    Glp P = Build(L, false, exact);
    if (!exact || !Moderate(L) || SolveWithGlpk(P.get()) != GLP_OPT) return G;
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(P.get(), &parm);  // a fresh factorization at the optimal basis
    if (glp_get_status(P.get()) != GLP_OPT || !glp_bf_exists(P.get())) return G;
    Basis gb = BasisOf(P.get(), L);
    std::vector<int> a = gb.basic, b = B.basic;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return G;
    G.same = true;
    // The scale of each row and of the objective, as Build chose them.
    std::vector<const Q*> cs;
    for (const Q& q : L.c) cs.push_back(&q);
    const Q s0 = Q(Pow10(DecimalsOf(cs)));
    auto side = [](double v, bool& none, Q& out, const Q& scale) {
        none = v == -DBL_MAX || v == DBL_MAX;
        if (!none) out = Q(v) / scale;
    };
    for (int j = 0; j < L.n; ++j) {
        ExactRange r;
        r.current = L.c[U(j)];
        if (glp_get_col_stat(P.get(), j + 1) == GLP_BS) {
            double c1, c2, v1, v2;
            int k1, k2;
            glp_analyze_coef(P.get(), L.m + j + 1, &c1, &k1, &v1, &c2, &k2, &v2);
            side(c1, r.noLower, r.lower, s0);
            side(c2, r.noUpper, r.upper, s0);
        } else {
            const Q limit = L.c[U(j)] - Q(glp_get_col_dual(P.get(), j + 1)) / s0;
            r.noLower = L.opt == 0;
            r.noUpper = L.opt == 1;
            r.lower = r.upper = limit;
        }
        G.objective.push_back(r);
    }
    for (int i = 0; i < L.m; ++i) {
        std::vector<const Q*> vs{&L.b[U(i)]};
        for (const Q& q : L.A[U(i)]) vs.push_back(&q);
        const Q si = Q(Pow10(DecimalsOf(vs)));
        ExactRange r;
        r.current = L.b[U(i)];
        if (glp_get_row_stat(P.get(), i + 1) == GLP_BS) {
            const Q activity = Q(glp_get_row_prim(P.get(), i + 1)) / si;
            r.noLower = L.rel[U(i)] != enginetest::LE;
            r.noUpper = L.rel[U(i)] != enginetest::GE;
            r.lower = r.upper = activity;
        } else {
            double v1, v2;
            int k1, k2;
            glp_analyze_bound(P.get(), i + 1, &v1, &k1, &v2, &k2);
            side(v1, r.noLower, r.lower, si);
            side(v2, r.noUpper, r.upper, si);
        }
        G.rhs.push_back(r);
    }
    return G;
}

// Within GLPK's floating error: 10^-9 of the larger magnitude (GLPK's limits are doubles).
bool Near(const Q& a, const Q& b) { return abs(a - b) <= (abs(a) + abs(b) + 1) / 1000000000; }

// One side (dir -1 lower, +1 upper) where GLPK's limit g differs from the
// exact one e: a probe between the two claims, re-solved exactly, must side
// with e. GLPK's limit short of e: the basis holds at the probe and the exact
// optimum there is the one it predicts; past e (or none): the basis fails at
// the probe. Returns whether the two differed.
template <class At, class Predicted>
bool RefuteGlpkSide(Ranging& R, const std::string& what, const Basis& B, const ExactRange& e, const ExactRange& g, int dir,
                    At at, Predicted predicted) {
    const bool eNone = dir < 0 ? e.noLower : e.noUpper, gNone = dir < 0 ? g.noLower : g.noUpper;
    const Q& eLimit = dir < 0 ? e.lower : e.upper;
    const Q& gLimit = dir < 0 ? g.lower : g.upper;
    if (eNone == gNone && (eNone || Near(eLimit, gLimit))) return false;
    Q probe;
    bool shouldHold = false;
    if (gNone) {
        probe = eLimit + Q(dir) * (abs(eLimit) + 1) / 1000000000;
    } else if (eNone) {
        probe = gLimit + Q(dir) * (abs(gLimit) + 1);
        shouldHold = true;
    } else {
        probe = (eLimit + gLimit) / 2;
        shouldHold = Q(dir) * (gLimit - eLimit) < 0;
    }
    LPAnswer certified;
    bool refuted = Certify(at(probe), B, certified).empty() == shouldHold;
    if (refuted && shouldHold) {
        const LPAnswer solved = SolveExact(at(probe));
        refuted = solved.verdict == Verdict::Optimal && solved.objective == predicted(probe);
    }
    if (!refuted)
        R.fail(what + (dir < 0 ? " lower" : " upper") + ": GLPK's ranging gives " + Side(gNone, gLimit) + ", exact " +
               Side(eNone, eLimit) + ", and the exact re-solve at " + Str(probe) + " does not side with the exact limit");
    return true;
}

class ExactRanges : public ::testing::TestWithParam<Case> {};

TEST_P(ExactRanges, EveryLimitHoldsByExactResolves) {
    const Case& c = GetParam();
    const LP L = FromProblem(c.p);
    const LPAnswer ref = SolveExact(L);
    ASSERT_EQ(ref.verdict, Verdict::Optimal) << c.name << " is not a ranging case: " << ref.note;
    qv::LPBlock lp;
    lp.intReportDecimals = 3;
    const qv::EngineResult r = enginetest::SolveLP(lp, c.p, 0, JudgeLimits());
    ASSERT_TRUE(r.optimal()) << c.name << ": " << StatusText(r) << "; " << Describe(c.p, {});
    const Basis B = r.exact ? OutcomeBasis(*r.exact, L) : EngineBasis(lp, L);
    Ranging R;
    int glpkDiffers = 0;  // GLPK's limits refuted (or not, a failure) by exact re-solves
    if (!r.exact) R.fail("no exact outcome kept with the answer (the engine's own basis is ranged)");
    LPAnswer mine;
    if (std::string f = Certify(L, B, mine); !f.empty()) {
        ADD_FAILURE() << c.name << ": the shown basis is not optimal: " << f << "\n" << Describe(c.p, {});
        return;
    }
    EXPECT_EQ(mine.objective, ref.objective) << c.name;
    qv::LPBlock shown = lp;
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(shown, 0);
    std::vector<std::string> objLines = TableAfter(lines, QVLP::kRangesRule, L.n);
    std::vector<std::string> rhsLines;
    {
        int seen = 0;
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k] == QVLP::kRangesRule && ++seen == 2)
                for (std::size_t t = k + 1; t < lines.size() && rhsLines.size() < U(L.m); ++t) rhsLines.push_back(lines[t]);
    }
    const GlpkRanges G = Glpk(L, B);
    const Q sign = L.opt == 1 ? Q(-1) : Q(1);
    auto compareText = [&](const std::string& what, const std::string& line, const ExactRange& e) {
        const ShownRange s = ParseRange(line);
        const std::string lo = e.noLower ? "No Lower Limit" : RoundedClamped(e.lower, 3);
        const std::string up = e.noUpper ? "No Upper Limit" : RoundedClamped(e.upper, 3);
        if (!s.ok || s.lower != lo || s.upper != up || s.current != RoundedClamped(e.current, 3))
            R.fail(what + ": the window shows \"" + line + "\", exact " + lo + " / " + RoundedClamped(e.current, 3) + " / " +
                   up + " (" + Side(e.noLower, e.lower) + " to " + Side(e.noUpper, e.upper) + ")");
    };
    for (int j = 0; j < L.n; ++j) {
        const ExactRange e = ObjectiveRangeOf(L, B, j);
        const std::string what = "X" + std::to_string(j + 1) + " objective coefficient";
        auto at = [&](const Q& v) { return WithCost(L, j, v); };
        auto predicted = [&](const Q& v) -> Q { return mine.objective + (v - L.c[U(j)]) * mine.x[U(j)]; };
        ProveSide(R, what + " lower", L, B, e.current, e.noLower, e.lower, -1, at, predicted);
        ProveSide(R, what + " upper", L, B, e.current, e.noUpper, e.upper, +1, at, predicted);
        if (U(j) < objLines.size()) compareText(what, objLines[U(j)], e);
        else R.fail(what + ": no line in the window");
        if (G.same)
            for (int dir : {-1, +1}) glpkDiffers += RefuteGlpkSide(R, what, B, e, G.objective[U(j)], dir, at, predicted);
    }
    for (int i = 0; i < L.m; ++i) {
        const ExactRange e = RhsRangeOf(L, B, i);
        const std::string what = "row " + std::to_string(i + 1) + " right-hand side";
        auto at = [&](const Q& v) { return WithRhs(L, i, v); };
        auto predicted = [&](const Q& v) -> Q { return mine.objective + sign * mine.y[U(i)] * (v - L.b[U(i)]); };
        ProveSide(R, what + " lower", L, B, e.current, e.noLower, e.lower, -1, at, predicted);
        ProveSide(R, what + " upper", L, B, e.current, e.noUpper, e.upper, +1, at, predicted);
        if (U(i) < rhsLines.size()) compareText(what, rhsLines[U(i)], e);
        else R.fail(what + ": no line in the window");
        if (G.same)
            for (int dir : {-1, +1}) glpkDiffers += RefuteGlpkSide(R, what, B, e, G.rhs[U(i)], dir, at, predicted);
    }
    if (glpkDiffers > 0) std::printf("[ GLPK's ranging differs ] %s: %d limits, each decided by exact re-solves\n", c.name.c_str(), glpkDiffers);
    std::string all;
    for (const std::string& f : R.failures) all += "\n  - " + f;
    EXPECT_TRUE(R.failures.empty()) << c.name << ": " << Describe(c.p, {}) << (G.same ? " (GLPK's basis the same)" : "")
                                    << all;
}

INSTANTIATE_TEST_SUITE_P(Seeded, ExactRanges, ::testing::ValuesIn(RangeCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The issue's example worked by hand: row 2's dual price 4/100000 (-0.00004 in
// the window's maximization sign), its right-hand side up to 6400000 (X2 = 64
// fills row 1), X2's cost up to 400000000 (beyond it X3 replaces X2).
TEST(ExactRangesByHand, TinyTermOfTheIssue) {
    const Case c = RangeCases().front();
    const LP L = FromProblem(c.p);
    const LPAnswer a = SolveExact(L);
    ASSERT_EQ(a.verdict, Verdict::Optimal);
    EXPECT_EQ(a.objective, Q(2800000009, 100000000));
    EXPECT_EQ(a.y[1], Q(-4) / 100000);
    EXPECT_EQ(Rounded(a.y[1], 5), "-0.00004");
    const ExactRange rhs = RhsRangeOf(L, a.basis, 1);
    ASSERT_FALSE(rhs.noUpper);
    EXPECT_EQ(rhs.upper, Q(6400000));
    const ExactRange cost = ObjectiveRangeOf(L, a.basis, 1);
    ASSERT_FALSE(cost.noUpper);
    EXPECT_EQ(cost.upper, Q(400000000));
}

}  // namespace

namespace {

// The same problem as the window shows it with five decimals: the dual price
// is the exact one rounded once (not a floating residue cut to 0), and both
// limits are shown.
TEST(ExactRangesByHand, TinyTermShownWithFiveDecimals) {
    const Case c = RangeCases().front();
    qv::LPBlock lp;
    lp.intReportDecimals = 5;
    ASSERT_TRUE(enginetest::SolveLP(lp, c.p, 0, JudgeLimits()).optimal());
    const std::vector<std::string> lines = QVLP::BuildLPSolutionLines(lp, 0);
    const std::vector<std::string> rows = TableAfter(lines, QVLP::kConstraintsRuleLP, 3);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> row2 = Tokens(rows[1]);
    ASSERT_EQ(row2.size(), 3u) << rows[1];
    EXPECT_EQ(row2[2], "-0.00004") << rows[1];
    const std::vector<std::string> cost = TableAfter(lines, QVLP::kRangesRule, 3);
    ASSERT_EQ(cost.size(), 3u);
    EXPECT_EQ(ParseRange(cost[1]).upper, "400000000.00000") << cost[1];
    std::vector<std::string> rhs;
    int seen = 0;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == QVLP::kRangesRule && ++seen == 2 && k + 2 < lines.size()) rhs.push_back(lines[k + 2]);
    ASSERT_EQ(rhs.size(), 1u);
    EXPECT_EQ(ParseRange(rhs[0]).lower, "0.00000") << rhs[0];
    EXPECT_EQ(ParseRange(rhs[0]).upper, "6400000.00000") << rhs[0];
}

}  // namespace
