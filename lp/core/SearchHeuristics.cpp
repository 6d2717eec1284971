#include "lp/core/SimplexEngine.h"

// Primal heuristics of the integer search: an incumbent early, so that the
// depth-first order prunes from the start instead of following a chain of
// at-least children that no bound can close while there is nothing to beat.
// Each point they find is checked exactly before it becomes the incumbent,
// as every other one is.

namespace qv {
namespace engine {

namespace {

// Within rounding of a whole number: rounded without a choice of side.
bool NearlyWhole(double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-9 * std::max(1.0, std::fabs(v)); }

constexpr long kNodesBetweenDives = 64;

// Lowers a flag raised for a while, however the while ends.
struct Lowered {
    bool& flag;
    ~Lowered() { flag = false; }
};
constexpr long long kDiveShare = 10;  // the dives take at most a tenth of the search's work

}  // namespace

// After a node was branched, its LP's point at hand: the point rounded, and
// at the root (then now and then, within a share of the work) a dive.
void Engine::RunHeuristics() {
    if (floatingBroken_ || inHeuristic_) return;
    inHeuristic_ = true;
    const Lowered done{inHeuristic_};
    const bool dive = L.intCurrentNode == 0 || (L.intNodesSolved - nodesAtLastDive_ >= kNodesBetweenDives &&
                                                diveWork_ * kDiveShare < budget_.used());
    // A floating failure ends the heuristic, not the node (already split):
    // the next node is set up from the root.
    try {
        if (dive) {
            nodesAtLastDive_ = L.intNodesSolved;
            const long long before = budget_.used();
            Dive();
            diveWork_ += budget_.used() - before;
            return;
        }
        std::vector<double>& point = roundWork_;
        if (RoundedValues(point) && PointCanImprove(point)) OfferPoint(point);
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
    }
}

// The node's point (problem units) with its integer columns rounded one at a
// time, each to a side that keeps every row it is in met as far as floating
// point tells (the side better for the objective first); a column with no
// such side is tried again once others have moved. False when one is left.
bool Engine::RoundedValues(std::vector<double>& point) {
    const std::vector<double>& x = DecisionValues();
    const check::Box box = NodeBox();
    point.assign(x.begin(), x.end());
    std::vector<double>& act = activityWork_;
    std::vector<double>& size = activitySize_;
    act.assign(static_cast<std::size_t>(m_) + 1, 0.0);
    size.assign(static_cast<std::size_t>(m_) + 1, 0.0);
    std::vector<int>& pending = pendingWork_;
    std::vector<int>& left = leftWork_;
    pending.clear();
    CountWork(2LL * m_ * n_);
    auto move = [&](int j, double delta) {
        for (int i = 1; i <= m_; ++i) {
            const double t = typed_.A(i, j) * delta;
            act[static_cast<std::size_t>(i)] += t;
            size[static_cast<std::size_t>(i)] += std::fabs(t);
        }
    };
    for (int j = 1; j <= n_; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (intFlag_[j] == 1) {
            if (!(std::fabs(point[u]) < 0x1p52)) return false;
            if (!NearlyWhole(point[u])) pending.push_back(j);
            else point[u] = std::nearbyint(point[u]);
        }
        if (point[u] != 0) move(j, point[u]);
    }
    auto fits = [&](int j, double delta) {
        for (int i = 1; i <= m_; ++i) {
            const double a = typed_.A(i, j);
            if (a == 0) continue;
            const auto ui = static_cast<std::size_t>(i);
            const double v = act[ui] + a * delta, b = typed_.B(i);
            const double tol = 1e-9 * (1 + std::fabs(b) + size[ui] + std::fabs(a * delta));
            const int rel = typed_.rel[ui];
            if ((rel != 4 && v > b + tol) || (rel != 2 && v < b - tol)) return false;
        }
        return true;
    };
    for (int pass = 0; pass < 3 && !pending.empty(); ++pass) {
        CountWork(2LL * static_cast<long long>(pending.size()) * m_);
        left.clear();
        for (const int j : pending) {
            const auto u = static_cast<std::size_t>(j);
            const double down = std::floor(point[u]), up = down + 1;
            const double first = typed_.C(j) > 0 ? up : down;
            bool moved = false;
            for (const double v : {first, first == up ? down : up}) {
                if (v < box.lower[j] || (box.upper[j] < inf_ && v > box.upper[j])) continue;
                if (!fits(j, v - point[u])) continue;
                move(j, v - point[u]);
                point[u] = v;
                moved = true;
                break;
            }
            if (!moved) left.push_back(j);
        }
        const bool progress = left.size() < pending.size();
        pending.swap(left);
        if (!progress) break;
    }
    return pending.empty();
}

// A floating look at a candidate's objective: only one that may improve on
// the incumbent is worth its exact check.
bool Engine::PointCanImprove(const std::vector<double>& point) const {
    if (!hasIncumbent_) return true;
    double v = 0;
    for (int j = 1; j <= n_; ++j) v += typed_.C(j) * point[static_cast<std::size_t>(j)];
    const double margin = 1e-9 * (1 + std::fabs(thresholdValue_) + std::fabs(v));
    // Another heuristic point must do better than the one it would replace.
    return incumbentHeuristic_ ? v > thresholdValue_ + margin : v >= thresholdValue_ - margin;
}

// Whole values for the integer columns, checked exactly: a program of integer
// columns alone as the point it is; a mixed one with its continuous columns
// solved for them, which spends the node's floating state.
void Engine::OfferPoint(const std::vector<double>& point) {
    heuristicPoint_ = true;
    const Lowered done{heuristicPoint_};
    if (pureInteger_) {
        bool feasible = false;
        if (TakeWholePoint(point, feasible)) CloseNodesByBound();
    } else {
        TakeMixedPoint(point);
    }
}

// From the node's LP: the integer column nearest a whole value is held on
// that value's side and the LP solved again, until the point rounds, the LP
// has no point, or its value cannot beat the incumbent. The node's floating
// state is spent (the next node is set up from the root).
void Engine::Dive() {
    std::vector<double>& point = roundWork_;
    for (int depth = 0; depth <= L.intIntegerCount; ++depth) {
        ComputeObjectiveValue();
        if (!Explores(L.dblObjectiveValue)) return;
        if (RoundedValues(point)) {
            if (PointCanImprove(point)) OfferPoint(point);
            return;
        }
        const std::vector<double>& x = DecisionValues();
        int pick = 0;
        double nearest = 1;
        for (int j = 1; j <= n_; ++j) {
            if (intFlag_[j] != 1) continue;
            const double v = x[static_cast<std::size_t>(j)];
            if (NearlyWhole(v)) continue;
            const double off = std::fabs(v - std::nearbyint(v));
            if (off < nearest) {
                nearest = off;
                pick = j;
            }
        }
        if (pick == 0) return;
        const double v = x[static_cast<std::size_t>(pick)], to = std::nearbyint(v), f = ColumnFactor(pick);
        if (to < v)
            TightenBounds(pick, -inf_, to / f);
        else
            TightenBounds(pick, to / f, inf_);
        if (!SolveAgain()) return;
    }
}

}  // namespace engine
}  // namespace qv
