// The program families of program_families.h, judged exactly (exact_judge.h).
//
// Integer programs of the shapes students type: binary knapsacks and
// multi-knapsacks, general integers, mixed programs with "=" rows, assignments
// and set covers, fixed charge with general lots, knapsacks with right-hand
// sides up to 2^32, programs without an integer point, and the two-variable
// programs whose search walked a chain of nodes; each family with whole and
// with two-decimal coefficients. Where glp_intopt settles a program within a
// second, the engine must settle it within about a second of work (a budget,
// not a clock): the exact verdict, its point whole and within every row in
// rational arithmetic, its objective the exact optimum; a node-limit ending
// fails. A program GLPK does not settle within the second is skipped.
//
// Linear programs of fifteen-digit data over many magnitudes and Klee-Minty
// cubes of 16 to 30 variables: answered within about a second of work, the
// shown basis proved optimal in rational arithmetic, the cubes' optimum
// 100^(n-1). The engine's own basis is wrong on all of them (or its run ends
// at its guard); the exact side's re-solve from it must find the optimum
// within the budget (the rational simplex alone takes minutes on the wide
// data and 2^n steps on the cubes).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "exact_judge.h"
#include "lp_reference.h"
#include "program_families.h"

using namespace exactjudge;

namespace {

std::vector<Case> Programs() {
    std::vector<Case> out;
    for (families::Family f : families::IntegerFamilies())
        for (const families::Program& g : families::Programs(f)) out.push_back(MakeCase(g.name, g.p, g.kinds));
    return out;
}

class IntegerFamilies : public ::testing::TestWithParam<Case> {};

TEST_P(IntegerFamilies, SettledExactlyWhereGlpkSettlesItInASecond) {
    const Case& c = GetParam();
    const lpref::GlpkTimed glpk = lpref::TimedSolve(c.p, c.kinds, lpref::GlpkMethod::Intopt, 1.0);
    if (!glpk.finished) GTEST_SKIP() << c.name << ": glp_intopt does not settle it within a second";
    const Reference ref = SolveReference(FromProblem(c.p, c.kinds));
    ASSERT_NE(ref.verdict, Verdict::Unsure) << c.name << ": the reference is unsure (" << ref.how << "): " << ref.note;
    const Judgement j = Judge(c, ref, enginetest::TestLimits(families::kAboutOneSecondOfWork));
    EXPECT_TRUE(j.failures.empty()) << Report(c, ref, j);
}

INSTANTIATE_TEST_SUITE_P(Families, IntegerFamilies, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

std::vector<Case> WideProgramsAndCubes() {
    std::vector<Case> out;
    // The ">" rows of 10^150 spread are measured in bench/ only: the judge's own
    // proof of their basis, on integers of thousands of digits, takes minutes in
    // a debug build.
    for (const families::Program& g : families::WideDataPrograms())
        if (g.name.find("k150") == std::string::npos) out.push_back(MakeCase(g.name, g.p));
    for (int n = 16; n <= 30; ++n) out.push_back(MakeCase("KleeMinty_" + std::to_string(n), families::KleeMinty(n)));
    return out;
}

class WideDataAndCubes : public ::testing::TestWithParam<Case> {};

TEST_P(WideDataAndCubes, AnsweredAndProvedOptimal) {
    const Case& c = GetParam();
    Reference ref;  // the cubes' optimum is known; the wide programs' basis is proved optimal by the judge
    if (c.name.rfind("KleeMinty_", 0) == 0) {
        ref.verdict = Verdict::Optimal;
        ref.objective = Q(Pow10(2 * (c.p.n() - 1)));
        ref.proven = true;
        ref.how = "the cube's optimum";
    }
    const Judgement j = Judge(c, ref, enginetest::TestLimits(families::kAboutOneSecondOfWork));
    EXPECT_EQ(j.status, "Optimal") << c.name;
    EXPECT_TRUE(j.failures.empty()) << Report(c, ref, j);
}

INSTANTIATE_TEST_SUITE_P(Programs, WideDataAndCubes, ::testing::ValuesIn(WideProgramsAndCubes()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The generators' numbers are the decimals they mean: whole or of two decimals
// in the integer families (fixed charge's costs always of two), fifteen
// significant digits in the wide LPs; every program fits the LP window.
TEST(ProgramFamilies, NumbersAreTheDecimalsMeant) {
    auto decimals = [](double v) {
        Q q = Decimal(v);
        int d = 0;
        while (q.get_den() != 1) q *= 10, ++d;
        return d;
    };
    for (families::Family f : families::IntegerFamilies())
        for (const families::Program& g : families::Programs(f)) {
            EXPECT_LE(g.p.m(), 50) << g.name;
            EXPECT_LE(g.p.n(), 100) << g.name;
            const int most = g.name.find("_TwoDecimals_") != std::string::npos ? 2 : 0;
            for (double v : g.p.c) EXPECT_LE(decimals(v), f == families::Family::FixedChargeLots ? 2 : most) << g.name << ": " << v;
            for (const auto& row : g.p.A)
                for (double v : row) EXPECT_LE(decimals(v), most) << g.name << ": " << v;
        }
    for (auto [lo, hi, rel] : {std::tuple{-3, 3, LE}, {-150, 150, GE}}) {
        const Problem p = families::WideDataLP(5, 4, 6, lo, hi, rel);
        std::vector<double> all = p.c;
        all.insert(all.end(), p.b.begin(), p.b.end());
        for (const auto& row : p.A) all.insert(all.end(), row.begin(), row.end());
        for (double v : all) {
            Q q = Decimal(v);
            while (q.get_den() != 1) q *= 10;
            mpz_class digits = q.get_num();
            while (digits % 10 == 0) digits /= 10;
            EXPECT_EQ(digits.get_str().size(), 15u) << v;
        }
    }
}

// The cube is the textbook one: its exact optimum is Xn = 100^(n-1). (The
// judge's rational simplex takes Dantzig's path on cubes beyond 10^30.)
TEST(ProgramFamilies, KleeMintyOptimum) {
    for (int n : {3, 12}) {
        const LPAnswer a = SolveExact(FromProblem(families::KleeMinty(n)));
        ASSERT_EQ(a.verdict, Verdict::Optimal) << n << ": " << a.note;
        EXPECT_EQ(a.objective, Q(Pow10(2 * (n - 1)))) << n;
        EXPECT_EQ(a.x[static_cast<std::size_t>(n - 1)], Q(Pow10(2 * (n - 1)))) << n;
    }
}

}  // namespace
