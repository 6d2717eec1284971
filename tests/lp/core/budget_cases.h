#pragma once
// Programs that need more than a small budget, most of it exact work on long
// numbers, shared by the budget test and solve_limit_bench.cpp: a Solve given
// less must end at its limit within a tenth more, and its time with it.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lp/core/ExactLP.h"
#include "lp/core/LPBlock.h"
#include "lp/core/TypedProblem.h"
#include "tests/lp/core/engine_fixture.h"
#include "tests/lp/core/program_families.h"

namespace budgetcases {

using enginetest::Problem;

enum class Road {
    Solve,           // the whole Solve
    Window,          // the window's numbers and ranges of the answer (its Solve given what it needs)
    RationalSimplex  // the rational simplex alone from the logicals
};

struct Case {
    std::string name;
    Problem p;
    int integerLP = 0;
    Road road = Road::Solve;
};

// General integers, every number from 2^52 to 2^53: fractions of many words
// from the first exact decision on.
inline Problem NearTwoTo53(std::uint32_t seed, int m, int n) {
    std::mt19937_64 g(seed);
    std::uniform_int_distribution<long long> big(1LL << 52, (1LL << 53) - 1);
    Problem p;
    for (int j = 0; j < n; ++j) p.c.push_back(static_cast<double>(big(g)));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        for (int j = 0; j < n; ++j) a.push_back(static_cast<double>(big(g)));
        p.row(a, enginetest::LE, 7.0 * static_cast<double>(big(g)));
    }
    p.integerSection = {"DIN"};
    return p;
}

inline std::vector<Case> Cases() {
    const Problem k150 = families::WideDataLP(6750, 50, 100, -150, 150, enginetest::GE);
    const Problem k20 = families::WideDataLP(6720, 50, 100, -20, 20);
    return {
        {"Wide_50x100_GreaterRows_k150", k150, 0, Road::Solve},
        {"Window_Wide_50x100_GreaterRows_k150", k150, 0, Road::Window},
        {"RationalSimplex_Wide_50x100_k20", k20, 0, Road::RationalSimplex},
        {"RationalSimplex_Wide_50x100_GreaterRows_k150", k150, 0, Road::RationalSimplex},
        {"NearTwoTo53_8x10", NearTwoTo53(53, 8, 10), 1, Road::Solve},
        {"GeneralIntegers_12x20", enginetest::RandomGeneralIP(39, 12, 20), 1, Road::Solve},
    };
}

// The rational simplex on the program as typed, from the logicals.
inline qv::Exact::Result FromSlackBasis(const Problem& p, qv::Budget& budget) {
    qv::LPBlock lp;
    enginetest::Fill(lp, p);
    const qv::TypedLP::TypedProblem typed = qv::TypedLP::Capture(lp, 0, 1e15);
    const qv::Exact::Problem exact = qv::Exact::FromTyped(typed);
    qv::Exact::Basis slack;
    for (int i = 1; i <= typed.m; ++i) slack.basic.push_back(typed.n + i);
    slack.atUpper.assign(static_cast<std::size_t>(typed.n + typed.m) + 1, 0);
    return qv::Exact::RationalSimplex(exact, qv::Exact::TypedBox(typed), slack, budget);
}

}  // namespace budgetcases
