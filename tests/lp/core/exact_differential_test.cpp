// The engine against an exact reference (exact_judge.h) on linear and integer
// programs of the shapes that break floating thresholds: big-M and lot-switch
// rows on every relation with M from 10^3 to 10^15 and 1.79e308, fixed charge
// with several switches, general integers with large coefficients, knapsacks
// with weights 1 to 10^6, rows whose terms cancel at the optimum, nearly
// parallel rows, a redundant row 10^5 times the sum of others, right-hand sides
// of 0.001 beside 10^6, degenerate programs and alternative optima, infeasible
// and unbounded programs whose cause shows only at the 0.001 scale, and
// ordinary programs (coefficients -25 to 25 with one or two decimals, general
// integers). Seeded; 2 x 2 to 50 x 100.
//
// Judged by exact arithmetic: the verdict, the shown point within every row and
// bound exactly, its objective the exact optimum, and the window's objective line
// that optimum rounded once.
//
// The ordinary integer programs run 400 by default (about 20 s in a Debug build,
// 45 s under the sanitizers); QV_EXACT_ORDINARY=4000 runs the full seeded set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact_judge.h"
#include "lp_reference.h"
#include "program_families.h"

using namespace exactjudge;
using enginetest::Row;

namespace {

double R1(double v) { return std::round(v * 10) / 10; }
double R2(double v) { return std::round(v * 100) / 100; }

// --- The problems of the issue, as students typed them ------------------------------

std::vector<Case> IssueProblems() {
    std::vector<Case> out;
    out.push_back(MakeCase("BinarySwitchTenMillion",
                           enginetest::Make(0, {1, 100}, {{{-1, 10000000}, LE, 9999995}, {{1, 0}, LE, 4}}),
                           {Continuous, Binary}));
    out.push_back(MakeCase("BinarySwitchMillion",
                           enginetest::Make(0, {1, 100}, {{{-1, 1000000}, LE, 999999}, {{2, 0}, LE, 1}}),
                           {Continuous, Binary}));
    out.push_back(MakeCase("FiveColumnSwitches",
                           enginetest::Make(0, {5, 3000, -50000, -10000, 100},
                                            {{{1, 0, -10000000, 0, 0}, LE, 0},
                                             {{0, 1, 0, -100000, 0}, LE, 0},
                                             {{-1, 0, 0, 0, 10000000}, LE, 9999996},
                                             {{0, 0, 1, 0, 0}, LE, 1},
                                             {{0, 0, 0, 1, 0}, LE, 1},
                                             {{0, 0, 0, 0, 1}, LE, 1},
                                             {{7, 0, 0, 0, 0}, GE, 46.75},
                                             {{2, 3, 0, 0, 0}, LE, 29.5}})));
    out.push_back(MakeCase("CancellingRowTenMillion",
                           enginetest::Make(0, {10, -100000, 1, -1},
                                            {{{1, -10000000, 1, -1}, LE, 0},
                                             {{1, 0, 0, 0}, LE, 5},
                                             {{0, 0, 1, 0}, GE, 10000000},
                                             {{0, 0, -1, 1}, EQ, 0}})));
    out.push_back(MakeCase("OrdinaryMixedInteger",
                           enginetest::Make(1, {1, 7, 25, 17.9, 7, 11.6, 8.5, 3},
                                            {{{-8, 6, 20, 15, 1, 5, -1, -0.9}, EQ, 158},
                                             {{6, 0, 1, 7, 17, -18, 5, -5}, GE, 20},
                                             {{29.3, -21.9, -5, 15, 13, 20, 9.1, -4}, EQ, 66},
                                             {{10, 0, 17, 0, 7, 11.5, 0, 9}, GE, 29},
                                             {{0, 0, -26.1, 0, 5.2, 16, 3, -3.9}, EQ, 37},
                                             {{1, 1, 1, 1, 1, 1, 1, 1}, GE, 16}}),
                           {General, General, Binary, Binary, Continuous, General, Binary, General}));
    out.push_back(MakeCase("NearlyParallelRows",
                           enginetest::Make(0, {1, 1}, {{{1, -1}, LE, 1}, {{-0.999999, 1}, LE, 1}})));
    out.push_back(MakeCase("DualPriceOfATinyTerm",
                           enginetest::Make(1, {1, 4, 4},
                                            {{{5, 1, 4}, LE, 64}, {{0, 100000, 0.001}, EQ, 700000.00225}, {{0, 0, 0}, LE, 8}})));
    out.push_back(MakeCase("RowsOfTenToThe308",
                           enginetest::Make(1, {1, 1}, {{{1e308, 1e308}, GE, 1e308}, {{1e-308, 1}, GE, 1}})));
    // Fixed charge: two plants with set-up costs beside ordinary numbers, M the capacity switch.
    for (double M : {1e7, 1e10, 1e15, 1.79e308}) {
        Problem p = enginetest::Make(1, {3, 4.5, 500, 800},
                                     {{{1, 1, 0, 0}, GE, 120},
                                      {{1, 0, -M, 0}, LE, 0},
                                      {{0, 1, 0, -M}, LE, 0},
                                      {{1, 0, 0, 0}, LE, 100},
                                      {{0, 1, 0, 0}, LE, 90}});
        char name[64];
        std::snprintf(name, sizeof name, "FixedChargeM%.0e", M);
        std::string n(name);
        for (char& ch : n)
            if (ch == '+' || ch == '.') ch = '_';
        out.push_back(MakeCase(n, p, {Continuous, Continuous, Binary, Binary}));
    }
    return out;
}

// --- Seeded shapes ---------------------------------------------------------------

const double kBigM[] = {1e3, 1e5, 1e7, 1e10, 1e15, 1.79e308};

// k products with a set-up switch each: x_j <= M y_j written as "<" (x - M y <= 0),
// ">" (M y - x >= 0) or "=" (x + s - M y = 0 with a slack column s), beside
// ordinary resource rows; y binary (integer) or 0 <= y <= 1 (linear).
Case BigMSwitches(std::uint32_t seed, int k, int resources, double M, int rel, bool integer) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> price(2, 25), setup(10, 400), use(0, 90);
    std::uniform_real_distribution<double> unit(0, 1);
    const bool slackCols = rel == EQ;
    const int n = k * (slackCols ? 3 : 2);
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    std::vector<int> kinds(static_cast<std::size_t>(n), Continuous);
    p.c.assign(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < k; ++j) {
        const double pr = price(g), su = setup(g);
        p.c[static_cast<std::size_t>(j)] = p.opt == 0 ? pr : -pr;
        p.c[static_cast<std::size_t>(k + j)] = p.opt == 0 ? -su : su;
        if (integer) kinds[static_cast<std::size_t>(k + j)] = Binary;
    }
    for (int j = 0; j < k; ++j) {
        std::vector<double> a(static_cast<std::size_t>(n), 0);
        if (rel == LE) {
            a[static_cast<std::size_t>(j)] = 1, a[static_cast<std::size_t>(k + j)] = -M;
            p.row(a, LE, 0);
        } else if (rel == GE) {
            a[static_cast<std::size_t>(j)] = -1, a[static_cast<std::size_t>(k + j)] = M;
            p.row(a, GE, 0);
        } else {
            a[static_cast<std::size_t>(j)] = 1, a[static_cast<std::size_t>(2 * k + j)] = 1, a[static_cast<std::size_t>(k + j)] = -M;
            p.row(a, EQ, 0);
        }
    }
    for (int i = 0; i < resources; ++i) {
        std::vector<double> a(static_cast<std::size_t>(n), 0);
        for (int j = 0; j < k; ++j) a[static_cast<std::size_t>(j)] = unit(g) < 0.3 ? 0 : use(g) / 10.0;
        p.row(a, LE, 20 + static_cast<double>(g() % 200));
    }
    if (p.opt == 1) {  // a demand to meet when minimizing
        std::vector<double> a(static_cast<std::size_t>(n), 0);
        for (int j = 0; j < k; ++j) a[static_cast<std::size_t>(j)] = 1;
        p.row(a, GE, 5 + static_cast<double>(g() % 30));
    }
    if (!integer)
        for (int j = 0; j < k; ++j) p.row(Row(n, {{k + j + 1, 1}}), LE, 1);
    return MakeCase("", p, integer ? kinds : std::vector<int>{});
}

// Fixed charge with several switches and a demand row: minimize production and set-up costs.
Case FixedCharge(std::uint32_t seed, int plants, double M) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> cost(2, 25), setup(50, 900), cap(20, 120);
    const int n = 2 * plants;
    Problem p;
    p.opt = 1;
    std::vector<int> kinds(static_cast<std::size_t>(n), Continuous);
    int total = 0;
    for (int j = 0; j < plants; ++j) p.c.push_back(cost(g) + (g() % 10) / 10.0);
    for (int j = 0; j < plants; ++j) {
        p.c.push_back(setup(g));
        kinds[static_cast<std::size_t>(plants + j)] = Binary;
    }
    for (int j = 0; j < plants; ++j) {
        p.row(Row(n, {{j + 1, 1}, {plants + j + 1, -M}}), LE, 0);
        const int c = cap(g);
        total += c;
        p.row(Row(n, {{j + 1, 1}}), LE, c);
    }
    std::vector<double> a(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < plants; ++j) a[static_cast<std::size_t>(j)] = 1;
    p.row(a, GE, std::round(total * 0.45) + 0.5);
    return MakeCase("", p, kinds);
}

// General integers with coefficients of 10^4 to 10^6 in rows of both kinds;
// small domains, so every assignment is tried.
Case LargeCoefficientIntegers(std::uint32_t seed, int m, int n) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<long> big(10000, 1000000);
    std::uniform_int_distribution<int> cost(-5, 20), x0d(0, 3);
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    std::vector<int> x0(static_cast<std::size_t>(n));
    for (int& v : x0) v = x0d(g);
    for (int j = 0; j < n; ++j) p.c.push_back(p.opt == 0 ? cost(g) : -cost(g));
    {  // the bounding row
        std::vector<double> a;
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(static_cast<double>(big(g)));
            ax += a.back() * x0[static_cast<std::size_t>(j)];
        }
        p.row(a, LE, ax + static_cast<double>(big(g)));
    }
    for (int i = 1; i < m; ++i) {
        std::vector<double> a;
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(g() % 3 == 0 ? 0.0 : static_cast<double>(big(g)) * (g() % 2 ? 1 : -1));
            ax += a.back() * x0[static_cast<std::size_t>(j)];
        }
        const int rel = i % 3 == 0 ? EQ : (g() % 2 ? LE : GE);
        const double slack = static_cast<double>(g() % 5000) + 0.5;
        p.row(a, rel, rel == LE ? ax + slack : rel == GE ? ax - slack : ax);
    }
    return MakeCase("", p, std::vector<int>(static_cast<std::size_t>(n), General));
}

// Knapsacks: binary, weights 1 to 10^6 (a few huge beside small ones), one or two capacity rows.
Case Knapsack(std::uint32_t seed, int m, int n) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> lw(0, 6);
    std::uniform_int_distribution<int> value(1, 60);
    Problem p;
    for (int j = 0; j < n; ++j) p.c.push_back(value(g));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(std::max(1.0, std::round(std::pow(10.0, lw(g)))));
            sum += a.back();
        }
        p.row(a, LE, std::round(sum * (0.3 + 0.1 * i)));
    }
    return MakeCase("", p, std::vector<int>(static_cast<std::size_t>(n), Binary));
}

// Ordinary data: coefficients -25 to 25 with one or two decimals; the right-hand
// sides from a point, so most programs are feasible; a bounding row when maximizing.
Case Ordinary(std::uint32_t seed, int m, int n, bool integer, const std::vector<double>* through = nullptr) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> coef(-25, 25), unit(0, 1);
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    const bool twoDecimals = g() % 2 == 0;
    auto dec = [&](double v) { return twoDecimals ? R2(v) : R1(v); };
    std::vector<int> kinds(static_cast<std::size_t>(n), Continuous);
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const double u = unit(g);
        if (integer) kinds[static_cast<std::size_t>(j)] = u < 0.5 ? General : u < 0.8 ? Binary : Continuous;
        const int k = kinds[static_cast<std::size_t>(j)];
        x0[static_cast<std::size_t>(j)] = k == Binary ? static_cast<double>(g() % 2)
                                          : k == General ? static_cast<double>(g() % 40)
                                                         : R1(unit(g) * 30);
        p.c.push_back(p.opt == 1 ? R1(unit(g) * 25) : dec(coef(g)));
    }
    if (through) x0 = *through;
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(unit(g) < 0.25 ? 0.0 : dec(coef(g)));
            ax += a.back() * x0[static_cast<std::size_t>(j)];
        }
        const double u = unit(g);
        const int rel = u < 0.25 ? EQ : u < 0.6 ? GE : LE;
        const double slack = R1(unit(g) * 40);
        // a x0 has at most three decimals: rounding to three keeps "=" rows through x0
        p.row(a, rel, std::round((rel == LE ? ax + slack : rel == GE ? ax - slack : ax) * 1000) / 1000);
    }
    if (p.opt == 0) {
        std::vector<double> a;
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(R1(1 + unit(g) * 24));
            ax += a.back() * x0[static_cast<std::size_t>(j)];
        }
        p.row(a, LE, R1(ax + 50));
    }
    return MakeCase("", p, integer ? kinds : std::vector<int>{});
}

// Rows whose large terms cancel at the optimum: 10^6 X1 - 10^6 X2 + X3 < r with X1 and X2 driven together.
Case Cancelling(std::uint32_t seed, int m, int n, double big) {
    Case c = Ordinary(seed, m, n, false);
    Problem& p = c.p;
    std::mt19937 g(seed ^ 0x51ed27u);
    p.row(Row(n, {{1, big}, {2, -big}, {3, 1}}), LE, 5 + static_cast<double>(g() % 7));
    p.row(Row(n, {{1, -big}, {2, big}, {3, 1}}), LE, 3 + static_cast<double>(g() % 7));
    p.row(Row(n, {{1, 1}, {2, 1}}), LE, 1000 + static_cast<double>(g() % 9000));
    if (p.opt == 0) p.c[0] = 7.5, p.c[1] = 7.25;
    else p.c[0] = -7.5, p.c[1] = -7.25;
    return c;
}

// Nearly parallel rows: X1 - X2 < 1 and -(1 - 10^-k) X1 + X2 < 1, plus ordinary rows far off.
Case NearlyParallel(std::uint32_t seed, int m, int n, int k) {
    Case c = Ordinary(seed, m, n, false);
    Problem& p = c.p;
    const double e = std::pow(10.0, -k);
    p.row(Row(n, {{1, 1}, {2, -1}}), LE, 1);
    p.row(Row(n, {{1, -(1 - e)}, {2, 1}}), LE, 1);
    return c;
}

// A redundant row: 10^5 times the sum of the "<" rows (the same right-hand side sum).
Case Redundant(std::uint32_t seed, int m, int n) {
    Case c = Ordinary(seed, m, n, false);
    Problem& p = c.p;
    std::vector<double> a(static_cast<std::size_t>(n), 0);
    double b = 0;
    for (int i = 0; i < p.m(); ++i) {
        if (p.rel[static_cast<std::size_t>(i)] != LE) continue;
        for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(j)] += p.A[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        b += p.b[static_cast<std::size_t>(i)];
    }
    for (double& v : a) v = std::round(v * 100) * 1000;  // exactly 10^5 x the two-decimal sum
    p.row(a, LE, std::round(b * 100) * 1000);
    return c;
}

// Right-hand sides of 0.001 beside 10^6.
Case TinyBesideHuge(std::uint32_t seed, int m, int n) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> coef(-9, 9), unit(0, 1);
    Problem p;
    p.opt = static_cast<int>(g() % 2);
    for (int j = 0; j < n; ++j) p.c.push_back(p.opt == 0 ? R1(unit(g) * 20 - 5) : R1(unit(g) * 20));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        for (int j = 0; j < n; ++j) a.push_back(unit(g) < 0.3 ? 0 : R1(coef(g)));
        const double u = unit(g);
        const double rhs = u < 0.4 ? 0.001 : u < 0.8 ? 1e6 : R1(unit(g) * 100);
        const int rel = g() % 3 == 0 ? GE : LE;
        p.row(a, rel, rel == GE ? -rhs : rhs);
    }
    std::vector<double> a(static_cast<std::size_t>(n), 1);
    p.row(a, LE, 2e6);
    if (p.opt == 1) p.row(a, GE, 0.001);
    return MakeCase("", p);
}

// Degenerate vertices and alternative optima: rows through one point, the
// objective parallel to one of them.
Case Degenerate(std::uint32_t seed, int m, int n, bool integer) {
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> coef(-6, 9);
    Problem p;
    p.opt = 0;
    std::vector<double> x0(static_cast<std::size_t>(n));
    for (auto& v : x0) v = static_cast<double>(g() % 4);
    std::vector<double> first;
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        double ax = 0;
        for (int j = 0; j < n; ++j) {
            a.push_back(i == 0 ? static_cast<double>(1 + g() % 5) : static_cast<double>(coef(g)));
            ax += a.back() * x0[static_cast<std::size_t>(j)];
        }
        if (i == 0) first = a;
        p.row(a, LE, ax + (i == 0 ? 3 : 0));  // every other row passes through x0
    }
    for (int j = 0; j < n; ++j) p.c.push_back(first[static_cast<std::size_t>(j)] * 2);  // parallel to row 1
    std::vector<int> kinds;
    if (integer) kinds.assign(static_cast<std::size_t>(n), General);
    return MakeCase("", p, kinds);
}

// Infeasible by 0.001 only: a bundle of ordinary rows with two rows in large
// units that leave a gap of 0.001; and unbounded by 0.001 per unit along a ray.
Case InfeasibleByAThousandth(std::uint32_t seed, int m, int n, double unitScale) {
    std::vector<double> x0(static_cast<std::size_t>(n), 1.5);
    x0[0] = x0[1] = 499.9995;  // the ordinary rows pass through a point with X1 + X2 = 999.999
    Case c = Ordinary(seed, m, n, false, &x0);
    Problem& p = c.p;
    std::vector<double> a(static_cast<std::size_t>(n), 0), s(static_cast<std::size_t>(n), 0);
    a[0] = a[1] = unitScale;
    s[0] = s[1] = 1;
    p.row(a, LE, 1000 * unitScale);
    p.row(s, GE, 1000.001);
    return c;
}

Case FeasibleByAThousandth(std::uint32_t seed, int m, int n, double unitScale) {
    Case c = InfeasibleByAThousandth(seed, m, n, unitScale);
    c.p.b.back() = 999.999;
    return c;
}

Case UnboundedByAThousandth(std::uint32_t seed, int n, bool bounded) {
    std::mt19937 g(seed);
    Problem p;
    p.opt = 0;
    p.c.assign(static_cast<std::size_t>(n), 0);
    p.c[0] = bounded ? 999.999 : 1000.001;
    p.c[1] = -1000;
    for (int j = 2; j < n; ++j) p.c[static_cast<std::size_t>(j)] = -static_cast<double>(1 + g() % 9);
    p.row(Row(n, {{1, 1}, {2, -1}}), LE, 5);
    p.row(Row(n, {{1, 1000}, {2, -1000}}), LE, 5000.5);
    p.row(Row(n, {{1, 1}}), GE, 1);
    for (int j = 3; j <= n; ++j) p.row(Row(n, {{j, 1}, {1, 1}}), GE, static_cast<double>(g() % 20));
    return MakeCase("", p);
}

std::string Sized(const std::string& family, std::uint32_t seed, int m, int n) {
    return family + "_s" + std::to_string(seed) + "_" + std::to_string(m) + "x" + std::to_string(n);
}

std::vector<Case> SeededShapes() {
    std::vector<Case> out;
    auto add = [&](Case c, const std::string& name) {
        c.name = name;
        out.push_back(std::move(c));
    };
    // Big-M switches: every relation, every M, linear and integer, small to 50 x 100.
    std::uint32_t seed = 100;
    const char* relName[] = {"", "", "LE", "EQ", "GE"};
    for (int rel : {LE, GE, EQ})
        for (double M : kBigM)
            for (bool integer : {false, true}) {
                const int k = integer ? 1 + static_cast<int>(seed % 5) : 1 + static_cast<int>(seed % 8);
                char mname[32];
                std::snprintf(mname, sizeof mname, "%.0e", M);
                std::string ms(mname);
                for (char& ch : ms)
                    if (ch == '+' || ch == '.') ch = '_';
                Case c = BigMSwitches(seed, k, 1 + static_cast<int>(seed % 3), M, rel, integer);
                add(c, std::string(integer ? "BigMInteger_" : "BigMLP_") + relName[rel] + "_M" + ms + "_s" + std::to_string(seed) +
                           "_" + std::to_string(c.p.m()) + "x" + std::to_string(c.p.n()));
                ++seed;
            }
    for (int rel : {LE, GE, EQ}) {  // the large ones: linear, 50 rows
        Case c = BigMSwitches(seed, rel == EQ ? 25 : 40, 10, 1e7, rel, false);
        c.p.A.resize(std::min<std::size_t>(c.p.A.size(), 50));
        c.p.rel.resize(c.p.A.size());
        c.p.b.resize(c.p.A.size());
        add(c, Sized(std::string("BigMLPLarge_") + relName[rel], seed, c.p.m(), c.p.n()));
        ++seed;
    }
    for (int plants : {2, 3, 4, 5, 6})
        for (double M : {1e3, 1e7, 1e10, 1e15, 1.79e308}) {
            Case c = FixedCharge(seed, plants, M);
            char mname[32];
            std::snprintf(mname, sizeof mname, "%.0e", M);
            std::string ms(mname);
            for (char& ch : ms)
                if (ch == '+' || ch == '.') ch = '_';
            add(c, "FixedCharge_M" + ms + "_" + Sized("", seed, c.p.m(), c.p.n()));
            ++seed;
        }
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 5}, {5, 5}})
        for (int k = 0; k < 2; ++k, ++seed) add(LargeCoefficientIntegers(seed, m, n), Sized("LargeCoefficientIntegers", seed, m, n));
    for (auto [m, n] : std::vector<std::pair<int, int>>{{1, 6}, {1, 10}, {2, 12}, {1, 12}, {2, 8}, {1, 30}, {2, 40}})
        for (int k = 0; k < 2; ++k, ++seed) add(Knapsack(seed, m, n), Sized("Knapsack", seed, m, n));
    for (double big : {1e4, 1e6, 1e8})
        for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 3}, {5, 8}, {20, 40}})
            ++seed, add(Cancelling(seed, m, n, big), Sized("Cancelling" + std::to_string(static_cast<long long>(std::log10(big))), seed, m, n));
    for (int k = 3; k <= 7; ++k)
        for (auto [m, n] : std::vector<std::pair<int, int>>{{0, 2}, {4, 6}, {30, 60}})
            ++seed, add(NearlyParallel(seed, m, n, k), Sized("NearlyParallel" + std::to_string(k), seed, m + 2, n));
    // (Ordinary adds a bounding row when maximizing: 48 + 1 + the redundant row.)
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {4, 6}, {10, 20}, {25, 50}, {48, 100}})
        for (int k = 0; k < 2; ++k, ++seed) add(Redundant(seed, m, n), Sized("RedundantRow", seed, m + 1, n));
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {5, 5}, {12, 20}, {25, 50}, {48, 100}})
        for (int k = 0; k < 2; ++k, ++seed) add(TinyBesideHuge(seed, m, n), Sized("TinyBesideHuge", seed, m, n));
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {5, 6}, {10, 12}, {25, 50}, {50, 100}})
        for (bool integer : {false, true}) {
            if (integer && m > 5) continue;
            ++seed;
            add(Degenerate(seed, m, n, integer), Sized(integer ? "DegenerateInteger" : "Degenerate", seed, m, n));
        }
    for (double s : {1.0, 1e3, 1e6})
        for (auto [m, n] : std::vector<std::pair<int, int>>{{0, 2}, {3, 4}, {20, 30}}) {
            ++seed;
            const std::string sc = std::to_string(static_cast<long long>(std::log10(s)));
            add(InfeasibleByAThousandth(seed, m, n, s), Sized("InfeasibleByAThousandth_e" + sc, seed, m + 2, n));
            add(FeasibleByAThousandth(seed, m, n, s), Sized("FeasibleByAThousandth_e" + sc, seed, m + 2, n));
        }
    for (int n : {2, 3, 6, 20}) {
        ++seed;
        add(UnboundedByAThousandth(seed, n, false), Sized("UnboundedByAThousandth", seed, n + 1, n));
        add(UnboundedByAThousandth(seed, n, true), Sized("BoundedByAThousandth", seed, n + 1, n));
    }
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {3, 5}, {6, 8}, {10, 15}, {20, 30}, {25, 50}, {40, 80}, {49, 100}})
        for (int k = 0; k < 2; ++k, ++seed) add(Ordinary(seed, m, n, false), Sized("OrdinaryLP", seed, m, n));
    // Rows without a term ("0 = 0", "0 X1 + 0 X2 > 0", "0 < 0") beside ordinary
    // rows, where the engine's artificial stays basic at zero: the two programs
    // of the ordinary integer set that have one and no integer column, then
    // every relation in a maximization and a minimization.
    add(Ordinary(611288, 3, 2, true), Sized("ZeroRowOrdinary", 611288, 3, 2));
    add(Ordinary(611293, 6, 2, true), Sized("ZeroRowOrdinary", 611293, 6, 2));
    for (int rel : {EQ, GE, LE}) {
        add(MakeCase("", enginetest::Make(0, {3, 5}, {{{1, 0}, LE, 4}, {{0, 0}, rel, 0}, {{0, 2}, LE, 12}, {{3, 2}, LE, 18}})),
            std::string("ZeroRowMax_") + relName[rel]);
        add(MakeCase("", enginetest::Make(1, {2, 3}, {{{0, 0}, rel, 0}, {{1, 1}, GE, 4}, {{1, 3}, GE, 6}, {{2, 1}, GE, 5}})),
            std::string("ZeroRowMin_") + relName[rel]);
        add(MakeCase("", enginetest::Make(0, {5, 4}, {{{1, 1}, EQ, 5}, {{1, 0}, LE, 3}, {{0, 0}, rel, 0}, {{1, 3}, LE, 12}})),
            std::string("ZeroRowBesideEquality_") + relName[rel]);
    }
    return out;
}

// --- The tests ---------------------------------------------------------------------

// Every answer judged: the issue's problems (each wrong or refused before) and the seeded shapes.
class ExactAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(ExactAnswers, AnswerIsTheExactOne) {
    const Case& c = GetParam();
    const Reference ref = SolveReference(FromProblem(c.p, c.kinds));
    ASSERT_NE(ref.verdict, Verdict::Unsure) << c.name << ": the reference is unsure (" << ref.how << "): " << ref.note;
    const Judgement j = Judge(c, ref);
    EXPECT_TRUE(j.failures.empty()) << Report(c, ref, j);
}

INSTANTIATE_TEST_SUITE_P(Issue, ExactAnswers, ::testing::ValuesIn(IssueProblems()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Seeded, ExactAnswers, ::testing::ValuesIn(SeededShapes()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The references of the issue's problems against the optima the issue states
// (16275.679 is 273431399/16800): they pin the judge itself.
TEST(ExactJudge, IssueOptimaAreTheKnownOnes) {
    const std::map<std::string, std::pair<Q, std::string>> known = {
        {"BinarySwitchTenMillion", {Q(4), "4.000"}},
        {"BinarySwitchMillion", {Q(1, 2), "0.500"}},
        {"FiveColumnSwitches", {Q(273431399) / 16800, "16275.679"}},
        {"CancellingRowTenMillion", {Q(999, 20), "49.950"}},
        {"OrdinaryMixedInteger", {Q(34443, 10), "3444.300"}},
        {"NearlyParallelRows", {Q(3999999), "3999999.000"}},
        {"DualPriceOfATinyTerm", {Q(2800000009, 100000000), "28.000"}},
        {"RowsOfTenToThe308", {Q(1), "1.000"}},
    };
    for (const Case& c : IssueProblems()) {
        auto it = known.find(c.name);
        if (it == known.end()) continue;
        const Reference ref = SolveReference(FromProblem(c.p, c.kinds));
        ASSERT_EQ(ref.verdict, Verdict::Optimal) << c.name << ": " << ref.note;
        EXPECT_EQ(ref.objective, it->second.first) << c.name << ": " << Str(ref.objective);
        EXPECT_EQ(Rounded(ref.objective, 3), it->second.second) << c.name;
        EXPECT_EQ(Violation(FromProblem(c.p, c.kinds), ref.x), "") << c.name;
    }
}

// The judge's rules of exactness and rounding.
TEST(ExactJudge, DecimalsAndRounding) {
    EXPECT_EQ(Decimal(0.1), Q(1, 10));
    EXPECT_EQ(Decimal(700000.00225), Q(70000000225) / 100000);
    EXPECT_EQ(Decimal(-0.999999), Q(-999999, 1000000));
    EXPECT_EQ(Decimal(1e308), Q(Pow10(308)));
    EXPECT_EQ(Decimal(1e-308), Q(1) / Q(Pow10(308)));
    EXPECT_EQ(Decimal(1.79e308), Q(179) * Q(Pow10(306)));
    EXPECT_EQ(Rounded(Q(20005, 10000), 3), "2.001");
    EXPECT_EQ(Rounded(Q(-20005, 10000), 3), "-2.001");
    EXPECT_EQ(Rounded(Q(-1, 100000), 3), "0.000");
    EXPECT_EQ(Rounded(Q(2000499999, 1000000000), 3), "2.000");
    EXPECT_EQ(Rounded(Q(7, 2), 0), "4");
    EXPECT_EQ(RoundedClamped(Q(-3, 100000), 3), "0.000");
    // Past 15 significant digits the window shows zeros.
    EXPECT_EQ(Rounded(Q(Pow10(15)) + Q(1, 3), 3), "1000000000000000.000");
    EXPECT_EQ(Rounded(Q(mpz_class("123456789012345678")), 3), "123456789012346000.000");
    EXPECT_EQ(Rounded(Q(mpz_class("999999999999999500")), 0), "1000000000000000000");
    EXPECT_EQ(Rounded(Q(123456789012L) + Q(4565) / 10000, 3), "123456789012.457");
    EXPECT_EQ(Rounded(Q(1234567890123L) + Q(4565) / 10000, 3), "1234567890123.460");
}

// The ordinary integer set: program k has the seed 610000 + k and a shape
// drawn in turn from the set's own generator.
std::pair<int, int> OrdinaryIntegerShape(std::mt19937& g) {
    const int m = 2 + static_cast<int>(g() % 8);
    const int n = 2 + static_cast<int>(g() % 9);
    return {m, n};
}

Case OrdinaryIntegerProgram(std::uint32_t seed, std::pair<int, int> shape) {
    Case c = Ordinary(seed, shape.first, shape.second, true);
    c.name = Sized("OrdinaryInteger", seed, shape.first, shape.second);
    return c;
}

Case OrdinaryIntegerProgram(std::uint32_t seed) {
    std::mt19937 g(61);
    std::pair<int, int> shape;
    for (std::uint32_t k = 610000; k <= seed; ++k) shape = OrdinaryIntegerShape(g);
    return OrdinaryIntegerProgram(seed, shape);
}

// A node-limit ending of the ordinary set where glp_intopt settles the program
// within a second: the program is judged again with about a second of work and
// fails if it still ends at the limit.
constexpr bool kNodeLimitFailsWhereGlpkSettles = true;

// The issue's ordinary integer programs: coefficients -25 to 25 with one or two
// decimals, 2 to 9 rows, 2 to 10 columns, general integers, binaries and
// continuous columns mixed. No refusal, no wrong answer. A few (about 1 in 200)
// are hard enough that GLPK does not settle them in five seconds: there only an
// answer's point and text are judged, and the program is listed as unjudged.
TEST(ExactOrdinaryIntegers, SeededSetIsAnsweredExactly) {
    long count = 400;
    if (const char* e = std::getenv("QV_EXACT_ORDINARY")) count = std::max(1L, std::atol(e));
    // Small programs: the suite's budget (QV_EXACT_BUDGET sets another, e.g. the program's 22000000000).
    long long budget = enginetest::TestLimits().workBudget;
    if (const char* e = std::getenv("QV_EXACT_BUDGET")) budget = std::max(1LL, std::atoll(e));
    // QV_EXACT_FIRST skips the first programs of the set (to split a long run);
    // QV_EXACT_LIST prints every program's reference and the engine's ending.
    long first = 0;
    if (const char* e = std::getenv("QV_EXACT_FIRST")) first = std::max(0L, std::atol(e));
    const bool list = std::getenv("QV_EXACT_LIST") != nullptr;
    std::string only;  // QV_EXACT_SEEDS: judge only these seeds ("611027,612053")
    if (const char* e = std::getenv("QV_EXACT_SEEDS")) only = "," + std::string(e) + ",";
    std::mt19937 g(61);
    std::map<std::string, int> tally, failureKinds;
    std::string unanswered;  // seeds of optima the engine did not give
    int failures = 0;
    for (long k = 0; k < count; ++k) {
        const std::uint32_t seed = 610000 + static_cast<std::uint32_t>(k);
        const std::pair<int, int> shape = OrdinaryIntegerShape(g);
        if (k < first || (!only.empty() && only.find("," + std::to_string(seed) + ",") == std::string::npos)) continue;
        const Case c = OrdinaryIntegerProgram(seed, shape);
        const Reference ref = SolveReference(FromProblem(c.p, c.kinds));
        const Judgement j = Judge(c, ref, enginetest::TestLimits(budget));
        ++tally[std::string(VerdictName(ref.verdict)) + (ref.proven ? "" : " (glp_intopt)")];
        // The node-limit message is the program's honest answer past its budget,
        // and this budget is a small part of a Solve's: such an ending is listed,
        // not failed. Any other failure (a wrong verdict, value or text) fails.
        const bool budgetEnded = j.status.rfind("\"The limit of", 0) == 0 &&
                                 std::all_of(j.failures.begin(), j.failures.end(),
                                             [](const std::string& f) { return f.rfind("verdict", 0) == 0; });
        if (!j.failures.empty() && !budgetEnded && ++failures <= 25) ADD_FAILURE() << Report(c, ref, j);
        if (budgetEnded && !j.failures.empty()) {
            const lpref::GlpkTimed glpk = lpref::TimedSolve(c.p, c.kinds, lpref::GlpkMethod::Intopt, 1.0);
            if (glpk.finished && kNodeLimitFailsWhereGlpkSettles) {
                const Judgement again = Judge(c, ref, enginetest::TestLimits(families::kAboutOneSecondOfWork));
                char took[48];
                std::snprintf(took, sizeof took, "glp_intopt settles it in %.1f ms; ", 1000 * glpk.seconds);
                if (!again.failures.empty() && ++failures <= 25) ADD_FAILURE() << took << Report(c, ref, again);
            } else if (glpk.finished) {
                std::printf("[ limit where glp_intopt settles it ] %s: glp_intopt %.1f ms\n", c.name.c_str(), 1000 * glpk.seconds);
            }
        }
        for (const std::string& f : j.failures) {  // what went wrong, by kind
            std::string kind = f.rfind("verdict", 0) == 0 ? "verdict " + j.status : f.substr(0, f.find_first_of(":,\"-0123456789"));
            while (!kind.empty() && kind.back() == ' ') kind.pop_back();
            kind.erase(std::remove_if(kind.begin(), kind.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }),
                       kind.end());
            ++failureKinds[kind.substr(0, 48)];
        }
        if (!j.failures.empty() && j.status.rfind("Optimal", 0) != 0 && ref.verdict == Verdict::Optimal)
            unanswered += " " + std::to_string(seed);
        if (list)
            std::printf("[ listed ] %u %s %s %s %s\n", seed, VerdictName(ref.verdict),
                        ref.verdict == Verdict::Optimal ? ref.objective.get_str().c_str() : "-",
                        j.failures.empty() ? "right" : budgetEnded ? "limit" : "wrong", j.status.c_str());
        if (ref.verdict == Verdict::Unsure)  // GLPK could not settle it: only an answer's point is judged
            std::printf("[ unjudged ] %s: %s; the engine: %s; GLPK: %s\n", c.name.c_str(), Describe(c.p, c.kinds).c_str(),
                        j.summary.c_str(), ref.note.c_str());
    }
    std::string t;
    for (const auto& [k, v] : tally) t += " " + k + ": " + std::to_string(v) + ";";
    t += " failures by kind:";
    for (const auto& [k, v] : failureKinds) t += " [" + k + "] " + std::to_string(v) + ";";
    EXPECT_EQ(failures, 0) << "of " << count << " programs;" << t;
    std::printf("[ ordinary integer programs ] %ld judged;%s %d failed\n", count, t.c_str(), failures);
    if (!unanswered.empty()) std::printf("[ optima not given ] seeds%s\n", unanswered.c_str());
}

// Programs of the set that the engine before the exact search answered within
// a budget, and the exact search at first did not. 611027, 612053, 613709 and
// 613752 (within the suite's budget): each infeasible node whose floating proof
// rounding had spoiled was solved again in rational arithmetic, far dearer than
// the node itself. 613484 (within the program's): with no incumbent yet, the
// search followed nodes whose integer columns were whole but for a trace, up
// two columns without an upper bound without end; the whole values with the
// continuous columns moved a little are an incumbent that ends it. Each is
// answered exactly within that budget.
TEST(ExactOrdinaryIntegers, AnsweredWithinTheBudgetTheEngineNeededBefore) {
    const long long suite = enginetest::TestLimits().workBudget, program = JudgeLimits().workBudget;
    const std::vector<std::pair<std::uint32_t, long long>> cases = {
        {611027, suite}, {612053, suite}, {613709, suite}, {613752, suite}, {613484, program}};
    for (const auto& [seed, budget] : cases) {
        const Case c = OrdinaryIntegerProgram(seed);
        const Reference ref = SolveReference(FromProblem(c.p, c.kinds));
        ASSERT_EQ(ref.verdict, Verdict::Optimal) << c.name << ": " << ref.note;
        const Judgement j = Judge(c, ref, enginetest::TestLimits(budget));
        EXPECT_TRUE(j.failures.empty()) << Report(c, ref, j);
    }
}

}  // namespace
