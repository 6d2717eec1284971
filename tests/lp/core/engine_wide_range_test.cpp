// The engine against a reference solver on programs whose numbers span a wide
// range, as courses pose them: big-M and fixed-charge rows (a capacity
// x <= M y with M from 10^4 to 10^6 beside a binary switch), one to three
// coefficients of 10^4 to 10^6 among ordinary ones, rows scaled by 10^5 and
// columns by 10^-3 (a budget in dollars beside rows in tons), coefficients down
// to 0.001, the textbook big-M method (artificial columns priced at M), and,
// beside them, ordinary programs of one magnitude. Linear and integer, 2 x 2
// to 50 x 100, seeded.
//
// Every verdict is judged from the data as entered: an optimum by its rows,
// dual prices, reduced costs and duality gap (linear programs) or by its rows,
// whole values and GLPK's integer optimum (integer programs); "No Feasible
// Solution" by a combination of rows no point meets (or GLPK's search for an
// integer program); "Problem is Unbounded." by a feasible point and a ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lp/core/LP_Engine.h"
#include "lp_reference.h"

using namespace enginetest;
using lpref::Binary;
using lpref::Continuous;
using lpref::General;
using lpref::Verdict;

namespace {

struct Case {
    std::string name;
    Problem p;
    std::vector<int> kinds;  // empty: a linear program
    bool integer() const { return !kinds.empty(); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The integer section the dialog writes for "Multiple Types Of Variables".
void SetKinds(Case& c, std::vector<int> kinds) {
    c.kinds = std::move(kinds);
    c.p.integerSection = {"BIN"};
    for (int j = 0; j < c.p.n(); ++j)
        if (c.kinds[static_cast<std::size_t>(j)] == Binary) c.p.integerSection.push_back(std::to_string(j + 1));
    c.p.integerSection.push_back("INT");
    for (int j = 0; j < c.p.n(); ++j)
        if (c.kinds[static_cast<std::size_t>(j)] == General) c.p.integerSection.push_back(std::to_string(j + 1));
    c.p.integerSection.push_back("");
}

Case Make(std::string name, Problem p, std::vector<int> kinds = {}) {
    Case c{std::move(name), std::move(p), {}};
    if (!kinds.empty()) SetKinds(c, std::move(kinds));
    return c;
}

// --- Programs from students' courses ------------------------------------------

std::vector<Case> CoursePrograms() {
    std::vector<Case> out;
    {  // MAX 10X1 - 100000X2; X1 - 100000X2 <= 0, X1 <= 0.4; X2 binary. Optimum 0.
        Problem p;
        p.c = {10, -100000};
        p.row({1, -100000}, LE, 0);
        p.row({1, 0}, LE, 0.4);
        out.push_back(Make("BigMSwitchBinary", p, {Continuous, Binary}));
    }
    {  // One coefficient of 10^6 beside ones: optimum 15 (X3 = 5).
        Problem p;
        p.c = {5, 4, 3};
        p.row({1000000, 1, 1}, LE, 728.5);
        p.row({2, 3, 1}, LE, 5);
        p.row({4, 1, 2}, LE, 11);
        out.push_back(Make("OneMillionCoefficient", p));
    }
    {  // Fixed charge, X3 and X4 binary: optimum -460450 (X4 = 1, X2 = 56.5).
        Problem p;
        p.c = {1, 700, -2500, -500000};
        p.row({1, 0, -100000, 0}, LE, 0);
        p.row({0, 1, 0, -100000}, LE, 0);
        p.row({5, 3, 0, 0}, GE, 64.5);
        p.row({5, 1, 0, 0}, LE, 56.5);
        out.push_back(Make("FixedChargeTwoSwitches", p, {Continuous, Continuous, Binary, Binary}));
        // The same with other costs and a looser last row: optimum -1000.
        p.c = {-10000, 700, -2500, -50000};
        p.b[3] = 70;
        out.push_back(Make("FixedChargeOtherCosts", p, {Continuous, Continuous, Binary, Binary}));
    }
    out.push_back(Make("SwitchedCapacityMillion", SwitchedCapacity(1000000)));
    out.push_back(Make("SwitchedCapacityFiftyThousand", SwitchedCapacity(50000)));
    {
        Problem p = SwitchedCapacity(1000000);
        out.push_back(Make("SwitchedCapacityMillionBinary", p, {0, 0, 0, Binary, 0, 0}));
    }
    return out;
}

// --- Seeded shapes ----------------------------------------------------------

struct Size {
    int m, n;
};
const Size kSizes[] = {{2, 2}, {3, 3}, {4, 6}, {6, 8}, {8, 12}, {12, 20}, {20, 40}, {30, 60}, {50, 100}};
const Size kIntegerSizes[] = {{2, 2}, {3, 4}, {4, 6}, {6, 8}, {8, 12}, {12, 20}};
// Searches over binaries alone grow fast: these stay small.
const Size kBinarySizes[] = {{2, 2}, {3, 4}, {4, 6}, {6, 8}, {8, 12}};

int Below(std::mt19937& g, int k) { return static_cast<int>(g() % static_cast<std::uint32_t>(k)); }
double Unit(std::mt19937& g) { return static_cast<double>(g() >> 8) / 16777216.0; }
// 10^4 to 10^6, one significant decimal as a student types it.
double Large(std::mt19937& g) {
    const double v = std::pow(10.0, 4 + 2 * Unit(g));
    const double e = std::pow(10.0, std::floor(std::log10(v)) - 1);
    return std::round(v / e) * e;
}

Problem Ordinary(std::uint32_t seed, Size s, int shape) {
    switch (shape % 3) {
        case 0: return RandomOptimalLP(seed, s.m, s.n);
        case 1: return RandomInfeasibleLP(seed, std::max(s.m, 3), s.n);
        default: return RandomUnboundedLP(seed, s.m, s.n);
    }
}

// One to three nonzero coefficients replaced by 10^4 to 10^6 of either sign.
Problem OneLarge(std::uint32_t seed, Size s, int shape) {
    Problem p = Ordinary(seed, s, shape);
    std::mt19937 g(seed * 7919u + 1);
    const int k = 1 + Below(g, 3);
    for (int t = 0; t < k; ++t) {
        const int i = Below(g, p.m()), j = Below(g, p.n());
        double& a = p.A[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        a = (a < 0 ? -1 : 1) * Large(g);
    }
    return p;
}

// Some rows (with their right-hand sides) times 10^5, some columns (with their
// costs) times 10^-3: the same program in other units.
Problem Rescaled(std::uint32_t seed, Size s, int shape) {
    Problem p = Ordinary(seed, s, shape);
    std::mt19937 g(seed * 104729u + 3);
    for (int i = 0; i < p.m(); ++i)
        if (Below(g, 3) == 0) {
            for (double& a : p.A[static_cast<std::size_t>(i)]) a *= 1e5;
            p.b[static_cast<std::size_t>(i)] *= 1e5;
        }
    for (int j = 0; j < p.n(); ++j)
        if (Below(g, 3) == 0) {
            for (auto& row : p.A) row[static_cast<std::size_t>(j)] *= 1e-3;
            p.c[static_cast<std::size_t>(j)] *= 1e-3;
        }
    return p;
}

// A quarter of the coefficients made small: 0.001 to 0.099.
Problem SmallCoefficients(std::uint32_t seed, Size s, int shape) {
    Problem p = Ordinary(seed, s, shape);
    std::mt19937 g(seed * 15485863u + 5);
    for (auto& row : p.A)
        for (double& a : row)
            if (a != 0 && Below(g, 4) == 0) a = (a < 0 ? -1 : 1) * (1 + Below(g, 99)) / 1000.0;
    return p;
}

// The textbook big-M method typed in by hand: every "=" and ">" row gets its own
// artificial column, priced at M against the objective.
Problem TextbookBigM(std::uint32_t seed, Size s, int shape) {
    Problem p = Ordinary(seed, s, shape);
    std::mt19937 g(seed * 32452843u + 7);
    const double M = Below(g, 2) == 0 ? 1e5 : 1e6;
    for (int i = 0; i < p.m(); ++i) {
        if (p.rel[static_cast<std::size_t>(i)] == LE || p.n() >= 100) continue;
        for (auto& row : p.A) row.push_back(0.0);
        p.A[static_cast<std::size_t>(i)].back() = 1;
        p.c.push_back(p.opt == 1 ? M : -M);
    }
    return p;
}

// Fixed-charge programs: k facilities each with a capacity row x_j <= M_j y_j, a
// fixed cost on y_j, demand rows over the x's and a few ordinary side rows.
// Binary y's in the integer version, y_j <= 1 rows in the linear one.
Case FixedCharge(const std::string& name, std::uint32_t seed, Size s, bool integer) {
    std::mt19937 g(seed);
    const int k = std::max(1, std::min(integer ? 5 : 12, s.n / 3));
    const int nx = s.n - k;
    Problem p;
    p.opt = Below(g, 2);
    const double sign = p.opt == 1 ? 1.0 : -1.0;  // costs are paid
    for (int j = 0; j < nx; ++j) p.c.push_back(sign * (1 + Below(g, 40)) / (Below(g, 2) == 0 ? 1.0 : 10.0));
    for (int j = 0; j < k; ++j) p.c.push_back(sign * (Below(g, 2) == 0 ? Large(g) / 10 : 100 + Below(g, 900)));
    const int n = p.n();
    std::vector<int> kinds(static_cast<std::size_t>(n), Continuous);
    for (int j = 0; j < k; ++j) {
        // x's owned by switch j: every k-th one starting at j.
        std::vector<double> a(static_cast<std::size_t>(n), 0.0);
        for (int x = j; x < nx; x += k) a[static_cast<std::size_t>(x)] = 1;
        a[static_cast<std::size_t>(nx + j)] = -Large(g);
        p.row(a, LE, 0);
        if (integer)
            kinds[static_cast<std::size_t>(nx + j)] = Binary;
        else if (p.m() < s.m)
            p.row(Row(n, {{nx + j + 1, 1}}), LE, 1);
    }
    const double total = 20 + Below(g, 200);
    while (p.m() < s.m) {
        std::vector<double> a(static_cast<std::size_t>(n), 0.0);
        const int kind = Below(g, 3);
        double rhs;
        int rel;
        if (kind == 0) {  // demand over all x
            for (int x = 0; x < nx; ++x) a[static_cast<std::size_t>(x)] = 1 + Below(g, 3);
            rel = GE;
            rhs = total;
        } else if (kind == 1) {  // a limit on a few x
            for (int x = 0; x < nx; ++x)
                if (Below(g, 3) == 0) a[static_cast<std::size_t>(x)] = 1 + Below(g, 9) / 2.0;
            rel = LE;
            rhs = total * (1 + Below(g, 4)) / 2;
        } else {  // a balance between two x
            const int u = Below(g, nx), v = Below(g, nx);
            a[static_cast<std::size_t>(u)] += 1;
            a[static_cast<std::size_t>(v)] -= 0.5 + Below(g, 3);
            rel = Below(g, 2) == 0 ? LE : GE;
            rhs = Below(g, 10);
        }
        p.row(a, rel, rhs);
    }
    Case c = Make(name, p);
    if (integer) SetKinds(c, kinds);
    return c;
}

// Ordinary binary and general integer programs with one to three rows made
// big-M: a coefficient of 10^4 to 10^6 on a binary.
Case BigMIntegers(const std::string& name, std::uint32_t seed, Size s) {
    Problem p = RandomBinaryIP(seed, s.m, s.n);
    std::mt19937 g(seed * 2654435761u + 9);
    std::vector<int> kinds(static_cast<std::size_t>(p.n()), Binary);
    // Half the columns become continuous and nonnegative, each owned by a
    // binary through a big-M row.
    const int rows = 1 + Below(g, 3);
    for (int t = 0; t < rows; ++t) {
        const int x = Below(g, p.n()), y = (x + 1 + Below(g, p.n() - 1)) % p.n();
        kinds[static_cast<std::size_t>(x)] = Continuous;
        kinds[static_cast<std::size_t>(y)] = Binary;
        std::vector<double> a(static_cast<std::size_t>(p.n()), 0.0);
        a[static_cast<std::size_t>(x)] = 1;
        a[static_cast<std::size_t>(y)] = -Large(g);
        p.row(a, LE, 0);
    }
    p.integerSection.clear();
    Case c = Make(name, p);
    SetKinds(c, kinds);
    return c;
}

std::vector<Case> AllCases() {
    std::vector<Case> out = CoursePrograms();
    const char* shapeNames[] = {"Optimal", "Infeasible", "Unbounded"};
    auto add = [&](const char* family, Problem (*make)(std::uint32_t, Size, int), int count, std::uint32_t base) {
        for (int k = 0; k < count; ++k) {
            const Size s = kSizes[k % std::size(kSizes)];
            const int shape = k % 5 < 3 ? 0 : k % 5 == 3 ? 1 : 2;  // mostly optimal
            const std::uint32_t seed = base + static_cast<std::uint32_t>(k);
            out.push_back(Make(std::string(family) + shapeNames[shape] + std::to_string(s.m) + "x" +
                                   std::to_string(s.n) + "_" + std::to_string(seed),
                               make(seed, s, shape)));
        }
    };
    add("Ordinary", Ordinary, 12, 1000);
    add("OneLarge", OneLarge, 18, 2000);
    add("Rescaled", Rescaled, 18, 3000);
    add("SmallCoefficients", SmallCoefficients, 12, 4000);
    add("TextbookBigM", TextbookBigM, 12, 5000);
    for (int k = 0; k < 10; ++k) {
        const Size s = kSizes[(k + 2) % std::size(kSizes)];
        const std::uint32_t seed = 6000 + static_cast<std::uint32_t>(k);
        out.push_back(FixedCharge("FixedChargeLP" + std::to_string(s.m) + "x" + std::to_string(s.n) + "_" +
                                      std::to_string(seed),
                                  seed, s, false));
    }
    for (int k = 0; k < 14; ++k) {
        const Size s = kIntegerSizes[k % std::size(kIntegerSizes)];
        const std::uint32_t seed = 7000 + static_cast<std::uint32_t>(k);
        out.push_back(FixedCharge("FixedChargeIP" + std::to_string(s.m) + "x" + std::to_string(s.n) + "_" +
                                      std::to_string(seed),
                                  seed, s, true));
    }
    // Two fixed-charge integer programs at full size, with few switches.
    out.push_back(FixedCharge("FixedChargeIP50x100_7100", 7100, {50, 100}, true));
    out.push_back(FixedCharge("FixedChargeIP30x60_7101", 7101, {30, 60}, true));
    for (int k = 0; k < 10; ++k) {
        const Size s = kBinarySizes[k % std::size(kBinarySizes)];
        const std::uint32_t seed = 8000 + static_cast<std::uint32_t>(k);
        out.push_back(BigMIntegers("BigMBinaries" + std::to_string(s.m) + "x" + std::to_string(s.n) + "_" +
                                       std::to_string(seed),
                                   seed, s));
    }
    for (int k = 0; k < 6; ++k) {  // ordinary integer programs of one magnitude
        const Size s = kBinarySizes[k % std::size(kBinarySizes)];
        const std::uint32_t seed = 9000 + static_cast<std::uint32_t>(k);
        Problem p = k % 2 == 0 ? RandomBinaryIP(seed, s.m, s.n) : RandomGeneralIP(seed, s.m, s.n);
        p.integerSection.clear();
        out.push_back(Make("OrdinaryIP" + std::to_string(s.m) + "x" + std::to_string(s.n) + "_" + std::to_string(seed),
                           p, std::vector<int>(static_cast<std::size_t>(p.n()), k % 2 == 0 ? Binary : General)));
    }
    return out;
}

Verdict EngineVerdict(const qv::EngineResult& r) {
    switch (r.status) {
        case qv::EngineStatus::Optimal: return Verdict::Optimal;
        case qv::EngineStatus::Infeasible: return Verdict::Infeasible;
        case qv::EngineStatus::Unbounded: return Verdict::Unbounded;
        default: return Verdict::Unknown;
    }
}

// The program's own budget: the exact side's work on these wide numbers is
// charged at what it costs, which a tenth of the budget no longer covers.
const long long kWorkBudget = qv::EngineLimits{}.workBudget;

class EngineAgainstReference : public ::testing::TestWithParam<Case> {};

TEST_P(EngineAgainstReference, VerdictAndOptimumHoldOnTheDataAsEntered) {
    const Case& c = GetParam();
    const lpref::Reference ref = lpref::Solve(c.p, c.kinds);
    ASSERT_NE(ref.verdict, Verdict::Unknown) << "reference: " << ref.note;

    qv::LPBlock lp;
    // Ten times the work of the longest search here (an ordinary 6 x 8
    // integer program), so that a search gone astray ends within seconds.
    const qv::EngineResult r = SolveLP(lp, c.p, c.integer() ? 1 : 0, TestLimits(kWorkBudget));
    ASSERT_EQ(lpref::VerdictName(EngineVerdict(r)), std::string(lpref::VerdictName(ref.verdict)))
        << "engine: " << (r.optimal() ? "Optimal Solution " + std::to_string(r.objectiveValue()) : r.message)
        << "; reference optimum " << ref.objective;
    if (ref.verdict != Verdict::Optimal) return;

    const std::vector<double> x = Solution(lp);
    if (c.integer()) {
        EXPECT_EQ(lpref::RowViolation(c.p, x, c.kinds), "");
    } else {
        std::vector<double> y;
        for (int i = 1; i <= c.p.m(); ++i) y.push_back(lp.dblDualPrices(i));
        EXPECT_EQ(lpref::OptimalityFailure(c.p, x, y), "");
    }
    // The objective the window shows, and the one of the values it shows.
    double scale = 0;
    for (int j = 0; j < c.p.n(); ++j)
        scale += std::fabs(c.p.c[static_cast<std::size_t>(j)] * ref.x[static_cast<std::size_t>(j)]);
    const double tol = lpref::kRelTol * std::max(scale, 1e-9);
    EXPECT_NEAR(r.objectiveValue(), ref.objective, tol);
    EXPECT_NEAR(Objective(c.p, x), ref.objective, tol);
}

INSTANTIATE_TEST_SUITE_P(Seeded, EngineAgainstReference, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The certificates themselves: each refuses an answer it must refuse.
TEST(ReferenceCertificates, RefuseWrongAnswers) {
    // The ten-row program with M = 10^6 at its true optimum, and with the switch
    // set to 0 (the row then broken by one unit).
    const Problem p = SwitchedCapacity(1000000);
    const lpref::Reference ref = lpref::Solve(p);
    ASSERT_EQ(ref.verdict, Verdict::Optimal) << ref.note;
    EXPECT_EQ(lpref::OptimalityFailure(p, ref.x, ref.y), "");
    std::vector<double> x = ref.x;
    ASSERT_GT(x[3], 0.0);
    x[3] = 0;
    EXPECT_NE(lpref::RowViolation(p, x), "");
    // Dual prices of the wrong sign, or a gap between the objectives.
    std::vector<double> y = ref.y;
    for (double& v : y) v = -v;
    EXPECT_NE(lpref::OptimalityFailure(p, ref.x, y), "");
    // A binary at 4e-6 is no whole value.
    EXPECT_NE(lpref::RowViolation({0, {10, -100000}, {{1, -100000}, {1, 0}}, {LE, LE}, {0, 0.4}, {}},
                                  {0.4, 4e-6}, {Continuous, Binary}),
              "");
    // Farkas multipliers and rays that do not prove anything.
    Problem q;
    q.c = {1, 1};
    q.row({1, 1}, LE, 4);
    q.row({1, 1}, GE, 5);
    EXPECT_EQ(lpref::FarkasFailure(q, {1, -1}), "");
    EXPECT_NE(lpref::FarkasFailure(q, {1, -0.5}), "");
    EXPECT_NE(lpref::RayFailure(q, {1, 0}), "");
}

}  // namespace
