#pragma once
// Seeded families of programs a user types, shared by the tests and the
// benchmarks: linear programs with data of fifteen significant digits spread
// over many magnitudes, Klee-Minty cubes, and integer programs of the shapes
// students bring (knapsacks, general integers, mixed programs with equality
// rows, assignment and set cover, fixed charge with general lots, knapsacks
// with right-hand sides up to 2^32, infeasible programs whose relaxation is
// feasible). Every number is a decimal of at most fifteen significant digits,
// so the double a cell holds reads back as the decimal the generator meant.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace families {

using enginetest::EQ;
using enginetest::GE;
using enginetest::LE;
using enginetest::Problem;

// Column kinds, with the values lpref::Kind and exactjudge::Kind use.
enum Kind { Continuous = 0, General = 1, Binary = 2 };

struct Program {
    std::string name;
    Problem p;
    std::vector<int> kinds;  // empty: a linear program
};

inline std::size_t U(int k) { return static_cast<std::size_t>(k); }

// A work budget of about one second of a release build's work (a unit is 0.32
// to 0.44 ns there): the engine's side of "answered within a second".
inline constexpr long long kAboutOneSecondOfWork = 2'500'000'000LL;

inline void SetKinds(Program& g, std::vector<int> kinds) {
    g.kinds = std::move(kinds);
    g.p.integerSection = enginetest::IntegerSection(g.kinds);
}

// units / 10^decimals as the double a cell holds for that decimal.
inline double Dec(long long units, int decimals) {
    const bool negative = units < 0;
    std::string digits = std::to_string(negative ? -units : units);
    if (decimals > 0) {
        if (digits.size() <= U(decimals)) digits.insert(0, U(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - U(decimals), ".");
    }
    return std::strtod(((negative ? "-" : "") + digits).c_str(), nullptr);
}

inline long long Pick(std::mt19937_64& g, long long lo, long long hi) {
    return std::uniform_int_distribution<long long>(lo, hi)(g);
}

// --- Linear programs -------------------------------------------------------------

// A decimal of fifteen significant digits, the last not 0, with the given
// whole part (its digits count among the fifteen), times 10^k.
inline double FifteenDigits(std::mt19937_64& g, long long whole, int k = 0) {
    const int decimals = 15 - static_cast<int>(std::to_string(whole).size());
    long long ten = 1;
    for (int d = 1; d < decimals; ++d) ten *= 10;
    std::string frac = std::to_string(Pick(g, 0, ten - 1) * 10 + Pick(g, 1, 9));
    frac.insert(0, U(decimals) - frac.size(), '0');
    return std::strtod((std::to_string(whole) + "." + frac + "e" + std::to_string(k)).c_str(), nullptr);
}

// Every entry of fifteen significant digits: costs with a whole part of 1 to
// 999, matrix entries the same times 10^k with k drawn from [kLo, kHi],
// right-hand sides from 1000 to 99999. With "<" rows the program maximizes; with ">" rows it
// minimizes. All entries are positive: feasible and bounded either way.
inline Problem WideDataLP(std::uint32_t seed, int m, int n, int kLo, int kHi, int rel = LE) {
    std::mt19937_64 g(seed);
    Problem p;
    p.opt = rel == GE ? 1 : 0;
    for (int j = 0; j < n; ++j) p.c.push_back(FifteenDigits(g, Pick(g, 1, 999)));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        for (int j = 0; j < n; ++j) a.push_back(FifteenDigits(g, Pick(g, 1, 999), static_cast<int>(Pick(g, kLo, kHi))));
        p.row(a, rel, FifteenDigits(g, Pick(g, 1000, 99999)));
    }
    return p;
}

// The wide programs of the tests and benchmarks: 50x100 with k in -3..3 and
// in -20..20, 25x50 with k in -6..6, 50x100 with ">" rows and k in -150..150.
inline std::vector<Program> WideDataPrograms() {
    return {{"Wide_50x100_k3", WideDataLP(6703, 50, 100, -3, 3), {}},
            {"Wide_50x100_k20", WideDataLP(6720, 50, 100, -20, 20), {}},
            {"Wide_25x50_k6", WideDataLP(6706, 25, 50, -6, 6), {}},
            {"Wide_50x100_GreaterRows_k150", WideDataLP(6750, 50, 100, -150, 150, GE), {}}};
}

// The Klee-Minty cube of n variables in powers of ten: maximize
// sum 10^(n-j) Xj subject to 2 sum_{j<i} 10^(i-j) Xj + Xi <= 100^(i-1). Dantzig's
// rule visits all 2^n vertices; the optimum is Xn = 100^(n-1), objective the same.
inline Problem KleeMinty(int n) {
    auto tenTo = [](int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); };
    Problem p;
    p.opt = 0;
    for (int j = 1; j <= n; ++j) p.c.push_back(tenTo(n - j));
    for (int i = 1; i <= n; ++i) {
        std::vector<double> a(U(n), 0.0);
        for (int j = 1; j < i; ++j) a[U(j - 1)] = 2 * tenTo(i - j);
        a[U(i - 1)] = 1;
        p.row(a, LE, tenTo(2 * (i - 1)));
    }
    return p;
}

// --- Integer programs --------------------------------------------------------------

enum class Family {
    BinaryKnapsack,     // one row, 10 to 100 binaries
    MultiKnapsack,      // two to five rows, 10 to 100 binaries
    GeneralIntegers,    // 5 to 30 general integers, coefficients 1 to 99, "<" rows
    MixedEquality,      // half the columns continuous, a third of the rows "="
    Assignment,         // assignments of 5 to 10, tasks to agents with capacities
    SetCover,           // ">" 1 rows over binaries
    FixedChargeLots,    // general lots switched by binaries with M of 20 to 60, ">" demand rows
    LargeRhsKnapsack,   // one to three rows of general integers, right-hand sides up to 2^32
    InfeasibleInteger,  // relaxation feasible, no integer point
    TwoVariableChain,   // the two-variable programs whose search walked a chain of nodes
};

inline const std::vector<Family>& IntegerFamilies() {
    static const std::vector<Family> all = {Family::BinaryKnapsack,  Family::MultiKnapsack,   Family::GeneralIntegers,
                                            Family::MixedEquality,   Family::Assignment,      Family::SetCover,
                                            Family::FixedChargeLots, Family::LargeRhsKnapsack, Family::InfeasibleInteger,
                                            Family::TwoVariableChain};
    return all;
}

inline const char* FamilyName(Family f) {
    switch (f) {
        case Family::BinaryKnapsack: return "BinaryKnapsack";
        case Family::MultiKnapsack: return "MultiKnapsack";
        case Family::GeneralIntegers: return "GeneralIntegers";
        case Family::MixedEquality: return "MixedEquality";
        case Family::Assignment: return "Assignment";
        case Family::SetCover: return "SetCover";
        case Family::FixedChargeLots: return "FixedChargeLots";
        case Family::LargeRhsKnapsack: return "LargeRhsKnapsack";
        case Family::InfeasibleInteger: return "InfeasibleInteger";
        case Family::TwoVariableChain: return "TwoVariableChain";
    }
    return "";
}

// A coefficient from lo to hi: whole, or with two decimals (hundredths).
// Coefficients are kept in hundredths so that sums are exact.
struct Coef {
    std::mt19937_64& g;
    bool twoDecimals;
    long long operator()(long long lo, long long hi) const {
        return twoDecimals ? Pick(g, lo * 100, hi * 100) : Pick(g, lo, hi) * 100;
    }
};

inline double Hundredths(long long v) { return Dec(v, 2); }

// A row of hundredths as doubles.
inline std::vector<double> Doubles(const std::vector<long long>& a) {
    std::vector<double> out;
    for (long long v : a) out.push_back(Hundredths(v));
    return out;
}

// Value of `size` from lo to hi spread over index 0..count-1.
inline int Spread(int index, int count, int lo, int hi) {
    return count <= 1 ? lo : lo + (hi - lo) * index / (count - 1);
}

// A program in the given sense over n columns valued (or costing) 1 to 99 each.
inline Program Priced(std::mt19937_64& g, bool twoDecimals, int opt, int n) {
    Coef coef{g, twoDecimals};
    Program r;
    r.p.opt = opt;
    for (int j = 0; j < n; ++j) r.p.c.push_back(Hundredths(coef(1, 99)));
    return r;
}

// m "<" rows of coefficients 1 to 99 (one in five 0 where sparse), each
// right-hand side lo to hi percent of its row's sum.
inline void CapacityRows(std::mt19937_64& g, bool twoDecimals, Problem& p, int m, int n, bool sparse, int lo, int hi) {
    Coef coef{g, twoDecimals};
    for (int i = 0; i < m; ++i) {
        std::vector<long long> a;
        long long sum = 0;
        for (int j = 0; j < n; ++j) sum += a.emplace_back(sparse && Pick(g, 0, 4) == 0 ? 0 : coef(1, 99));
        p.row(Doubles(a), LE, Hundredths(sum * Pick(g, lo, hi) / 100));
    }
}

// Maximize values of 1 to 99 over m capacity rows.
inline Program Capacities(std::mt19937_64& g, bool twoDecimals, int m, int n, int kind) {
    Program r = Priced(g, twoDecimals, 0, n);
    if (kind == Binary) {
        CapacityRows(g, twoDecimals, r.p, m, n, false, 35, 60);
    } else {
        CapacityRows(g, twoDecimals, r.p, m, n, true, 50, 400);
        CapacityRows(g, twoDecimals, r.p, 1, n, false, 100, 500);  // every column bounded
    }
    SetKinds(r, std::vector<int>(U(n), kind));
    return r;
}

// Rows through a point (integers on the integer columns, tenths on the
// continuous ones), a third of them "=", and a row over all columns that bounds
// the program in either sense.
inline Program MixedWithEqualities(std::mt19937_64& g, bool twoDecimals, int m, int n) {
    Coef coef{g, twoDecimals};
    Program r;
    r.p.opt = static_cast<int>(Pick(g, 0, 1));
    std::vector<int> kinds(U(n));
    std::vector<long long> x0(U(n));  // tenths
    for (int j = 0; j < n; ++j) {
        kinds[U(j)] = j % 2 == 0 ? Continuous : Pick(g, 0, 2) == 0 ? Binary : General;
        x0[U(j)] = kinds[U(j)] == Continuous ? Pick(g, 0, 200) : kinds[U(j)] == Binary ? 10 * Pick(g, 0, 1) : 10 * Pick(g, 0, 9);
        r.p.c.push_back(Hundredths(coef(-20, 40)));
    }
    for (int i = 0; i < m; ++i) {
        std::vector<long long> a;
        long long ax = 0;  // thousandths
        for (int j = 0; j < n; ++j) ax += a.emplace_back(Pick(g, 0, 3) == 0 ? 0 : coef(-9, 20)) * x0[U(j)];
        const int rel = i % 3 == 0 ? EQ : Pick(g, 0, 1) ? LE : GE;
        const long long slack = rel == EQ ? 0 : 1000 * Pick(g, 0, 30);
        r.p.row(Doubles(a), rel, Dec(rel == GE ? ax - slack : ax + slack, 3));
    }
    std::vector<long long> ones(U(n), 100);
    long long total = 0;
    for (long long v : x0) total += v;
    r.p.row(Doubles(ones), LE, Dec(total + 500, 1));
    SetKinds(r, kinds);
    return r;
}

// k x k assignment (each row and column "= 1", minimize), or tasks to agents
// with the agents' capacities as "<" rows.
inline Program AssignmentShape(std::mt19937_64& g, bool twoDecimals, int size, bool generalized) {
    // At most 100 columns, the LP window's capacity.
    const int tasks = generalized ? 2 * size : size, agents = generalized ? std::min(5, 100 / tasks) : size;
    const int n = agents * tasks;
    Coef coef{g, twoDecimals};
    Program r = Priced(g, twoDecimals, 1, n);
    for (int t = 0; t < tasks; ++t) {
        std::vector<double> a(U(n), 0.0);
        for (int s = 0; s < agents; ++s) a[U(s * tasks + t)] = 1;
        r.p.row(a, EQ, 1);
    }
    for (int s = 0; s < agents; ++s) {
        std::vector<long long> a(U(n), 0);
        long long sum = 0;
        for (int t = 0; t < tasks; ++t) sum += a[U(s * tasks + t)] = generalized ? coef(1, 30) : 100;
        if (generalized)
            r.p.row(Doubles(a), LE, Hundredths(sum * Pick(g, 120, 160) / (100 * agents)));
        else
            r.p.row(Doubles(a), EQ, 1);
    }
    SetKinds(r, std::vector<int>(U(n), Binary));
    return r;
}

inline Program SetCoverShape(std::mt19937_64& g, bool twoDecimals, int m, int n) {
    Program r = Priced(g, twoDecimals, 1, n);
    for (int i = 0; i < m; ++i) {
        std::vector<double> a(U(n), 0.0);
        int covered = 0;
        for (int j = 0; j < n; ++j)
            if (Pick(g, 0, 99) < 15) a[U(j)] = 1, ++covered;
        while (covered < 2) {
            const int j = static_cast<int>(Pick(g, 0, n - 1));
            if (a[U(j)] == 0) a[U(j)] = 1, ++covered;
        }
        r.p.row(a, GE, 1);
    }
    SetKinds(r, std::vector<int>(U(n), Binary));
    return r;
}

// Products j with a lot Xj (general integer) and a switch Yj (binary):
// Xj - Mj Yj <= 0 with Mj from 20 to 60, demand rows ">" over the lots, costs of
// two decimals per unit and per switch; minimize.
inline Program FixedChargeWithLots(std::mt19937_64& g, bool twoDecimals, int products, int demands) {
    Coef coef{g, twoDecimals};
    Program r;
    r.p.opt = 1;
    const int n = 2 * products;
    std::vector<int> kinds(U(n), General), big(U(products));
    for (int j = 0; j < products; ++j) r.p.c.push_back(Hundredths(Pick(g, 100, 2000)));
    for (int j = 0; j < products; ++j) {
        r.p.c.push_back(Hundredths(Pick(g, 2000, 20000)));
        kinds[U(products + j)] = Binary;
    }
    for (int j = 0; j < products; ++j) {
        big[U(j)] = static_cast<int>(Pick(g, 20, 60));
        std::vector<double> a(U(n), 0.0);
        a[U(j)] = 1;
        a[U(products + j)] = -big[U(j)];
        r.p.row(a, LE, 0);
    }
    for (int i = 0; i < demands; ++i) {
        std::vector<long long> a(U(n), 0);
        long long most = 0;
        for (int j = 0; j < products; ++j)
            if (Pick(g, 0, 2) != 0) most += (a[U(j)] = coef(1, 9)) * big[U(j)];
        if (most == 0) most += (a[0] = coef(1, 9)) * big[0];
        r.p.row(Doubles(a), GE, Hundredths(most * Pick(g, 15, 45) / 100));
    }
    SetKinds(r, kinds);
    return r;
}

inline Program LargeRhs(std::mt19937_64& g, bool twoDecimals, int m, int n) {
    Coef coef{g, twoDecimals};
    Program r = Priced(g, twoDecimals, 0, n);
    for (int i = 0; i < m; ++i) {
        std::vector<long long> a;
        for (int j = 0; j < n; ++j) a.push_back(coef(1, 99));
        r.p.row(Doubles(a), LE, static_cast<double>(Pick(g, 1'000'000, 4'294'967'296LL)));
    }
    SetKinds(r, std::vector<int>(U(n), General));
    return r;
}

// No integer point, though the relaxation has points: an "=" row (or a pair of
// ">" and "<" rows closer than the gcd of their coefficients) whose terms are
// all multiples of some step the right-hand side is not; or binaries whose
// count is held between k + 0.3 and k + 0.7. A row over all columns keeps
// their sum within n.
inline Program NoIntegerPoint(std::mt19937_64& g, bool twoDecimals, int n, int shape) {
    Program r;
    r.p.opt = static_cast<int>(Pick(g, 0, 1));
    const long long step = twoDecimals ? Pick(g, 101, 999) : 100 * Pick(g, 2, 9);  // hundredths
    for (int j = 0; j < n; ++j) r.p.c.push_back(static_cast<double>(Pick(g, -9, 20)));
    std::vector<long long> a(U(n));
    long long steps = 0;
    for (int j = 0; j < n; ++j) steps += a[U(j)] = Pick(g, 1, 9);
    for (long long& v : a) v *= step;
    const long long whole = Pick(g, 1, steps - 1);  // a multiple of the step the rows can reach
    std::vector<int> kinds(U(n), General);
    if (shape == 0) {
        r.p.row(Doubles(a), EQ, Hundredths(step * whole + step / 2));
    } else if (shape == 1) {
        r.p.row(Doubles(a), GE, Hundredths(step * whole + step / 4));
        r.p.row(Doubles(a), LE, Hundredths(step * whole + 3 * step / 4));
    } else {
        kinds.assign(U(n), Binary);
        std::vector<double> ones(U(n), 1.0);
        const int k = static_cast<int>(Pick(g, 1, n - 1));
        r.p.row(ones, GE, k + 0.3);
        r.p.row(ones, LE, k + 0.7);
    }
    std::vector<double> ones(U(n), 1.0);
    r.p.row(ones, LE, static_cast<double>(n));
    SetKinds(r, kinds);
    return r;
}

// count programs of the family (the fixed ones whatever the count): the first
// half with whole coefficients, the second with two decimals, sizes spread
// over the family's range.
inline std::vector<Program> Programs(Family f, int count = 8) {
    std::vector<Program> out;
    if (f == Family::TwoVariableChain) {
        for (auto [c1, c2, a1, a2, b] : std::vector<std::tuple<double, double, double, double, double>>{
                 {15, 2, 36, 34, 4294967}, {11, 13, 12, 14, 12345677}, {15, 2, 36, 34, 42949}}) {
            Program r;
            r.p = enginetest::Make(0, {c1, c2}, {{{a1, a2}, LE, b}});
            SetKinds(r, {General, General});
            char name[64];
            std::snprintf(name, sizeof name, "TwoVariableChain_%.0fX1_%.0fX2_le%.0f", c1, c2, b);
            r.name = name;
            out.push_back(std::move(r));
        }
        return out;
    }
    const int half = (count + 1) / 2;
    for (int k = 0; k < count; ++k) {
        const bool twoDecimals = k >= half;
        const int index = twoDecimals ? k - half : k, of = twoDecimals ? count - half : half;
        const std::uint32_t seed = 68000 + 1000 * static_cast<std::uint32_t>(f) + static_cast<std::uint32_t>(k);
        std::mt19937_64 g(seed);
        Program r;
        switch (f) {
            case Family::BinaryKnapsack: r = Capacities(g, twoDecimals, 1, Spread(index, of, 10, 100), Binary); break;
            case Family::MultiKnapsack:
                r = Capacities(g, twoDecimals, 2 + index % 4, Spread(index, of, 10, 100), Binary);
                break;
            case Family::GeneralIntegers:
                r = Capacities(g, twoDecimals, 2 + index % 5, Spread(index, of, 5, 30), General);
                break;
            case Family::MixedEquality:
                r = MixedWithEqualities(g, twoDecimals, 3 + index % 6, Spread(index, of, 6, 30));
                break;
            case Family::Assignment:
                r = AssignmentShape(g, twoDecimals, Spread(index, of, 5, 10), index % 2 == 1);
                break;
            case Family::SetCover:
                r = SetCoverShape(g, twoDecimals, Spread(index, of, 10, 40), Spread(index, of, 15, 60));
                break;
            case Family::FixedChargeLots:
                r = FixedChargeWithLots(g, twoDecimals, Spread(index, of, 10, 25), 3 + index % 6);
                break;
            case Family::LargeRhsKnapsack:
                r = LargeRhs(g, twoDecimals, 1 + index % 3, Spread(index, of, 2, 10));
                break;
            case Family::InfeasibleInteger:
                r = NoIntegerPoint(g, twoDecimals, Spread(index, of, 3, 20), index % 3);
                break;
            case Family::TwoVariableChain: break;
        }
        r.name = std::string(FamilyName(f)) + (twoDecimals ? "_TwoDecimals" : "") + "_s" + std::to_string(seed) + "_" +
                 std::to_string(r.p.m()) + "x" + std::to_string(r.p.n());
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace families
