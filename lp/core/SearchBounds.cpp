#include "lp/core/SimplexEngine.h"

#include <numeric>

// Bounds the integer search derives beyond its branches: what the rows imply
// for the columns of a node's box (integer columns rounded to whole values,
// rows of integer columns alone tightened by the gcd of their coefficients),
// and reduced-cost fixing below a branched node. A derived bound only ever
// removes points that are not integer points of the node or cannot improve
// on the incumbent; every one is rounded outwards from its floating value by
// more than the floating sums can be off.

namespace qv {
namespace engine {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// What a floating sum of row terms may be off from the exact one (the stored
// numbers stand for decimals within half a unit in their last place): far
// above the rounding of sums of a hundred terms, so a bound widened by it is
// never too tight.
double Slack(double size) { return 1e-12 * size + 1e-300; }

// v moved away from 0 in the direction side (+1 up, -1 down) by far more than
// a rounding of it.
double Outward(double v, int side) { return v + side * (std::fabs(v) * 0x1p-40 + 1e-300); }

// x >= q rounded up / x <= q rounded down to a whole number, exactly.
mpz_class Ceil(const Exact::Q& q) {
    mpz_class r;
    mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return r;
}
mpz_class Floor(const Exact::Q& q) {
    mpz_class r;
    mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return r;
}

// A double no greater (down) or no less (up) than q.
double Below(const Exact::Q& q) {
    double d = q.get_d();
    if (Exact::Q(d) > q) d = std::nextafter(d, -kNone);
    return d;
}
double Above(const Exact::Q& q) {
    double d = q.get_d();
    if (Exact::Q(d) < q) d = std::nextafter(d, kNone);
    return d;
}

}  // namespace

// Each row's sides as typed. A row whose terms are all on integer columns
// takes values in multiples of the gcd g of its coefficients (as the decimals
// typed), so "<" b means at most g floor(b / g) and ">" b at least
// g ceil(b / g); an "=" row whose b is no multiple of g has no integer point,
// and the search ends at once.
void Engine::PrepareRowSides() {
    rowLow_.assign(static_cast<std::size_t>(m_) + 1, -kNone);
    rowHigh_.assign(static_cast<std::size_t>(m_) + 1, kNone);
    // Rows of integer columns alone, as whole coefficients over their gcd,
    // with their sides in steps of it: rows alike (or alike but for the sign)
    // hold together only within both sides.
    struct Steps {
        std::vector<mpz_class> a;
        bool low = false, high = false;
        mpz_class lowSteps, highSteps;
    };
    std::vector<Steps> seen;
    for (int i = 1; i <= m_; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const int rel = typed_.rel[u];
        const double b = typed_.B(i);
        if (rel != 4) rowHigh_[u] = b;
        if (rel != 2) rowLow_[u] = b;
        bool integral = true, any = false;
        for (int j = 1; j <= n_ && integral; ++j)
            if (typed_.A(i, j) != 0) {
                integral = intFlag_[j] == 1;
                any = true;
            }
        if (!integral || !any) continue;
        // Whole coefficients whose gcd is 1 and a whole side: nothing to
        // tighten, and rows alike would contradict each other in the LP too.
        long long whole = 0;
        for (int j = 1; j <= n_ && whole != 1; ++j) {
            const double a = std::fabs(typed_.A(i, j));
            if (a == 0) continue;
            whole = a < 0x1p53 && a == std::floor(a) ? std::gcd(whole, static_cast<long long>(a)) : -1;
            if (whole < 0) break;
        }
        if (whole == 1 && std::fabs(b) < 0x1p53 && b == std::floor(b)) continue;
        CountWork(64LL * n_);
        mpz_class num = 0, den = 1;
        for (int j = 1; j <= n_; ++j) {
            const double a = typed_.A(i, j);
            if (a == 0) continue;
            const Exact::Q q = Exact::FromStored(a);
            num = gcd(num, mpz_class(abs(q.get_num())));
            den = lcm(den, mpz_class(q.get_den()));
        }
        Exact::Q g(num, den);
        g.canonicalize();
        const Exact::Q steps = Exact::FromStored(b) / g;
        const Exact::Q low = g * Exact::Q(Ceil(steps)), high = g * Exact::Q(Floor(steps));
        if (rel == 3 && low > high) throw RunEnd{EngineStatus::Infeasible};
        if (rel != 4) rowHigh_[u] = Above(high);
        if (rel != 2) rowLow_[u] = Below(low);
        Steps row;
        for (int j = 1; j <= n_; ++j) {
            const Exact::Q q = Exact::FromStored(typed_.A(i, j)) / g;
            row.a.push_back(q.get_num());  // whole: g divides every coefficient
        }
        row.low = rel != 2;
        row.high = rel != 4;
        if (row.low) row.lowSteps = Ceil(steps);
        if (row.high) row.highSteps = Floor(steps);
        for (const Steps& other : seen) {
            int sign = 0;
            if (other.a == row.a) {
                sign = 1;
            } else {
                bool opposite = true;
                for (std::size_t k = 0; k < row.a.size() && opposite; ++k) opposite = other.a[k] == -row.a[k];
                sign = opposite ? -1 : 0;
            }
            if (sign == 0) continue;
            // The other row's sides in this row's terms.
            const bool low = sign > 0 ? other.low : other.high, high = sign > 0 ? other.high : other.low;
            const mpz_class lowSteps = sign > 0 ? other.lowSteps : mpz_class(-other.highSteps);
            const mpz_class highSteps = sign > 0 ? other.highSteps : mpz_class(-other.lowSteps);
            if ((low && row.high && lowSteps > row.highSteps) || (high && row.low && row.lowSteps > highSteps))
                throw RunEnd{EngineStatus::Infeasible};
        }
        seen.push_back(std::move(row));
    }
    // The rows of each column, and the box the rows imply at the root.
    columnRowStart_.assign(static_cast<std::size_t>(n_) + 2, 0);
    columnRowList_.clear();
    for (int j = 1; j <= n_; ++j) {
        columnRowStart_[static_cast<std::size_t>(j)] = static_cast<int>(columnRowList_.size());
        for (int i = 1; i <= m_; ++i)
            if (typed_.A(i, j) != 0) columnRowList_.push_back(i);
    }
    columnRowStart_[static_cast<std::size_t>(n_) + 1] = static_cast<int>(columnRowList_.size());
    rootLower_.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    rootUpper_.assign(static_cast<std::size_t>(n_) + 1, kNone);
    for (int j = 1; j <= n_; ++j) {
        const auto u = static_cast<std::size_t>(j);
        rootLower_[u] = typed_.lower[u];
        if (typed_.upper[u] < inf_) rootUpper_[u] = typed_.upper[u];
    }
    std::vector<char> all(static_cast<std::size_t>(m_) + 1, 1);
    if (!ImpliedBounds(rootLower_, rootUpper_, all, 5)) throw RunEnd{EngineStatus::Infeasible};
}

// The box tightened by what the rows imply, passes over the rows that hold
// a column whose bound moved (rows: the rows to look at first): for a
// column in row i, the side of the row less the least (or most) the row's
// other terms reach over the box. Integer columns take whole bounds. False
// when some row cannot be met within the box.
bool Engine::ImpliedBounds(std::vector<double>& lower, std::vector<double>& upper, std::vector<char>& rows,
                           int passes) {
    std::vector<char>& next = rowWork_;
    for (int pass = 0; pass < passes; ++pass) {
        next.assign(static_cast<std::size_t>(m_) + 1, 0);
        bool changed = false;
        for (int i = 1; i <= m_; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            if (!rows[ui]) continue;
            CountWork(4LL * n_);
            // The least and most of the row's terms; terms without an end are counted apart.
            double least = 0, most = 0, size = 0, widest = 0;
            int leastOpen = 0, mostOpen = 0, leastAt = 0, mostAt = 0;
            for (int j = 1; j <= n_; ++j) {
                const double a = typed_.A(i, j);
                if (a == 0) continue;
                const auto u = static_cast<std::size_t>(j);
                const double lo = a > 0 ? lower[u] : upper[u], hi = a > 0 ? upper[u] : lower[u];
                widest = std::max(widest, a * (hi - lo));  // +infinity for an open term
                auto add = [&](double end, double& sum, int& open, int& at) {
                    if (std::isfinite(end)) {
                        sum += a * end;
                        size += std::fabs(a * end);
                    } else {
                        ++open;
                        at = j;
                    }
                };
                add(lo, least, leastOpen, leastAt);
                add(hi, most, mostOpen, mostAt);
            }
            const double high = rowHigh_[ui], low = rowLow_[ui];
            size += std::max(std::isfinite(high) ? std::fabs(high) : 0.0, std::isfinite(low) ? std::fabs(low) : 0.0);
            if (!std::isfinite(size)) continue;
            const double slack = Slack(size);
            if ((leastOpen == 0 && least - slack > high) || (mostOpen == 0 && most + slack < low)) return false;
            // A row with room for every term's whole range bounds none of them.
            if ((!std::isfinite(high) || (leastOpen == 0 && high - least - slack >= widest)) &&
                (!std::isfinite(low) || (mostOpen == 0 && most - low - slack >= widest)))
                continue;
            for (int j = 1; j <= n_; ++j) {
                const double a = typed_.A(i, j);
                if (a == 0) continue;
                const auto u = static_cast<std::size_t>(j);
                const bool whole = intFlag_[j] == 1;
                double newLower = -kNone, newUpper = kNone;
                // a x_j <= high - (the least of the other terms); the slack
                // covers the rounding of the sums, Outward that of the quotient.
                if (std::isfinite(high) && (leastOpen == 0 || (leastOpen == 1 && leastAt == j))) {
                    const double own = leastOpen == 1 ? 0.0 : a * (a > 0 ? lower[u] : upper[u]);
                    const double room = high - (least - own) + slack;
                    if (a > 0)
                        newUpper = Outward(room / a, +1);
                    else
                        newLower = Outward(room / a, -1);
                }
                // a x_j >= low - (the most of the other terms)
                if (std::isfinite(low) && (mostOpen == 0 || (mostOpen == 1 && mostAt == j))) {
                    const double own = mostOpen == 1 ? 0.0 : a * (a > 0 ? upper[u] : lower[u]);
                    const double need = low - (most - own) - slack;
                    if (a > 0)
                        newLower = std::max(newLower, Outward(need / a, -1));
                    else
                        newUpper = std::min(newUpper, Outward(need / a, +1));
                }
                if (whole) {
                    if (std::fabs(newUpper) < 0x1p52) newUpper = std::floor(newUpper);
                    if (std::fabs(newLower) < 0x1p52) newLower = std::ceil(newLower);
                }
                // A continuous column's bound moves only by a real step: the
                // passes end instead of creeping.
                const double step = whole ? 0.0 : 1e-6 * (1 + std::fabs(upper[u]) + std::fabs(lower[u]));
                bool moved = false;
                if (newUpper < upper[u] - step && std::isfinite(newUpper)) {
                    upper[u] = newUpper;
                    moved = true;
                }
                if (newLower > lower[u] + step && std::isfinite(newLower)) {
                    lower[u] = newLower;
                    moved = true;
                }
                if (moved) {
                    changed = true;
                    MarkRowsOf(j, next);
                }
                if (lower[u] > upper[u]) return false;
            }
        }
        if (!changed) break;
        rows.swap(next);
    }
    return true;
}

// Rows whose columns left free in the box (all integer, at most a few) take
// values in multiples of the gcd of their coefficients: the fixed columns'
// part moves each side, and the side rounds to a multiple. Two such rows alike
// (or alike but for the sign) leave no integer point when no multiple lies
// within both; so does one alone. The objective is one of them, as the row
// "at least the incumbent's threshold", when its value steps. Exact throughout.
bool Engine::RowsAlikeLeaveNoPoint(const std::vector<double>& lower, const std::vector<double>& upper) {
    constexpr int kFewFree = 8;
    const Exact::Problem& p = ExactProblem();
    struct Alike {
        std::vector<int> columns;
        std::vector<mpz_class> a;  // over the gcd, the first one positive
        bool low = false, high = false;
        mpz_class lowSteps, highSteps;
    };
    std::vector<Alike> rows;
    std::vector<int> free;
    for (int j = 1; j <= n_; ++j)
        if (lower[static_cast<std::size_t>(j)] < upper[static_cast<std::size_t>(j)]) free.push_back(j);
    // Row i (0: the objective cut) as sides on its free part; false when it cannot be taken.
    auto take = [&](int i) {
        Alike r;
        auto coef = [&](int j) -> const Exact::Q& { return i == 0 ? p.c[static_cast<std::size_t>(j)] : p.A(i, j); };
        for (const int j : free)
            if (sgn(coef(j)) != 0) {
                if (intFlag_[j] != 1 || static_cast<int>(r.columns.size()) == kFewFree) return;
                r.columns.push_back(j);
            }
        if (r.columns.empty()) return;
        CountWork(64LL * n_);
        Exact::Q fixed = 0;
        for (int j = 1; j <= n_; ++j)
            if (!(lower[static_cast<std::size_t>(j)] < upper[static_cast<std::size_t>(j)]) && sgn(coef(j)) != 0)
                fixed += coef(j) * Exact::Q(lower[static_cast<std::size_t>(j)]);
        mpz_class num = 0, den = 1;
        for (const int j : r.columns) {
            num = gcd(num, mpz_class(abs(coef(j).get_num())));
            den = lcm(den, mpz_class(coef(j).get_den()));
        }
        Exact::Q g(num, den);
        g.canonicalize();
        const bool flip = sgn(coef(r.columns.front())) < 0;
        for (const int j : r.columns) {
            const Exact::Q q = coef(j) / g;
            r.a.push_back(flip ? mpz_class(-q.get_num()) : mpz_class(q.get_num()));
        }
        // The free part's sides, in steps of g.
        bool low, high;
        Exact::Q lowSide, highSide;
        if (i == 0) {
            low = true;
            high = false;
            lowSide = threshold_ - fixed;
        } else {
            const int rel = p.rel[static_cast<std::size_t>(i)];
            low = rel != 2;
            high = rel != 4;
            lowSide = highSide = p.b[static_cast<std::size_t>(i)] - fixed;
        }
        if (flip) {
            std::swap(low, high);
            std::swap(lowSide, highSide);
            lowSide = -lowSide;
            highSide = -highSide;
        }
        r.low = low;
        r.high = high;
        if (low) r.lowSteps = Ceil(Exact::Q(lowSide / g));
        if (high) r.highSteps = Floor(Exact::Q(highSide / g));
        rows.push_back(std::move(r));
    };
    // Only where the objective itself is such a row: then its cut against a
    // row alike is what closes a chain of nodes of equal bound.
    if (!hasIncumbent_ || strict_) return false;
    take(0);
    if (rows.empty()) return false;
    for (int i = 1; i <= m_; ++i) take(i);
    for (std::size_t u = 0; u < rows.size(); ++u) {
        const Alike& r = rows[u];
        if (r.low && r.high && r.lowSteps > r.highSteps) return true;
        for (std::size_t v = 0; v < u; ++v) {
            const Alike& o = rows[v];
            if (o.columns != r.columns || o.a != r.a) continue;
            if ((o.low && r.high && o.lowSteps > r.highSteps) || (o.high && r.low && r.lowSteps > o.highSteps))
                return true;
        }
    }
    return false;
}

void Engine::MarkRowsOf(int j, std::vector<char>& rows) const {
    const auto u = static_cast<std::size_t>(j);
    for (int k = columnRowStart_[u]; k < columnRowStart_[u + 1]; ++k)
        rows[static_cast<std::size_t>(columnRowList_[static_cast<std::size_t>(k)])] = 1;
}

// The box the proofs read: the path's bounds, tightened by the rows. When the
// rows leave no point in it, impliedEmpty_ says so and the path's box serves.
check::Box Engine::NodeBox() {
    const check::Box path = PathBox();
    if (impliedGeneration_ == boxGeneration_) {
        if (impliedEmpty_) return path;
        return {impliedLower_.data(), impliedUpper_.data(), inf_};
    }
    impliedGeneration_ = boxGeneration_;
    // From the root's implied box, which holds everywhere: only the rows of
    // columns the path moved further need a look.
    impliedLower_ = rootLower_;
    impliedUpper_ = rootUpper_;
    std::vector<char>& rows = rowsToVisit_;
    rows.assign(static_cast<std::size_t>(m_) + 1, 0);
    CountWork(n_);
    for (int j = 1; j <= n_; ++j) {
        const auto u = static_cast<std::size_t>(j);
        const double up = path.upper[j] >= inf_ ? kNone : path.upper[j];
        bool moved = false;
        if (path.lower[j] > impliedLower_[u]) {
            impliedLower_[u] = path.lower[j];
            moved = true;
        }
        if (up < impliedUpper_[u]) {
            impliedUpper_[u] = up;
            moved = true;
        }
        if (moved)
            MarkRowsOf(j, rows);
    }
    // The multiples in exact arithmetic only for a search that has run a while.
    // One pass over the rows of the moved columns while the search is quick
    // (depth first); more once it has run a while.
    impliedEmpty_ = !ImpliedBounds(impliedLower_, impliedUpper_, rows, bestFirst_ ? 3 : 1) ||
                    (bestFirst_ && RowsAlikeLeaveNoPoint(impliedLower_, impliedUpper_));
    for (int j = 1; j <= n_; ++j) {
        double& up = impliedUpper_[static_cast<std::size_t>(j)];
        if (!(up < inf_)) up = inf_;
    }
    if (impliedEmpty_) return path;
    return {impliedLower_.data(), impliedUpper_.data(), inf_};
}

// Whether the LP's own reduced costs, in floating point, let some integer
// column at a bound move less than its range before the node's value falls
// below the incumbent's threshold: the cheap look before the proved one.
bool Engine::FixingLikely() {
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    const double gap = L.dblObjectiveValue / sigma - thresholdValue_;
    if (!(gap >= 0)) return true;
    CountWork(N_);
    const check::Box box = NodeBox();
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1 || (status_[j] != -1 && status_[j] != 1)) continue;
        const double d = std::fabs(d_[j] / (sigma * ColumnFactor(j)));
        if (d > 0 && (box.upper[j] >= inf_ || gap < d * (box.upper[j] - box.lower[j]))) return true;
    }
    return false;
}

// With an incumbent, an integer column the node's LP keeps at a bound with a
// reduced cost d, and a safe bound z of the node: moving it off that bound by
// t costs about |d| t, so beyond (z - threshold) / |d| no better point lies.
// Each such cut is proved by the safe bound on the box of the points it
// removes, with the multipliers that gave z (left in boundWork_); the
// children of the node take the cuts.
void Engine::FixByReducedCosts(double bound) {
    fixings_.clear();
    if (!hasIncumbent_ || !std::isfinite(bound)) return;
    const double gap = bound - thresholdValue_;
    if (!(gap >= 0)) return;
    const std::vector<double>& y = boundWork_;
    const check::Box box = NodeBox();
    std::vector<double>& lo = fixLower_;
    std::vector<double>& hi = fixUpper_;
    lo.assign(box.lower, box.lower + n_ + 1);
    hi.assign(box.upper, box.upper + n_ + 1);
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1 || (status_[j] != -1 && status_[j] != 1)) continue;
        const auto u = static_cast<std::size_t>(j);
        if (!(lo[u] < hi[u])) continue;
        CountWork(m_);
        double d = 0;
        check::MostEntry(typed_, y, j, true, &d);
        if (d == 0 || !std::isfinite(d)) continue;
        const double t = std::floor(gap / std::fabs(d));
        if (!(t < 0x1p52)) continue;
        // The points removed: x_j above lo + t (d < 0) or below hi - t (d > 0).
        const double keep = d < 0 ? lo[u] + t : hi[u] - t;
        if (d < 0 ? !(keep < hi[u]) : !(hi[u] < inf_ && keep > lo[u])) continue;
        const double saved = d < 0 ? lo[u] : hi[u];
        (d < 0 ? lo[u] : hi[u]) = d < 0 ? keep + 1 : keep - 1;
        CountWork(static_cast<long long>(m_) * n_);
        const bool proved = !CanImproveBound(check::SafeBound(typed_, y, {lo.data(), hi.data(), inf_}));
        (d < 0 ? lo[u] : hi[u]) = saved;
        if (proved) fixings_.push_back({j, keep, d < 0});
    }
}

}  // namespace engine
}  // namespace qv
