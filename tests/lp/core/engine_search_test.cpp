// Integer searches at classroom size: the all-binary program whose dual
// simplex used to cycle, seeded random binary and general integer programs
// against two searches of the test's own (neither uses the engine), the
// optimality certificate of every node LP, and the work budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lp/core/LP_Engine.h"

using namespace enginetest;
using qv::EngineStatus;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// All 15 variables binary, chosen as the integer dialog writes it when
// "Multiple Types Of Variables" has X1..X15 selected in the binary list.
Problem StalledBinaryProgram() {
    Problem p;
    p.opt = 0;
    p.c = {3, -4, 7, -7, -4, -7, 8, 6, -4, 2, -2, -8, -2, 6, 1};
    auto row = [&](std::vector<std::pair<int, double>> terms, int rel, double rhs) {
        std::vector<double> a(15, 0.0);
        for (auto [j, v] : terms) a[static_cast<std::size_t>(j - 1)] = v;
        p.row(a, rel, rhs);
    };
    row({{1, 4}, {2, 2}, {3, 3}, {4, 5}, {5, 1}, {6, 3}, {7, 4}, {8, 5}, {9, 3}, {10, 3}, {11, 3}, {12, 1},
         {13, 5}, {14, 4}, {15, 2}},
        LE, 20);
    row({{2, 6}, {6, 8.9}, {7, -0.8}, {8, -3}, {9, 8.5}}, LE, 26.9);
    row({{2, 1.9}, {3, 0.5}, {4, -5.2}, {7, -1.5}, {11, 2}, {15, 5.4}}, GE, -6.1);
    row({{6, -5}, {8, -3.7}, {9, -9}, {11, 8}, {13, -4.2}, {15, -6}}, LE, 6.8);
    row({{3, 0.5}, {4, 6}, {6, 4}, {7, -2.5}, {9, -5.4}, {10, -7}, {12, 0.3}, {13, -1}, {14, 8}}, EQ, 11);
    row({{2, 2.4}, {3, 4.7}, {6, -9}, {8, 2.7}, {9, -4.4}, {15, -7}}, LE, -6.6);
    row({{1, 5.1}, {5, -5}, {8, 0.2}, {9, 3}, {12, 3}}, GE, -16);
    row({{3, -4}, {6, 2}, {12, -5.5}, {15, 3}}, LE, 11);
    p.integerSection = {"BIN"};
    for (int j = 1; j <= 15; ++j) p.integerSection.push_back(std::to_string(j));
    p.integerSection.push_back("INT");
    p.integerSection.push_back("");
    return p;
}

// --- Two searches of the test's own ----------------------------------------

// Tightens integer bounds row by row until nothing changes; false when some
// row cannot be met within them.
bool Tighten(const Problem& p, std::vector<double>& lo, std::vector<double>& hi) {
    const std::size_t n = lo.size();
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < p.m(); ++i) {
            const auto& a = p.A[static_cast<std::size_t>(i)];
            const double b = p.b[static_cast<std::size_t>(i)], t = 1e-9 * (1 + std::fabs(b));
            const int rel = p.rel[static_cast<std::size_t>(i)];
            double mn = 0, mx = 0;  // least and most the row can reach
            for (std::size_t k = 0; k < n; ++k) {
                mn += std::min(a[k] * lo[k], a[k] * hi[k]);
                mx += std::max(a[k] * lo[k], a[k] * hi[k]);
            }
            if ((rel != GE && mn > b + t) || (rel != LE && mx < b - t)) return false;
            for (std::size_t j = 0; j < n; ++j) {
                if (a[j] == 0 || lo[j] == hi[j]) continue;
                const double oldMin = std::min(a[j] * lo[j], a[j] * hi[j]);
                const double oldMax = std::max(a[j] * lo[j], a[j] * hi[j]);
                const double restMin = mn - oldMin, restMax = mx - oldMax;  // the row without x_j
                double l = lo[j], h = hi[j];
                if (rel != GE) {  // a_j x_j <= b - restMin
                    const double lim = (b - restMin) / a[j];
                    if (a[j] > 0) h = std::min(h, std::floor(lim + 1e-9));
                    else l = std::max(l, std::ceil(lim - 1e-9));
                }
                if (rel != LE) {  // a_j x_j >= b - restMax
                    const double lim = (b - restMax) / a[j];
                    if (a[j] > 0) l = std::max(l, std::ceil(lim - 1e-9));
                    else h = std::min(h, std::floor(lim + 1e-9));
                }
                if (l > h) return false;
                if (l != lo[j] || h != hi[j]) {
                    lo[j] = l;
                    hi[j] = h;
                    mn = restMin + std::min(a[j] * l, a[j] * h);
                    mx = restMax + std::max(a[j] * l, a[j] * h);
                    changed = true;
                }
            }
        }
    }
    return true;
}

// When the first row is "<" with positive entries only, the objective (in
// maximization form) cannot exceed that of the fractional knapsack over it:
// every variable at its lower bound, then the best value per unit of the row
// first, each up to its upper bound, until the row is full.
double KnapsackBound(const Problem& p, double sign, const std::vector<double>& lo, const std::vector<double>& hi) {
    const auto& a = p.A[0];
    if (p.rel[0] != LE || std::any_of(a.begin(), a.end(), [](double v) { return v <= 0; })) return kInf;
    double room = p.b[0], value = 0;
    std::vector<std::size_t> gain;
    for (std::size_t j = 0; j < a.size(); ++j) {
        room -= a[j] * lo[j];
        value += sign * p.c[j] * lo[j];
        if (sign * p.c[j] > 0 && hi[j] > lo[j]) gain.push_back(j);
    }
    std::sort(gain.begin(), gain.end(), [&](std::size_t u, std::size_t v) {
        return sign * p.c[u] / a[u] > sign * p.c[v] / a[v];
    });
    for (std::size_t j : gain) {
        if (room <= 0) break;
        const double take = std::min(hi[j] - lo[j], room / a[j]);
        value += sign * p.c[j] * take;
        room -= a[j] * take;
    }
    return value;
}

// Depth-first enumeration of integer points inside [lo, hi], pruned by the
// rows (bounds tightened at every node) and by the objective's largest value
// over the box. Returns the best objective in the problem's own sense.
std::optional<double> BestIntegerPoint(const Problem& p, std::vector<double> lo, std::vector<double> hi) {
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    std::optional<double> best;  // maximization form
    std::function<void(std::vector<double>, std::vector<double>)> search = [&](std::vector<double> l,
                                                                             std::vector<double> h) {
        if (!Tighten(p, l, h)) return;
        double bound = 0;
        int pick = -1;
        for (int j = 0; j < p.n(); ++j) {
            const auto uj = static_cast<std::size_t>(j);
            const double c = sign * p.c[uj];
            bound += std::max(c * l[uj], c * h[uj]);
            if (l[uj] < h[uj] && (pick < 0 || h[uj] - l[uj] < h[static_cast<std::size_t>(pick)] - l[static_cast<std::size_t>(pick)]))
                pick = j;
        }
        bound = std::min(bound, KnapsackBound(p, sign, l, h));
        if (best && bound <= *best + 1e-9) return;
        if (pick < 0) {
            EXPECT_EQ(PrimalViolation(p, l), "");
            best = bound;
            return;
        }
        const auto up = static_cast<std::size_t>(pick);
        const bool high = sign * p.c[up] > 0;  // the better value first
        for (double v = high ? h[up] : l[up]; high ? v >= l[up] : v <= h[up]; v += high ? -1 : 1) {
            std::vector<double> l2 = l, h2 = h;
            l2[up] = h2[up] = v;
            search(l2, h2);
        }
    };
    search(std::move(lo), std::move(hi));
    if (best) return sign * *best;
    return std::nullopt;
}

// Every 0/1 point, depth first, the variables with the largest objective
// coefficients first; a branch ends when some row can no longer be met by the
// variables left or when it cannot beat the best point found.
std::optional<double> BestBinaryPoint(const Problem& p) {
    const int m = p.m(), n = p.n();
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::fabs(p.c[static_cast<std::size_t>(a)]) > std::fabs(p.c[static_cast<std::size_t>(b)]);
    });
    // Row activity of the fixed variables, and the least and most the free ones can add.
    std::vector<double> act(static_cast<std::size_t>(m), 0.0), least(act), most(act);
    for (int i = 0; i < m; ++i)
        for (double a : p.A[static_cast<std::size_t>(i)]) (a < 0 ? least : most)[static_cast<std::size_t>(i)] += a;
    std::vector<double> gainLeft(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = n - 1; k >= 0; --k)
        gainLeft[static_cast<std::size_t>(k)] =
            gainLeft[static_cast<std::size_t>(k) + 1] + std::max(0.0, sign * p.c[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]);
    std::optional<double> best;
    auto rowsHold = [&] {
        for (int i = 0; i < m; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            const double b = p.b[ui], t = 1e-9 * (1 + std::fabs(b));
            if (p.rel[ui] != GE && act[ui] + least[ui] > b + t) return false;
            if (p.rel[ui] != LE && act[ui] + most[ui] < b - t) return false;
        }
        return true;
    };
    std::function<void(int, double)> search = [&](int k, double value) {
        if (!rowsHold()) return;
        if (best && value + gainLeft[static_cast<std::size_t>(k)] <= *best + 1e-9) return;
        if (k == n) {
            best = value;
            return;
        }
        const auto j = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        for (int i = 0; i < m; ++i) {
            const double a = p.A[static_cast<std::size_t>(i)][j];
            (a < 0 ? least : most)[static_cast<std::size_t>(i)] -= a;
        }
        const int first = sign * p.c[j] > 0 ? 1 : 0;
        for (int v : {first, 1 - first}) {
            if (v)
                for (int i = 0; i < m; ++i) act[static_cast<std::size_t>(i)] += p.A[static_cast<std::size_t>(i)][j];
            search(k + 1, value + v * sign * p.c[j]);
            if (v)
                for (int i = 0; i < m; ++i) act[static_cast<std::size_t>(i)] -= p.A[static_cast<std::size_t>(i)][j];
        }
        for (int i = 0; i < m; ++i) {
            const double a = p.A[static_cast<std::size_t>(i)][j];
            (a < 0 ? least : most)[static_cast<std::size_t>(i)] += a;
        }
    };
    search(0, 0.0);
    if (best) return sign * *best;
    return std::nullopt;
}

// General integers start with no upper bound; the first tightening bounds them.
std::optional<double> BestGeneralPoint(const Problem& p) {
    return BestIntegerPoint(p, std::vector<double>(static_cast<std::size_t>(p.n()), 0.0),
                            std::vector<double>(static_cast<std::size_t>(p.n()), 1e6));
}

// --- Certificates of node LPs ----------------------------------------------

// The bounds of the node being solved, rebuilt from the problem's integer
// section and the node's path in the store (not read from the engine's bounds).
void NodeBounds(const Problem& p, const qv::LPBlock& L, std::vector<double>& lo, std::vector<double>& hi) {
    const std::size_t n = static_cast<std::size_t>(p.n());
    lo.assign(n + 1, 0.0);
    hi.assign(n + 1, kInf);
    const auto& sec = p.integerSection;
    if (!sec.empty() && sec[0] == "DBI") std::fill(hi.begin(), hi.end(), 1.0);
    if (!sec.empty() && sec[0] == "BIN")
        for (std::size_t k = 1; k < sec.size() && sec[k] != "INT"; ++k) hi[std::stoul(sec[k])] = 1.0;
    for (int k = L.intCurrentNode; k > 0; k = L.intNodeParents[static_cast<std::size_t>(k)]) {
        const auto s = static_cast<std::size_t>(k);
        const int col = L.intNodeColumns[s];
        const auto c = static_cast<std::size_t>(std::abs(col));
        if (col > 0)
            hi[c] = std::min(hi[c], L.dblNodeBounds[s]);
        else
            lo[c] = std::max(lo[c], L.dblNodeBounds[s]);
    }
}

// A node LP solved to its optimum: x within the node's bounds and the rows,
// the engine's dual prices dual feasible for the node's box (every reduced
// cost of the sign its variable's position allows), and the primal objective
// equal to the dual bound y b + sum of max(d_j lo_j, d_j hi_j). Empty when all
// hold; otherwise what failed.
std::string NodeCertificateFailure(const Problem& p, const qv::LPBlock& L) {
    std::vector<double> lo, hi;
    NodeBounds(p, L, lo, hi);
    const int m = p.m(), n = p.n();
    for (int j = 1; j <= n; ++j)
        if (L.dblLowerBounds(j) != lo[static_cast<std::size_t>(j)] || L.dblUpperBounds(j) != std::min(hi[static_cast<std::size_t>(j)], 1e15))
            return "bounds of X" + std::to_string(j) + " are not the node's path";
    std::vector<double> x = Solution(L);
    // The engine sets basic values below 1e-5 in magnitude to zero, so a row
    // may miss its right-hand side by 1e-5 for each of its entries.
    std::vector<double> allowed(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const auto& a = p.A[ui];
        double lhs = 0, scale = 1 + std::fabs(p.b[ui]), entries = 1;
        for (int j = 0; j < n; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            lhs += a[uj] * x[uj];
            scale += std::fabs(a[uj] * x[uj]);
            entries += std::fabs(a[uj]);
        }
        allowed[ui] = 1e-7 * scale + 1e-5 * entries;
        const double r = lhs - p.b[ui];
        if ((p.rel[ui] == LE && r > allowed[ui]) || (p.rel[ui] == GE && r < -allowed[ui]) ||
            (p.rel[ui] == EQ && std::fabs(r) > allowed[ui]))
            return "primal: row " + std::to_string(i + 1) + " misses by " + std::to_string(r);
    }
    for (int j = 1; j <= n; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        const double v = x[uj - 1];
        if (v < lo[uj] - 1e-7 * std::max(1.0, lo[uj]) || v > hi[uj] + 1e-7 * std::max(1.0, hi[uj]))
            return "X" + std::to_string(j) + " = " + std::to_string(v) + " outside the node's bounds";
    }
    for (int i = 1; i <= m; ++i) {
        const int k = L.intBasisColumns(i);
        if (L.intColumnKinds(k) == 4 && std::fabs(L.dblBasicValues(i)) >= 1e-5) return "an artificial is positive";
    }
    const double sign = p.opt == 1 ? -1.0 : 1.0;
    double ymax = 1, cmax = 1;
    for (double c : p.c) cmax = std::max(cmax, std::fabs(c));
    for (int i = 1; i <= m; ++i) ymax = std::max(ymax, std::fabs(L.dblDualPrices(i)));
    const double tol = 1e-7 * std::max(cmax, ymax);
    double dual = 0, primal = 0, slack = 0;
    for (int i = 0; i < m; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const double y = L.dblDualPrices(i + 1);
        if ((p.rel[ui] == LE && y < -tol) || (p.rel[ui] == GE && y > tol))
            return "dual price of row " + std::to_string(i + 1) + " has the wrong sign";
        dual += y * p.b[ui];
        slack += std::fabs(y) * allowed[ui];
    }
    for (int j = 0; j < n; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        double d = sign * p.c[uj];
        for (int i = 0; i < m; ++i) d -= L.dblDualPrices(i + 1) * p.A[static_cast<std::size_t>(i)][uj];
        const double l = lo[uj + 1], h = hi[uj + 1], v = x[uj];
        primal += sign * p.c[uj] * v;
        const bool atLow = v <= l + 1e-7, atHigh = v >= h - 1e-7;
        if ((d > tol && !atHigh) || (d < -tol && !atLow))
            return "reduced cost of X" + std::to_string(j + 1) + " is " + std::to_string(d) + " at " + std::to_string(v);
        // A positive d lies at a finite upper bound (checked above) or is within
        // the tolerance of zero.
        dual += d > 0 && std::isfinite(h) ? d * h : d * l;
    }
    // Weak duality gives primal <= dual; the rows' rounding moves the gap by
    // at most sum |y_i| times what row i may miss by.
    if (std::fabs(primal - dual) > 1e-9 * std::max(1.0, std::fabs(primal)) + slack)
        return "objectives differ: primal " + std::to_string(primal) + " dual " + std::to_string(dual);
    return {};
}

// Checks every node LP of one run; keeps the first failure.
struct NodeChecks {
    const Problem& p;
    long optimalNodes = 0;
    std::string failure;
    qv::LP_Engine::NodeObserver Observer() {
        return [this](const qv::LPBlock& L, bool optimal) {
            if (!optimal || !failure.empty()) return;
            ++optimalNodes;
            std::string f = NodeCertificateFailure(p, L);
            if (!f.empty()) failure = "node " + std::to_string(L.intCurrentNode) + ": " + f;
        };
    }
};

// Decision columns and the columns the set-up adds (a surplus and an
// artificial for ">", one column for "<" and "=").
int Columns(const Problem& p) {
    return p.n() + p.m() + static_cast<int>(std::count(p.rel.begin(), p.rel.end(), GE));
}

// The guard on one simplex run (rows + every column the set-up adds).
long RunGuard(const Problem& p) { return 5000 + 50L * (p.m() + p.n() + 2 * p.m()); }

// Solves p with node certificates and checks the outcome against the test's
// own search. Returns the number of nodes the engine solved.
long CheckAgainstOwnSearch(const Problem& p, const std::optional<double>& best, const std::string& what,
                          long long workBudget = 2'000'000'000) {
    qv::LPBlock lp;
    NodeChecks checks{p, 0, {}};
    qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(workBudget), checks.Observer());
    EXPECT_EQ(checks.failure, "") << what;
    EXPECT_LT(r.longestDualRun, RunGuard(p)) << what;
    EXPECT_LT(r.longestPrimalRun, RunGuard(p)) << what;
    if (!best) {
        EXPECT_EQ(r.status, EngineStatus::Infeasible) << what << ": " << r.message;
        return r.nodes;
    }
    EXPECT_EQ(r.status, EngineStatus::Optimal) << what << ": " << r.message;
    if (!r.optimal()) return r.nodes;
    EXPECT_GT(checks.optimalNodes, 0) << what;
    // Values within 1e-5 of an integer count as integral, so the objective
    // shown may differ from the integer optimum by that much per variable.
    EXPECT_NEAR(r.objectiveValue(), *best, 1e-4 * (1 + std::fabs(*best))) << what;
    std::vector<double> x = Solution(lp);
    EXPECT_EQ(PrimalViolation(p, x), "") << what;
    for (std::size_t j = 0; j < x.size(); ++j) EXPECT_NEAR(x[j], std::round(x[j]), 1e-5) << what << " X" << j + 1;
    return r.nodes;
}

// --- Tests -----------------------------------------------------------------

// The dual simplex at node 10 of this search used to cycle: a flipped binary
// was left with a reduced cost of the wrong sign, and the loop came back to
// the same bases until the iteration limit.
TEST(EngineSearch, StalledBinaryProgramSolvesToFour) {
    const Problem p = StalledBinaryProgram();
    ASSERT_EQ(BestBinaryPoint(p), std::optional<double>(4.0));
    qv::LPBlock lp;
    NodeChecks checks{p, 0, {}};
    qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(), checks.Observer());
    ASSERT_EQ(r.status, EngineStatus::Optimal) << r.message;
    EXPECT_NEAR(r.objectiveValue(), 4, 1e-9);
    EXPECT_EQ(checks.failure, "");
    EXPECT_EQ(PrimalViolation(p, Solution(lp)), "");
    // Over 100 nodes before the search had an incumbent from its root; still
    // enough dual simplex runs for the cycling one.
    EXPECT_GT(r.nodes, 20);
    // The cycling run is cut when it comes back to a basis it has had, and
    // ends soon after under the rules that keep the basis dual feasible.
    EXPECT_LE(r.longestDualRun, p.m() + Columns(p));
    // The whole program as "All Variables Are 0/1 (Binary)".
    Problem all = p;
    all.integerSection = {"DBI"};
    qv::EngineResult r2 = SolveLP(lp, all, 1);
    ASSERT_TRUE(r2.optimal()) << r2.message;
    EXPECT_NEAR(r2.objectiveValue(), 4, 1e-9);
}

// A search stops when its work reaches the budget, wherever it is; a budget
// as large as the search's work lets it finish with the same answer.
TEST(EngineSearch, WorkBudgetEndsTheSearchWithTheNodeMessage) {
    const Problem p = StalledBinaryProgram();
    qv::LPBlock lp;
    const qv::EngineResult full = SolveLP(lp, p, 1);
    ASSERT_TRUE(full.optimal()) << full.message;
    const qv::EngineResult exact = SolveLP(lp, p, 1, TestLimits(full.work));
    ASSERT_TRUE(exact.optimal()) << exact.message;
    EXPECT_EQ(exact.objectiveValue(), full.objectiveValue());
    EXPECT_EQ(exact.nodes, full.nodes);
    EXPECT_EQ(exact.work, full.work);
    long nodesBefore = 0;
    for (long long budget : {full.work / 100, full.work / 10, full.work / 2, full.work - 1}) {
        const qv::EngineResult r = SolveLP(lp, p, 1, TestLimits(budget));
        ASSERT_EQ(r.status, EngineStatus::NodeLimit) << budget;
        EXPECT_GT(r.work, budget);
        EXPECT_LT(r.work, budget + 10'000);  // one step of this program costs far less
        EXPECT_GE(r.nodes, nodesBefore);
        nodesBefore = r.nodes;
        EXPECT_FALSE(r.printEnabled);
        EXPECT_EQ(r.title, "Solution");
        EXPECT_EQ(r.icon, qv::EngineIcon::Information);
        EXPECT_EQ(r.message, "The limit of " + std::to_string(r.nodes) +
                                 " branch-and-bound nodes was reached before the search ended. No solution is shown.");
    }
    EXPECT_GT(nodesBefore, 20);
}

// A node whose simplex run meets its guard is decided exactly: with a guard of
// three iterations the search still ends at the optimum it finds unguarded,
// within the same kind of budget, or at the honest node limit; never at the
// iteration message.
TEST(EngineSearch, RunGuardLeavesTheNodeToTheExactSolve) {
    qv::LPBlock lp;
    const qv::EngineResult free = SolveLP(lp, StalledBinaryProgram(), 1, TestLimits());
    ASSERT_TRUE(free.optimal()) << free.message;
    const qv::EngineResult guarded = SolveLP(lp, StalledBinaryProgram(), 1, TestLimits(4'000'000'000, 3));
    EXPECT_LE(guarded.longestDualRun, 3);
    EXPECT_LE(guarded.longestPrimalRun, 3);
    ASSERT_TRUE(guarded.optimal()) << guarded.message;
    EXPECT_EQ(guarded.objectiveValue(), free.objectiveValue());
    const qv::EngineResult short_ = SolveLP(lp, StalledBinaryProgram(), 1, TestLimits(1'000'000, 3));
    EXPECT_EQ(short_.status, EngineStatus::NodeLimit) << short_.message;
}

// Seeded random programs of one size: how many, and the first seed.
struct Batch {
    int m, n, count;
    std::uint32_t firstSeed;
};

void PrintTo(const Batch& b, std::ostream* os) { *os << b.m << "x" << b.n; }

std::string BatchName(const ::testing::TestParamInfo<Batch>& info) {
    return std::to_string(info.param.m) + "x" + std::to_string(info.param.n);
}

// 202 all-binary programs from 8x15 to 15x30 with mixed relations, checked
// against the enumeration; some of the larger ones need over 1,000 nodes.
class RandomBinaryPrograms : public ::testing::TestWithParam<Batch> {};

TEST_P(RandomBinaryPrograms, MatchEnumeration) {
    const Batch b = GetParam();
    int optimal = 0;
    for (int k = 0; k < b.count; ++k) {
        const std::uint32_t seed = b.firstSeed + static_cast<std::uint32_t>(k);
        const Problem p = RandomBinaryIP(seed, b.m, b.n);
        const std::optional<double> best = BestBinaryPoint(p);
        optimal += best ? 1 : 0;
        CheckAgainstOwnSearch(p, best, "seed " + std::to_string(seed));
    }
    EXPECT_GT(optimal, b.count / 2);
}

INSTANTIATE_TEST_SUITE_P(EngineSearch, RandomBinaryPrograms,
                         ::testing::Values(Batch{8, 15, 124, 8000}, Batch{10, 20, 60, 10000}, Batch{12, 25, 16, 12000},
                                           Batch{15, 30, 2, 15000}),
                         BatchName);

// All-general-integer programs, a third of them without an integer solution,
// checked against the test's own search over integer points. The seeds are
// those whose searches stay within a few thousand nodes, to keep the suite
// fast; searches of up to 200,000 nodes and more are the disabled test's below.
class RandomGeneralPrograms : public ::testing::TestWithParam<Batch> {};

TEST_P(RandomGeneralPrograms, MatchOwnSearch) {
    const Batch b = GetParam();
    long most = 0;
    for (int k = 0; k < b.count; ++k) {
        const std::uint32_t seed = b.firstSeed + static_cast<std::uint32_t>(k);
        const Problem p = RandomGeneralIP(seed, b.m, b.n);
        most = std::max(most, CheckAgainstOwnSearch(p, BestGeneralPoint(p), "seed " + std::to_string(seed)));
    }
    EXPECT_GT(most, 1000);
}

INSTANTIATE_TEST_SUITE_P(EngineSearch, RandomGeneralPrograms,
                         ::testing::Values(Batch{8, 12, 16, 1}, Batch{10, 15, 6, 7}), BatchName);

// The long searches: 200 programs at 8x12 and 60 at 10x15, up to two million
// nodes each. Minutes in a release build, so not part of the suite; run it with
//   qv_core_tests --gtest_also_run_disabled_tests --gtest_filter='*LongSearches*'
TEST(EngineSearch, DISABLED_LongSearchesMatchOwnSearch) {
    for (Batch b : {Batch{8, 12, 200, 1}, Batch{10, 15, 60, 1}}) {
        for (int k = 0; k < b.count; ++k) {
            const std::uint32_t seed = b.firstSeed + static_cast<std::uint32_t>(k);
            const Problem p = RandomGeneralIP(seed, b.m, b.n);
            CheckAgainstOwnSearch(p, BestGeneralPoint(p),
                                  std::to_string(b.m) + "x" + std::to_string(b.n) + " seed " + std::to_string(seed),
                                  100'000'000'000LL);
        }
    }
}

}  // namespace
