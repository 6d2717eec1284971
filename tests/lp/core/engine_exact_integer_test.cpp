// Integer answers decided exactly: big-M rows whose floating solution looks
// whole but is not, fixed-charge programs with M up to the largest value a cell
// accepts, general integer columns split at values 10^-7 off a whole number,
// and seeded big-M programs. Every answer is judged by the test's own rational
// arithmetic on the numbers as typed: the point meets every row exactly, its
// integer columns are whole, and its objective is the optimum of an exhaustive
// search over the integer columns with the continuous ones solved exactly.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lp_reference.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LP_Engine.h"

using namespace enginetest;

namespace {

using Q = mpq_class;

// A decimal as typed ("17.9", "-0.9", "1.79e308"), exactly.
Q Decimal(const std::string& text) {
    std::string s = text;
    long exponent = 0;
    if (const auto e = s.find_first_of("eE"); e != std::string::npos) {
        exponent = std::stol(s.substr(e + 1));
        s = s.substr(0, e);
    }
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s = s.substr(1);
    }
    std::string digits;
    for (char ch : s) {
        if (ch == '.')
            continue;
        digits += ch;
    }
    if (const auto point = s.find('.'); point != std::string::npos) exponent -= static_cast<long>(s.size() - point - 1);
    Q v(mpz_class(digits.empty() ? "0" : digits, 10));
    mpz_class ten = 10, power;
    mpz_pow_ui(power.get_mpz_t(), ten.get_mpz_t(), static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0)
        v *= power;
    else
        v /= power;
    v.canonicalize();
    return negative ? Q(-v) : v;
}

enum Kind { Cont = 0, Gen = 1, Bin = 2 };

// A program written as the user types it: decimals as text.
struct Typed {
    int opt = 0;  // 0 maximize, 1 minimize
    std::vector<std::string> c;
    std::vector<std::vector<std::string>> a;
    std::vector<int> rel;
    std::vector<std::string> b;
    std::vector<int> kind;      // per column
    std::vector<int> top;       // per integer column: the search of the test goes 0..top
    int n() const { return static_cast<int>(c.size()); }
    int m() const { return static_cast<int>(a.size()); }
};

// The engine's problem, with the integer section as the dialog writes it.
Problem ToEngine(const Typed& t) {
    Problem p;
    p.opt = t.opt;
    for (const auto& v : t.c) p.c.push_back(std::stod(v));
    for (int i = 0; i < t.m(); ++i) {
        std::vector<double> row;
        for (const auto& v : t.a[static_cast<std::size_t>(i)]) row.push_back(std::stod(v));
        p.row(row, t.rel[static_cast<std::size_t>(i)], std::stod(t.b[static_cast<std::size_t>(i)]));
    }
    p.integerSection.push_back("BIN");
    for (int j = 0; j < t.n(); ++j)
        if (t.kind[static_cast<std::size_t>(j)] == Bin) p.integerSection.push_back(std::to_string(j + 1));
    p.integerSection.push_back("INT");
    for (int j = 0; j < t.n(); ++j)
        if (t.kind[static_cast<std::size_t>(j)] == Gen) p.integerSection.push_back(std::to_string(j + 1));
    p.integerSection.push_back("");
    return p;
}

struct Exact {
    int m = 0, n = 0, opt = 0;
    std::vector<Q> c, b;
    std::vector<std::vector<Q>> a;
    std::vector<int> rel, kind;
};

Exact ToExact(const Typed& t) {
    Exact e;
    e.m = t.m();
    e.n = t.n();
    e.opt = t.opt;
    for (const auto& v : t.c) e.c.push_back(Decimal(v));
    for (const auto& row : t.a) {
        std::vector<Q> r;
        for (const auto& v : row) r.push_back(Decimal(v));
        e.a.push_back(r);
    }
    for (const auto& v : t.b) e.b.push_back(Decimal(v));
    e.rel = t.rel;
    e.kind = t.kind;
    return e;
}

// Empty when x (0-based) meets every row and bound exactly and its integer
// columns are whole.
std::string Violation(const Exact& e, const std::vector<Q>& x) {
    for (int j = 0; j < e.n; ++j) {
        const Q& v = x[static_cast<std::size_t>(j)];
        if (v < 0) return "X" + std::to_string(j + 1) + " < 0";
        if (e.kind[static_cast<std::size_t>(j)] != Cont && v.get_den() != 1)
            return "X" + std::to_string(j + 1) + " not whole: " + v.get_str();
        if (e.kind[static_cast<std::size_t>(j)] == Bin && v > 1) return "X" + std::to_string(j + 1) + " > 1";
    }
    for (int i = 0; i < e.m; ++i) {
        Q lhs = 0;
        for (int j = 0; j < e.n; ++j) lhs += e.a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
        const Q& b = e.b[static_cast<std::size_t>(i)];
        const int r = e.rel[static_cast<std::size_t>(i)];
        if ((r == LE && lhs > b) || (r == GE && lhs < b) || (r == EQ && lhs != b))
            return "row " + std::to_string(i + 1) + ": " + lhs.get_str() + " against " + b.get_str();
    }
    return "";
}

Q ObjectiveOf(const Exact& e, const std::vector<Q>& x) {
    Q v = 0;
    for (int j = 0; j < e.n; ++j) v += e.c[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
    return v;
}

// Solves k x k in place by Gaussian elimination; false when singular.
bool SolveSquare(std::vector<std::vector<Q>> M, std::vector<Q> r, std::vector<Q>& out) {
    const std::size_t k = r.size();
    for (std::size_t col = 0; col < k; ++col) {
        std::size_t piv = col;
        while (piv < k && M[piv][col] == 0) ++piv;
        if (piv == k) return false;
        std::swap(M[piv], M[col]);
        std::swap(r[piv], r[col]);
        for (std::size_t i = 0; i < k; ++i) {
            if (i == col || M[i][col] == 0) continue;
            const Q f = M[i][col] / M[col][col];
            for (std::size_t j = col; j < k; ++j) M[i][j] -= f * M[col][j];
            r[i] -= f * r[col];
        }
    }
    out.assign(k, 0);
    for (std::size_t i = 0; i < k; ++i) out[i] = r[i] / M[i][i];
    return true;
}

struct Best {
    bool found = false;
    Q objective;
    std::vector<Q> x;
};

// Every assignment of the integer columns; for each, every vertex of the
// continuous columns' polytope (each choice of as many tight constraints, rows
// or x = 0, as there are continuous columns). The programs are bounded.
Best Reference(const Typed& t) {
    const Exact e = ToExact(t);
    std::vector<int> ints, conts;
    for (int j = 0; j < e.n; ++j) (e.kind[static_cast<std::size_t>(j)] == Cont ? conts : ints).push_back(j);
    const std::size_t k = conts.size();
    // Constraints on the continuous columns: rows 0..m-1, then x_j = 0.
    const int total = e.m + static_cast<int>(k);
    Best best;
    std::vector<Q> x(static_cast<std::size_t>(e.n), 0);
    std::vector<int> value(ints.size(), 0);
    auto better = [&](const Q& v) { return !best.found || (e.opt == 0 ? v > best.objective : v < best.objective); };
    for (;;) {
        for (std::size_t q = 0; q < ints.size(); ++q) x[static_cast<std::size_t>(ints[q])] = value[q];
        std::vector<int> pick(k);
        std::function<void(std::size_t, int)> choose = [&](std::size_t depth, int from) {
            if (depth == k) {
                std::vector<std::vector<Q>> M(k, std::vector<Q>(k, 0));
                std::vector<Q> r(k, 0), sol;
                for (std::size_t q = 0; q < k; ++q) {
                    const int con = pick[q];
                    if (con < e.m) {
                        Q rhs = e.b[static_cast<std::size_t>(con)];
                        for (int j : ints) rhs -= e.a[static_cast<std::size_t>(con)][static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
                        for (std::size_t s = 0; s < k; ++s)
                            M[q][s] = e.a[static_cast<std::size_t>(con)][static_cast<std::size_t>(conts[s])];
                        r[q] = rhs;
                    } else {
                        M[q][static_cast<std::size_t>(con - e.m)] = 1;
                    }
                }
                if (!SolveSquare(M, r, sol)) return;
                for (std::size_t s = 0; s < k; ++s) x[static_cast<std::size_t>(conts[s])] = sol[s];
                if (Violation(e, x).empty()) {
                    const Q v = ObjectiveOf(e, x);
                    if (better(v)) {
                        best.found = true;
                        best.objective = v;
                        best.x = x;
                    }
                }
                return;
            }
            for (int con = from; con < total; ++con) {
                pick[depth] = con;
                choose(depth + 1, con + 1);
            }
        };
        choose(0, 0);
        std::size_t q = 0;
        while (q < ints.size() && ++value[q] > t.top[q]) value[q++] = 0;
        if (q == ints.size()) break;
    }
    return best;
}

// Solves through the engine and judges the exact answer it keeps.
void ExpectAnswer(const Typed& t, const std::string& expected, const std::string& label = "") {
    SCOPED_TRACE(label);
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, ToEngine(t), 1);
    const Exact e = ToExact(t);
    const Best ref = Reference(t);
    if (!expected.empty()) {
        ASSERT_TRUE(ref.found) << "the test's own search finds no point";
        EXPECT_EQ(ref.objective, Decimal(expected)) << "the test's own search: " << ref.objective.get_str();
    }
    if (!ref.found) {
        EXPECT_EQ(r.status, qv::EngineStatus::Infeasible) << r.message;
        return;
    }
    ASSERT_EQ(r.status, qv::EngineStatus::Optimal) << r.message;
    ASSERT_TRUE(r.exact);
    std::vector<Q> x;
    for (int j = 1; j <= e.n; ++j) x.push_back(r.exact->result().x[static_cast<std::size_t>(j)]);
    EXPECT_EQ(Violation(e, x), "");
    const Q objective = ObjectiveOf(e, x);
    EXPECT_EQ(objective, ref.objective) << objective.get_str() << " against " << ref.objective.get_str();
    EXPECT_EQ(r.exact->result().objective, e.opt == 0 ? objective : Q(-objective));
    EXPECT_EQ(r.objectiveValue(), qv::Exact::Shown(objective));
}

// X2 binary: X2 = 1 needs X1 >= 5, which the second row forbids. The relaxation
// has X2 = 0.9999999, within the search's 10^-5 of 1.
TEST(ExactIntegerAnswers, BigMBinaryThatLooksWhole) {
    Typed t;
    t.opt = 0;
    t.c = {"1", "100"};
    t.a = {{"-1", "10000000"}, {"1", "0"}};
    t.rel = {LE, LE};
    t.b = {"9999995", "4"};
    t.kind = {Cont, Bin};
    t.top = {1};
    ExpectAnswer(t, "4");

    t.a = {{"-1", "1000000"}, {"2", "0"}};
    t.b = {"999999", "1"};
    ExpectAnswer(t, "0.5");
}

// A general integer column without an upper bound at 2.9999996: not whole, so
// split; 3 breaks the second row, 2 is the answer.
TEST(ExactIntegerAnswers, GeneralIntegerNotQuiteWholeIsSplit) {
    Typed t;
    t.opt = 0;
    t.c = {"0", "1"};
    t.a = {{"-1000000", "1"}, {"1", "0"}};
    t.rel = {LE, LE};
    t.b = {"0", "2.9999996"};
    t.kind = {Gen, Cont};
    t.top = {3};
    ExpectAnswer(t, "2000000");

    // All integer: 1000000 X1 <= 3000001 has the relaxation X1 = 3.000001.
    Typed u;
    u.opt = 0;
    u.c = {"1", "0.5"};
    u.a = {{"1000000", "0"}, {"0", "2"}};
    u.rel = {LE, LE};
    u.b = {"3000001", "7"};
    u.kind = {Gen, Gen};
    u.top = {4, 4};
    ExpectAnswer(u, "4.5");
}

// General integers under coefficients near 10^6: the floating engine passes
// over pivot entries near 10^-6 in its ratio test, so a node's point can lie
// outside the node's box (X1 = -0.0056 against X1 >= 0, X5 = 24.99 against
// X5 <= 24). A split there repeated the node as one of its children until the
// node limit; the search now ends with the optimum.
TEST(ExactIntegerAnswers, GeneralIntegersWithLargeCoefficients) {
    // X2 <= 1 leaves X1 = 0 the only choice: 2.
    Typed t;
    t.opt = 0;
    t.c = {"-3", "2"};
    t.a = {{"940092", "827087"}, {"342476", "0"}};
    t.rel = {LE, GE};
    t.b = {"1563958", "-1907.5"};
    t.kind = {Gen, Gen};
    t.top = {2, 2};
    ExpectAnswer(t, "2");

    // The "=" row allows X1 = 0, X3 = 1 alone: -174 at X2 = 4, X5 = 8.
    Typed u;
    u.opt = 1;
    u.c = {"-10", "-13", "-10", "-10", "-14"};
    u.a = {{"288616", "422531", "942401", "676101", "81248"},
           {"495721", "0", "0", "414554", "0"},
           {"-982379", "-680891", "489338", "0", "99842"},
           {"654222", "0", "729459", "0", "0"}};
    u.rel = {LE, LE, LE, EQ};
    u.b = {"3308586", "830087.5", "-767786.5", "729459"};
    u.kind = {Gen, Gen, Gen, Gen, Gen};
    u.top = {1, 7, 3, 2, 40};
    ExpectAnswer(u, "-174");
}

// The ordinary program of general integers X1 X2 X6 X8, binaries X3 X4 X7 and
// X5 continuous, whose search met an unproved infeasible node on a general
// integer column. Its optimum 3444.3 is checked exactly here (every row, whole
// integer columns, the objective); an exhaustive search is out of reach, so the
// optimum is the one the issue states, which GLPK's search finds too.
TEST(ExactIntegerAnswers, OrdinaryEightColumnProgram) {
    Typed t;
    t.opt = 1;
    t.c = {"1", "7", "25", "17.9", "7", "11.6", "8.5", "3"};
    t.a = {{"-8", "6", "20", "15", "1", "5", "-1", "-0.9"},
           {"6", "0", "1", "7", "17", "-18", "5", "-5"},
           {"29.3", "-21.9", "-5", "15", "13", "20", "9.1", "-4"},
           {"10", "0", "17", "0", "7", "11.5", "0", "9"},
           {"0", "0", "-26.1", "0", "5.2", "16", "3", "-3.9"},
           {"1", "1", "1", "1", "1", "1", "1", "1"}};
    t.rel = {EQ, GE, EQ, GE, EQ, GE};
    t.b = {"158", "20", "66", "29", "37", "16"};
    t.kind = {Gen, Gen, Bin, Bin, Cont, Gen, Bin, Gen};
    // Its search takes about 87,000 nodes: the default budget.
    qv::LPBlock lp;
    const qv::EngineResult r = SolveLP(lp, ToEngine(t), 1, qv::EngineLimits{});
    ASSERT_EQ(r.status, qv::EngineStatus::Optimal) << r.message;
    ASSERT_TRUE(r.exact);
    const Exact e = ToExact(t);
    std::vector<Q> x;
    for (int j = 1; j <= e.n; ++j) x.push_back(r.exact->result().x[static_cast<std::size_t>(j)]);
    EXPECT_EQ(Violation(e, x), "");
    EXPECT_EQ(ObjectiveOf(e, x), Decimal("3444.3"));
    const std::vector<Q> expected = {203, 290, 0, 0, 40, 33, 1, 180};
    EXPECT_EQ(x, expected);
    EXPECT_EQ(r.objectiveValue(), 3444.3);
    // GLPK's own search finds the same optimum.
    const Problem p = ToEngine(t);
    lpref::Glp P = lpref::Build(p, {lpref::General, lpref::General, lpref::Binary, lpref::Binary, lpref::Continuous,
                                    lpref::General, lpref::Binary, lpref::General});
    ASSERT_EQ(lpref::SolveExactly(P.get()), GLP_OPT);
    ASSERT_EQ(lpref::SearchIntegers(P.get()), 0);
    EXPECT_NEAR(glp_mip_obj_val(P.get()), 3444.3, 1e-6);
}

// Fixed charge: X3 and X4 switch X1 and X2 on through capacities M. Demand 7.5
// is met by X2 alone (cost 2 a unit and 40 to switch on): 55. With M large the
// relaxation switches X4 on by 7.5 / M, which looks like 0.
TEST(ExactIntegerAnswers, FixedChargeWithAnyM) {
    for (const std::string M : {"1000", "10000000", "10000000000", "1000000000000000", "1.79e308"}) {
        Typed t;
        t.opt = 1;
        t.c = {"3", "2", "50", "40"};
        t.a = {{"1", "0", "-" + M, "0"}, {"0", "1", "0", "-" + M}, {"1", "1", "0", "0"}, {"1", "0", "0", "0"}};
        t.rel = {LE, LE, GE, LE};
        t.b = {"0", "0", "7.5", "6"};
        t.kind = {Cont, Cont, Bin, Bin};
        t.top = {1, 1};
        ExpectAnswer(t, "55", "M = " + M);
    }
}

// Seeded programs of big-M rows on "<", ">" and "=" rows, switches and general
// integers with small ranges, continuous columns with ordinary costs: every
// verdict and objective against the test's own exhaustive search.
TEST(ExactIntegerAnswers, SeededBigMPrograms) {
    const std::vector<std::string> bigs = {"1000", "100000", "10000000", "1000000000", "1000000000000",
                                           "1000000000000000", "1.79e308"};
    std::mt19937 g(61);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    auto decimal = [&](int lo, int hi) {
        const int tenths = pick(lo * 10, hi * 10);
        std::string s = std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
        if (tenths < 0 && tenths / 10 == 0) s = "-" + s;
        return s;
    };
    for (int round = 0; round < 40; ++round) {
        Typed t;
        t.opt = pick(0, 1);
        // X1, X2 continuous; X3 binary switch of X1; X4 general (0..3) switch of X2 by steps of M.
        const std::string M = bigs[static_cast<std::size_t>(pick(0, static_cast<int>(bigs.size()) - 1))];
        const std::string sign = t.opt == 1 ? "" : "-";
        t.c = {t.opt == 1 ? decimal(1, 9) : decimal(1, 9), decimal(1, 9), sign + decimal(5, 60), sign + decimal(5, 60)};
        t.kind = {Cont, Cont, Bin, Gen};
        t.top = {1, 3};
        t.a.push_back({"1", "0", "-" + M, "0"});
        t.rel.push_back(LE);
        t.b.push_back("0");
        // The second switch on a ">" or "=" row: M X4 - X2 >= 0 or M X4 - X2 - X5... kept as ">".
        t.a.push_back({"0", "-1", "0", M});
        t.rel.push_back(pick(0, 1) == 0 ? GE : LE);
        t.b.push_back(t.rel.back() == GE ? "0" : M);
        // A demand and capacities with decimals at the 0.001 scale.
        const std::string demand = std::to_string(pick(1, 40)) + "." + std::to_string(pick(1, 999));
        t.a.push_back({decimal(1, 3), decimal(1, 3), "0", "0"});
        t.rel.push_back(t.opt == 1 ? GE : LE);
        t.b.push_back(demand);
        t.a.push_back({"1", "0", "0", "0"});
        t.rel.push_back(LE);
        t.b.push_back(std::to_string(pick(1, 20)) + ".5");
        t.a.push_back({"0", "1", "0", "0"});
        t.rel.push_back(LE);
        t.b.push_back(std::to_string(pick(1, 30)));
        t.a.push_back({"0", "0", "0", "1"});
        t.rel.push_back(LE);
        t.b.push_back("3");
        if (pick(0, 2) == 0) {  // an "=" row that ties the two amounts
            t.a.push_back({"1", "-1", "0", "0"});
            t.rel.push_back(EQ);
            t.b.push_back(decimal(-2, 2));
        }
        ExpectAnswer(t, "", "round " + std::to_string(round) + ", M = " + M);
    }
}

}  // namespace
