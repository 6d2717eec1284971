#include "lp/core/SimplexEngine.h"

namespace qv {
namespace engine {

// ---------------------------------------------------------------------------
// Branch and bound

// The floating pre-test of a node against the incumbent (maximization form,
// the run's units): true when the node is to be explored. A node whose value
// is clearly short of what could improve on the incumbent is closed only once
// a safe bound or an exact solve proves it; one near or past that point is
// explored, which can never lose an integer point.
bool Engine::Explores(double objective) const {
    if (!hasIncumbent_ || !std::isfinite(objective) || std::fabs(objective) >= inf_) return true;
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    const double v = objective / sigma, t = thresholdValue_;
    double margin = kPruneTolerance * std::max(1.0, std::fabs(t));
    if (objectiveStepValue_ > 0) margin = std::min(margin, 0.5 * objectiveStepValue_);
    return strict_ ? v > t + margin : v >= t - margin;
}

// Whether an integer point of this value (maximization form, exact) would
// replace the incumbent: strictly better, so an equal value found by the
// search never does. When every integer point's objective is a multiple of a
// step, a node whose bound is below the incumbent plus that step holds no
// better point. An incumbent a heuristic found is replaced by the first point
// of the same value in the search's own order, so that the point shown is the
// one the order reaches first.
bool Engine::CanImprove(const Exact::Q& objective) const {
    if (!hasIncumbent_) return true;
    return strict_ ? objective > threshold_ : objective >= threshold_;
}

bool Engine::CanImproveBound(double bound) const {
    if (!hasIncumbent_) return true;
    if (!std::isfinite(bound)) return true;
    return CanImprove(Exact::Q(bound));
}

int Engine::AddNode(int column, double bound, int parent, double parentValue) {
    L.intNodeClosed.push_back(0);
    L.dblNodeBounds.push_back(bound);
    L.intNodeColumns.push_back(column);
    L.intNodeParents.push_back(parent);
    L.dblNodeParentValues.push_back(parentValue);
    return static_cast<int>(L.intNodeClosed.size()) - 1;
}

void Engine::ComputeObjectiveValue() {
    double v = 0;
    for (int i = 1; i <= m_; ++i) v += x_[i] * c_[basis_[i]];
    for (int j = 1; j <= N_; ++j) {
        if (status_[j] == -1)
            v += c_[j] * lb_[j];
        else if (status_[j] == 1)
            v += c_[j] * ub_[j];
    }
    L.dblObjectiveValue = v;
}

void Engine::CheckIntegrality() {
    L.intIntegralCount = 0;
    for (int j = 1; j <= n_; ++j)
        if (intFlag_[j] == 1 && (status_[j] == -1 || status_[j] == 1)) ++L.intIntegralCount;
    // Whole values are whole in the problem's own units.
    for (int i = 1; i <= m_; ++i) {
        const double f = ColumnFactor(basis_[i]);
        double v = x_[i] * f;
        if (std::floor(v) < std::floor(v + tol_)) {
            v = std::floor(v + 1e-5);
            x_[i] = v / f;
        }
        if (intFlag_[basis_[i]] == 1 && std::fabs(v - std::nearbyint(v)) <= 1e-5)
            ++L.intIntegralCount;
    }
    if (L.intIntegralCount == L.intIntegerCount && L.intNodeState != 2) L.intNodeState = 3;
}

void Engine::ChooseBranchingColumn() {
    // Once best-first: the column whose rounding either way moves the
    // objective most (its cost times its distance to the nearer whole
    // number), a rough estimate of what splitting on it proves. The largest
    // fractional part, the depth-first rule, ignores the costs and lets a
    // search split cheap columns for ever below the same bound.
    if (bestFirst_) {
        double best = 0;
        for (int i = 1; i <= m_; ++i) {
            const int k = basis_[i];
            if (k > n_ || intFlag_[k] != 1) continue;
            const double v = x_[i] * ColumnFactor(k);
            const double f = v - std::floor(v);
            const double score = std::fabs(typed_.C(k)) * std::min(f, 1 - f);
            if (score > best) {
                best = score;
                L.intBranchColumn = k;
                L.dblBranchValue = v;
                L.dblBranchFraction = f;
            }
        }
        if (best > 0) return;
    }
    L.dblBranchFraction = -inf_;
    for (int i = 1; i <= m_; ++i) {
        const int k = basis_[i];
        if (k > n_ || intFlag_[k] != 1) continue;
        const double v = x_[i] * ColumnFactor(k);
        const double f = v - std::floor(v);
        bool take;
        if (std::fabs(L.dblBranchFraction - f) < 1e-5)
            take = v > L.dblBranchValue;
        else
            take = f > L.dblBranchFraction;
        if (take) {
            L.dblBranchFraction = f;
            L.intBranchColumn = k;
            L.dblBranchValue = v;
        }
    }
}

// Multipliers y (problem units) rid of what rounding left in them. A basic
// slack or surplus has its row's multiplier at 0 but for rounding (except at
// the position whose row the combination is: skip), and so has a row the
// combination does not use; as they are, they leave entries of rounding size,
// of either sign, at columns whose entry is 0, and a column without an upper
// bound then has no maximum. Any multipliers give a safe bound: this only
// makes it finite more often.
void Engine::DropRounding(std::vector<double>& y, int skip) {
    for (int r = 1; r <= m_; ++r) {
        const int k = basis_[r];
        const int kind = std::abs(kind_[k]);
        if (r != skip && (kind == 2 || kind == 3)) y[static_cast<std::size_t>(ExactColumn(k) - n_)] = 0;
    }
    double most = 0;
    for (int i = 1; i <= m_; ++i) most = std::max(most, std::fabs(y[static_cast<std::size_t>(i)]));
    for (int i = 1; i <= m_; ++i)
        if (std::fabs(y[static_cast<std::size_t>(i)]) <= 1e-12 * most) y[static_cast<std::size_t>(i)] = 0;
}

// Multipliers y, rid of rounding, made fit for a box with columns that have
// no upper bound. The entry of y's combination at a basic column (its reduced
// cost c_k - y a_k, with c = 0 for a combination of rows alone) is 0 but for
// rounding, of either sign, except at skip. A basic decision column without an
// upper bound whose entry the safe bound cannot take as at most 0 has it put
// at a small negative value, larger than rounding, so that the term's maximum
// is at the column's lower bound: y moves by t B^-1, t the wanted change at
// each basis position, in one solve. The move shifts the entries of the other
// columns too, so none is made where none is needed; a basic column left as it
// was with an entry of 0 or of rounding size may be left with rounding of the
// wrong sign, which a second pass mends.
void Engine::Sharpen(std::vector<double>& y, bool withObjective, int skip) {
    const check::Box box = NodeBox();
    DropRounding(y, skip);
    std::vector<char>& recheck = sharpenWork_;
    recheck.assign(static_cast<std::size_t>(m_) + 1, 1);
    for (int pass = 0; pass < 2; ++pass) {
        double most = 0;
        for (int i = 1; i <= m_; ++i) most = std::max(most, std::fabs(y[static_cast<std::size_t>(i)]));
        double t[kStride], w[kStride], out[kStride];
        bool moves = false;
        for (int r = 1; r <= m_; ++r) {
            t[r] = 0.0;
            const int k = basis_[r];
            if (r == skip || k > n_ || box.upper[k] < inf_ || !recheck[static_cast<std::size_t>(r)]) continue;
            CountWork(m_);
            double d = 0;
            const bool fine = check::MostEntry(typed_, y, k, withObjective, &d) <= 0;
            double largest = 0;
            for (int i = 1; i <= m_; ++i) largest = std::max(largest, std::fabs(typed_.A(i, k)));
            const double size = std::max(withObjective ? std::fabs(typed_.C(k)) : 0.0, most * largest);
            recheck[static_cast<std::size_t>(r)] = fine && d > -1e-9 * size;
            if (fine) continue;
            t[r] = (d + 1e-9 * size) * ColumnFactor(k);
            moves = true;
        }
        if (!moves) return;
        CountWork(static_cast<long long>(m_) * (m_ + 2));
        SolveTransposed(t, w, out);
        const std::vector<double>& shift = RowMultipliers(out);
        for (int i = 1; i <= m_; ++i) y[static_cast<std::size_t>(i)] += shift[static_cast<std::size_t>(i)];
        DropRounding(y, skip);
    }
}

// The bound the node's dual prices prove (maximization form, the problem's
// units); +infinity when they prove none.
double Engine::SafeBound() {
    CountWork(static_cast<long long>(m_) * n_);
    std::vector<double>& y = boundWork_;
    y = Duals();
    const double bound = check::SafeBound(typed_, y, NodeBox());
    if (std::isfinite(bound)) return bound;
    Sharpen(y, true, 0);
    CountWork(static_cast<long long>(m_) * n_);
    return check::SafeBound(typed_, y, NodeBox());
}

// The node's floating verdict of infeasible, proved: the combination of rows
// that showed it, sharpened, leaves no point within the node's box. In the
// sign the floating engine found it, or, from phase 1, in either.
bool Engine::ProveInfeasible() {
    std::vector<double>& lambda = proofWork_;
    lambda = RowMultipliers(infeasibleBy_);  // Sharpen reuses the multipliers' vector
    const check::Box box = NodeBox();
    for (const double sign : {1.0, -1.0}) {
        if (proofSign_ != 0 && sign != proofSign_) continue;
        std::vector<double>& y = boundWork_;
        y = lambda;
        for (double& v : y) v *= sign;
        Sharpen(y, false, proofRow_);
        CountWork(static_cast<long long>(m_) * n_);
        if (check::SafeBound(typed_, y, box, false) < 0) return true;
    }
    return false;
}

// A fractional node: explored by branching, or closed once its bound is safe.
void Engine::ProcessFractionalNode() {
    ComputeObjectiveValue();
    if (Explores(L.dblObjectiveValue)) {
        // With an incumbent, where the LP's reduced costs promise a cut, the
        // node's safe bound may close it all the same (its box is tighter than
        // the LP's), and cuts its children's ranges.
        if (hasIncumbent_ && (bestFirst_ || FixingLikely())) {
            nodeBound_ = SafeBound();
            if (!CanImproveBound(nodeBound_)) {
                CloseNode(L.intCurrentNode);
                return;
            }
            FixByReducedCosts(nodeBound_);
        }
        Branch();
    } else if (!CanImproveBound(SafeBound())) {
        CloseNode(L.intCurrentNode);
    } else {
        DecideNode(ExactBasis(basis_, status_, kind_));
    }
}

// Every integer column whole within the search's tolerance: what counts is the
// node's exact solution, whose values may be whole or only nearly so.
void Engine::ProcessIntegralNode() {
    ComputeObjectiveValue();
    if (!Explores(L.dblObjectiveValue) && !CanImproveBound(SafeBound())) {
        CloseNode(L.intCurrentNode);
        return;
    }
    // A program of integer columns alone: the point rounded to whole values is
    // checked exactly; once it is the incumbent, the node's own bound closes it.
    if (pureInteger_) {
        bool feasible = false;
        if (WholePoint(feasible)) CloseNodesByBound();
        if (feasible && !CanImproveBound(SafeBound())) {
            CloseNode(L.intCurrentNode);
            return;
        }
    }
    // A value visibly off a whole number (a binary at 10^-7 under a big M) is
    // split where it stands, as a fractional one would be.
    const std::size_t nodes = L.intNodeClosed.size();
    if (ChooseNotQuiteWholeColumn())
        Branch();
    else
        DecideNode(ExactBasis(basis_, status_, kind_));
    // Split for values that are whole but for a trace: the whole values may
    // still hold, with the continuous columns moved a little. Until there is an
    // incumbent, nothing else ends a dive along columns without an upper bound.
    if (!pureInteger_ && !hasIncumbent_ && L.intNodeClosed.size() > nodes) RoundedPoint();
}

// A node of a mixed program whose integer columns are all within the search's
// tolerance of whole values: those values, with the continuous columns at
// their best for them, as a candidate incumbent. Solved by the floating engine
// from the node's basis, decided exactly; an improvement is taken. Without it
// a search with no incumbent yet follows such nodes without end where whole
// columns without an upper bound can climb for ever. The node's floating
// state is spent: the next node is set up from the root.
void Engine::RoundedPoint() {
    std::vector<double>& whole = pointWork_;
    if (WholeValues(whole)) TakeMixedPoint(whole);
}

// Whole values of the integer columns (1..n, problem units) with the
// continuous columns at their best for them: solved by the floating engine
// from its present basis, decided exactly, taken when it improves.
void Engine::TakeMixedPoint(const std::vector<double>& whole) {
    for (int j = 1; j <= n_; ++j)
        if (intFlag_[j] == 1) {
            const double v = whole[static_cast<std::size_t>(j)] / ColumnFactor(j);
            TightenBounds(j, v, v);
        }
    if (!SolveAgain()) return;
    ComputeObjectiveValue();
    if (!Explores(L.dblObjectiveValue)) return;
    Exact::Box fixed = NodeExactBox(L.intCurrentNode);
    for (int j = 1; j <= n_; ++j)
        if (intFlag_[j] == 1) {
            const auto u = static_cast<std::size_t>(j);
            fixed.lower[u] = fixed.upper[u] = Exact::Q(whole[u]);
            fixed.upperFinite[u] = 1;
        }
    auto r = std::make_shared<const Exact::Result>(DecideExactly(fixed, ExactBasis(basis_, status_, kind_)));
    if (r->verdict != Exact::Verdict::Optimal || !CanImprove(r->objective)) return;
    const Exact::Q objective = r->objective;
    TakeIncumbent(objective, std::move(r));
    CloseNodesByBound();
}

// The floating LP solved again from the present basis after bounds moved:
// false when it has no point or the floating engine cannot say (the budget's
// end goes on up).
bool Engine::SolveAgain() {
    try {
        DualSimplex();
        if (L.intNodeState == 2) return false;
        PrimalSimplex();
        return L.intPhase != 1;
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
        return false;
    }
}

// Among the basic integer columns whose values are within the search's
// tolerance of a whole number but off it by more than rounding, the one
// farthest off.
bool Engine::ChooseNotQuiteWholeColumn() {
    double farthest = 0;
    for (int i = 1; i <= m_; ++i) {
        const int k = basis_[i];
        if (k > n_ || intFlag_[k] != 1) continue;
        const double v = x_[i] * ColumnFactor(k);
        const double off = std::fabs(v - std::nearbyint(v));
        if (off > 1e-9 * std::max(1.0, std::fabs(v)) && off > farthest) {
            farthest = off;
            L.intBranchColumn = k;
            L.dblBranchValue = v;
        }
    }
    return farthest > 0;
}

// The node's floating values (1..n) with its integer columns rounded to whole
// values; false when one of those lies beyond 2^53 or outside the node's box.
bool Engine::WholeValues(std::vector<double>& point) {
    const std::vector<double>& x = DecisionValues();
    const check::Box box = NodeBox();
    point.assign(x.begin(), x.end());
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1) continue;
        const double v = std::nearbyint(x[static_cast<std::size_t>(j)]);
        if (!(std::fabs(v) < 0x1p53) || v < box.lower[j] || (box.upper[j] < inf_ && v > box.upper[j])) return false;
        point[static_cast<std::size_t>(j)] = v;
    }
    return true;
}

// The node's floating point with its integer columns rounded to whole values
// (point), when it meets every row and the node's box exactly (feasible);
// true when it improves on the incumbent. Whole numbers only in the data:
// decided in 128-bit integers, its exact answer made only if it is the last.
bool Engine::WholePoint(bool& feasible) {
    feasible = false;
    std::vector<double>& point = pointWork_;
    return WholeValues(point) && TakeWholePoint(point, feasible);
}

// A whole point (1..n) of a program of integer columns alone, within the
// node's box: feasible when it meets every row exactly; true when it is taken
// as the incumbent.
bool Engine::TakeWholePoint(const std::vector<double>& point, bool& feasible) {
    feasible = false;
    CountWork(static_cast<long long>(m_) * n_ * (wholeData_ ? 2 : 16));
    if (!wholeData_) {
        auto r = WholeResult(point);
        feasible = r != nullptr;
        if (!feasible || !CanImprove(r->objective)) return false;
        const Exact::Q objective = r->objective;
        TakeIncumbent(objective, std::move(r));
        return true;
    }
    using Wide = __int128;
    for (int i = 1; i <= m_; ++i) {
        Wide s = static_cast<Wide>(typed_.B(i));
        for (int j = 1; j <= n_; ++j)
            s -= static_cast<Wide>(typed_.A(i, j)) * static_cast<Wide>(point[static_cast<std::size_t>(j)]);
        const int rel = typed_.rel[static_cast<std::size_t>(i)];
        if ((rel == 2 && s < 0) || (rel == 4 && s > 0) || (rel == 3 && s != 0)) return false;
    }
    Wide c = 0;
    for (int j = 1; j <= n_; ++j) c += static_cast<Wide>(typed_.C(j)) * static_cast<Wide>(point[static_cast<std::size_t>(j)]);
    feasible = true;
    const bool negative = c < 0;
    const unsigned __int128 u = negative ? -static_cast<unsigned __int128>(c) : static_cast<unsigned __int128>(c);
    mpz_class z = static_cast<unsigned long>(u >> 64);
    z <<= 64;
    z += static_cast<unsigned long>(u & ~0UL);
    const Exact::Q objective = negative ? Exact::Q(-z) : Exact::Q(z);
    if (!CanImprove(objective)) return false;
    incumbentPoint_ = point;
    TakeIncumbent(objective, nullptr);
    return true;
}

// A whole point (1..n) as an exact answer when it meets every row exactly: for
// the box that fixes every column there, the basis of the rows' logicals is
// optimal with dual prices 0.
std::shared_ptr<const Exact::Result> Engine::WholeResult(const std::vector<double>& point) {
    const Exact::Problem& p = ExactProblem();
    auto r = std::make_shared<Exact::Result>();
    r->x.assign(static_cast<std::size_t>(n_ + m_) + 1, 0);
    for (int j = 1; j <= n_; ++j) r->x[static_cast<std::size_t>(j)] = point[static_cast<std::size_t>(j)];
    for (int i = 1; i <= m_; ++i) {
        Exact::Q s = p.b[static_cast<std::size_t>(i)];
        for (int j = 1; j <= n_; ++j)
            if (point[static_cast<std::size_t>(j)] != 0) s -= p.A(i, j) * r->x[static_cast<std::size_t>(j)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if ((rel == 2 && sgn(s) < 0) || (rel == 4 && sgn(s) > 0) || (rel == 3 && sgn(s) != 0)) return nullptr;
        r->x[static_cast<std::size_t>(n_ + i)] = s;
    }
    r->objective = 0;
    r->d.assign(static_cast<std::size_t>(n_ + m_) + 1, 0);
    for (int j = 1; j <= n_; ++j) {
        const auto u = static_cast<std::size_t>(j);
        r->d[u] = p.c[u];
        if (point[u] != 0) r->objective += p.c[u] * r->x[u];
    }
    r->y.assign(static_cast<std::size_t>(m_) + 1, 0);
    for (int i = 1; i <= m_; ++i) r->basis.basic.push_back(n_ + i);
    r->basis.atUpper.assign(static_cast<std::size_t>(n_ + m_) + 1, 0);
    r->verdict = Exact::Verdict::Optimal;
    r->startHeld = true;
    return r;
}

// Open nodes whose parent's bound cannot beat the incumbent are done.
void Engine::CloseNodesByBound() {
    for (int s : L.intOpenNodes) {
        const auto u = static_cast<std::size_t>(s);
        if (L.intNodeClosed[u] == 0 && !CanImproveBound(parentBound_[u])) CloseNode(s);
    }
}

void Engine::TakeIncumbent(const Exact::Q& objective, std::shared_ptr<const Exact::Result> r) {
    hasIncumbent_ = true;
    incumbent_ = std::move(r);
    incumbentObjective_ = objective;
    SetThreshold(heuristicPoint_ && !bestFirst_);
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    L.dblIncumbentValue = -(objective.get_d() * sigma);
    L.intIncumbentNode = L.intCurrentNode;
    // Only whether an integer point exists was asked.
    if (feasibilityOnly_)
        for (const int s : L.intOpenNodes) CloseNode(s);
}

// tiesReplace: the first point of the incumbent's value the search reaches
// replaces it (an incumbent from a heuristic, while the order is depth first).
void Engine::SetThreshold(bool tiesReplace) {
    incumbentHeuristic_ = tiesReplace;
    threshold_ = tiesReplace ? incumbentObjective_ : Exact::Q(incumbentObjective_ + objectiveStep_);
    strict_ = !tiesReplace && sgn(objectiveStep_) == 0;
    thresholdValue_ = threshold_.get_d();
}

// The heap's order: a node below another when its parent's LP value is worse
// (larger in minimization form); on a tie the older one, so that an at-least
// child still comes before its sibling.
bool Engine::ByParentValue(int a, int b) const {
    const double va = L.dblNodeParentValues[static_cast<std::size_t>(a)];
    const double vb = L.dblNodeParentValues[static_cast<std::size_t>(b)];
    if (va != vb) return va > vb;
    return a < b;
}

// The children x_c <= down and x_c >= down + 1 (down whole, in the problem's
// units); the at-least child goes on top, so it is solved first.
void Engine::AddChildren(int c, double down, double parentValue, double parentBound,
                         std::shared_ptr<const Exact::Basis> start) {
    const int k = L.intCurrentNode;
    const double f = ColumnFactor(c);
    const int atMost = AddNode(+c, down / f, k, parentValue), atLeast = AddNode(-c, (down + 1) / f, k, parentValue);
    parentBound_.push_back(parentBound);
    parentBound_.push_back(parentBound);
    // The tightest bound known of the parent: its own or any ancestor's.
    double shown = std::min(parentBound, branchBound_);
    if (static_cast<std::size_t>(k) < shownBound_.size()) shown = std::min(shown, shownBound_[static_cast<std::size_t>(k)]);
    shownBound_.push_back(shown);
    shownBound_.push_back(shown);
    branchBound_ = std::numeric_limits<double>::infinity();
    nodeStart_.push_back(start);
    nodeStart_.push_back(std::move(start));
    // The node's cuts by reduced cost sit on the children's path between them
    // and the node, as closed nodes of their own.
    int parent = k;
    for (const Fixing& x : fixings_) {
        parent = AddNode(x.upper ? +x.column : -x.column, x.bound / ColumnFactor(x.column), parent, parentValue);
        CloseNode(parent);
        parentBound_.push_back(parentBound);
        shownBound_.push_back(shown);
        nodeStart_.push_back(nullptr);
    }
    fixings_.clear();
    L.intNodeParents[static_cast<std::size_t>(atMost)] = L.intNodeParents[static_cast<std::size_t>(atLeast)] = parent;
    for (const int child : {atMost, atLeast}) {
        L.intOpenNodes.push_back(child);
        if (bestFirst_)
            std::push_heap(L.intOpenNodes.begin(), L.intOpenNodes.end(),
                           [this](int a, int b) { return ByParentValue(a, b); });
    }
}

void Engine::Branch() {
    // A split shrinks both sides of the node's box only at a value inside it.
    // The floating engine can leave a basic column outside its bounds (a pivot
    // entry under its threshold is passed over in the ratio test): such a
    // split would repeat the node as one child, without end. The node is
    // decided exactly instead, whose values lie within the box.
    const int c = L.intBranchColumn;
    const double down = std::floor(L.dblBranchValue);
    const check::Box box = PathBox();
    if (!(down < box.upper[c] && down + 1 > box.lower[c])) {
        DecideNode(ExactBasis(basis_, status_, kind_));
        return;
    }
    const int k = L.intCurrentNode;
    CloseNode(k);
    if (k == 0) SaveRootLP();
    // The children's bound is the node's safe one when it was taken (with an
    // incumbent); a node left open is closed by its own bound when solved.
    // What a stopped search shows of them is proved all the same.
    branchBound_ = std::isfinite(nodeBound_) ? nodeBound_ : ShownBound();
    AddChildren(c, down, -L.dblObjectiveValue, nodeBound_, nullptr);
    RunHeuristics();
}

// A node decided exactly: closed by its exact value, taken as the incumbent
// when its integer columns are exactly whole, or branched on the column the
// search's rule picks among those that are not (a value 10^-9 off a whole
// number included).
void Engine::ProcessExactNode(std::shared_ptr<const Exact::Result> r) {
    const int k = L.intCurrentNode;
    CloseNode(k);
    if (!CanImprove(r->objective)) return;
    int column = 0;
    double fraction = 0, value = 0;
    mpz_class down;
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1) continue;
        const Exact::Q& q = r->x[static_cast<std::size_t>(j)];
        if (q.get_den() == 1) continue;
        mpz_class fl;
        mpz_fdiv_q(fl.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
        const double f = Exact::Q(q - fl).get_d(), v = q.get_d();
        const bool take = column == 0 || (std::fabs(fraction - f) < 1e-5 ? v > value : f > fraction);
        if (take) {
            column = j;
            fraction = f;
            value = v;
            down = fl;
        }
    }
    if (column == 0) {
        const Exact::Q objective = r->objective;
        TakeIncumbent(objective, std::move(r));
        CloseNodesByBound();
        return;
    }
    // A bound the floating engine cannot hold as a whole number ends the search
    // honestly rather than losing the integers between two doubles.
    if (abs(down) >= mpz_class(1) << 53) throw RunEnd{EngineStatus::NodeLimit};
    if (k == 0 && !floatingBroken_) SaveRootLP();
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    const double objective = r->objective.get_d();
    double bound = objective;
    if (Exact::Q(bound) < r->objective) bound = std::nextafter(bound, std::numeric_limits<double>::infinity());
    auto start = std::make_shared<const Exact::Basis>(r->basis);
    AddChildren(column, down.get_d(), -objective * sigma, bound, std::move(start));
}

// The deepest open node, the at-least child before its sibling, a subtree
// finished before the next: the top of the stack of open nodes.
void Engine::SelectNextNode() {
    auto heapOrder = [this](int a, int b) { return ByParentValue(a, b); };
    std::vector<int>& open = L.intOpenNodes;
    // Depth first until a share of the default budget is spent without
    // closing the tree; then the open node whose parent's LP value is best.
    // (A share of the default, not of a run's own budget: a run given more or
    // less room takes the same path as far as it goes.)
    if (!bestFirst_ && budget_.used() > kDepthFirstWork) {
        bestFirst_ = true;
        // Best first, no order decides between points of equal value: an
        // incumbent from a heuristic stays, and prunes all it can.
        if (hasIncumbent_ && incumbentHeuristic_) {
            SetThreshold(false);
            CloseNodesByBound();
        }
        std::make_heap(open.begin(), open.end(), heapOrder);
    }
    L.intCurrentNode = -1;
    while (!open.empty()) {
        if (bestFirst_) std::pop_heap(open.begin(), open.end(), heapOrder);
        const int s = open.back();
        open.pop_back();
        if (L.intNodeClosed[static_cast<std::size_t>(s)] == 0) {
            L.intCurrentNode = s;
            return;
        }
    }
}

void Engine::PrepareNextNode() {
    if (L.intCurrentNode < 0) {
        if (!hasIncumbent_) throw RunEnd{EngineStatus::Infeasible};
        L.intSearchDone = 1;
        L.intCurrentNode = L.intIncumbentNode;
        DecideAnswer();
        if (floatingBroken_) return;
        // The final solve describes the answer: the root's basis with the
        // integer columns fixed at the answer's whole values. (An incumbent
        // found at the root, as a whole or a rounded point, does not keep the
        // root from branching: whatever was solved after it is set aside.)
        try {
            if (L.intIncumbentNode != 0 || L.intNodeClosed.size() > 1) RestoreRootLP();
            FixAtAnswer();
        } catch (const RunEnd& end) {
            if (end.status == EngineStatus::NodeLimit) throw;
        }
        return;
    }
    if (floatingBroken_) return;
    // The floating engine sets the node up from the root; where it cannot,
    // the node is decided exactly.
    try {
        RestoreRootLP();
        ReplayNodePath(L.intCurrentNode);
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
        floatingFailed_ = true;
    }
}

void Engine::SaveRootLP() {
    for (int i = 1; i <= m_; ++i) {
        for (int k = 1; k <= m_; ++k) {
            L.dblRootUMatrix(i, k) = U(i, k);
            L.dblRootLInverse(i, k) = Li(i, k);
        }
        L.dblRootPartialColumn(i) = partial_[i];
        L.dblRootTransformedColumn(i) = alpha_[i];
        L.intRootBasisColumns(i) = basis_[i];
        L.dblRootBasicValues(i) = x_[i];
        L.dblRootDualWork(i) = w_[i];
    }
    for (int j = 1; j <= N_; ++j) {
        L.intRootColumnStatuses(j) = status_[j];
        L.intRootColumnKinds(j) = kind_[j];
    }
    for (int j = 1; j <= n_; ++j) {
        L.dblRootUpperBounds(j) = ub_[j];
        L.dblRootLowerBounds(j) = lb_[j];
    }
}

void Engine::RestoreRootLP() {
    ++boxGeneration_;
    CountWork(2LL * m_ * m_ + 2LL * N_);
    for (int i = 1; i <= m_; ++i) {
        for (int k = 1; k <= m_; ++k) {
            U(i, k) = L.dblRootUMatrix(i, k);
            Li(i, k) = L.dblRootLInverse(i, k);
        }
        partial_[i] = L.dblRootPartialColumn(i);
        alpha_[i] = L.dblRootTransformedColumn(i);
        basis_[i] = L.intRootBasisColumns(i);
        x_[i] = L.dblRootBasicValues(i);
        w_[i] = L.dblRootDualWork(i);
    }
    for (int j = 1; j <= N_; ++j) {
        status_[j] = L.intRootColumnStatuses(j);
        kind_[j] = L.intRootColumnKinds(j);
    }
    for (int j = 1; j <= n_; ++j) {
        ub_[j] = L.dblRootUpperBounds(j);
        lb_[j] = L.dblRootLowerBounds(j);
    }
}

bool Engine::IsColumnBasic(int c) const {
    for (int i = 1; i <= m_; ++i)
        if (basis_[i] == c) return true;
    return false;
}

void Engine::ShiftBasicValues(int column, double delta) {
    CountWork(static_cast<long long>(m_) * (m_ + 1));
    TransformColumn(column);
    for (int i = 1; i <= m_; ++i) {
        double v = x_[i] - alpha_[i] * delta;
        x_[i] = std::fabs(v) < tol_ ? 0.0 : v;
    }
}

// Moves column c's bounds in to lower..upper (the run's units), shifting the
// basic values when c sits on a bound that moves.
void Engine::TightenBounds(int c, double lower, double upper) {
    ++boxGeneration_;
    if (upper < ub_[c]) {
        if (status_[c] == 1 && !IsColumnBasic(c)) ShiftBasicValues(c, upper - ub_[c]);
        ub_[c] = upper;
    }
    if (lower > lb_[c]) {
        if (status_[c] == -1 && !IsColumnBasic(c)) ShiftBasicValues(c, lower - lb_[c]);
        lb_[c] = lower;
    }
}

void Engine::FixAtAnswer() {
    for (int j = n_ + 1; j <= N_; ++j) {
        ub_[j] = inf_;
        lb_[j] = 0;
    }
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1) continue;
        const double v = answer_->box().lower[static_cast<std::size_t>(j)].get_d() / ColumnFactor(j);
        TightenBounds(j, v, v);
    }
}

// The node's own bound first, then its ancestors'; only a tighter bound is
// applied, so the tightest bound on each variable along the path holds.
void Engine::ReplayNodePath(int k) {
    ++boxGeneration_;
    for (int j = n_ + 1; j <= N_; ++j) {
        ub_[j] = inf_;
        lb_[j] = 0;
    }
    CountWork(N_);
    while (k > 0) {
        CountWork(m_ + 4);  // finding the column among the basic ones, and the step up
        const auto s = static_cast<std::size_t>(k);
        const int col = L.intNodeColumns[s];
        const int c = std::abs(col);
        const double b = L.dblNodeBounds[s];
        if (col > 0)
            TightenBounds(c, -inf_, b);
        else
            TightenBounds(c, b, inf_);
        k = L.intNodeParents[s];
    }
}

// The node's linear program by the floating engine. One it cannot end with a
// verdict (an overflow, its iteration guard, an unbounded claim inside the
// search) is left to the exact solve.
void Engine::SolveNode() {
    ++L.intNodesSolved;
    ReportProgress();
    infeasibleBy_ = nullptr;
    fixings_.clear();
    nodeBound_ = std::numeric_limits<double>::infinity();
    rowsExclude_ = false;
    if (floatingBroken_ || floatingFailed_) {
        floatingFailed_ = true;
        return;
    }
    // The rows with the node's bounds may leave no integer point: no LP then.
    NodeBox();
    if (impliedEmpty_) {
        rowsExclude_ = true;
        return;
    }
    try {
        DualSimplex();
        if (L.intNodeState == 2) {
            infeasibleBy_ = rho_.data();
            proofRow_ = L.intLeavingPosition;
            proofSign_ = x_[proofRow_] < lb_[basis_[proofRow_]] ? 1.0 : -1.0;
        } else {
            PrimalSimplex();
            // A node whose simplex ends in phase 1 has no feasible point.
            if (L.intPhase == 1) {
                L.intNodeState = 2;
                infeasibleBy_ = y_;
                proofRow_ = 0;
                proofSign_ = 0;
            }
        }
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
        floatingFailed_ = true;
        if (L.intCurrentNode == 0) floatingBroken_ = true;
        return;
    }
    if (onNode_) onNode_(L, L.intNodeState != 2);
}

void Engine::BranchAndBoundStep() {
    if (rowsExclude_) {
        CloseNode(L.intCurrentNode);
    } else if (floatingFailed_) {
        floatingFailed_ = false;
        const auto& start = nodeStart_[static_cast<std::size_t>(L.intCurrentNode)];
        if (start)
            DecideNode(*start);
        else if (L.intCurrentNode > 0 && !floatingBroken_)
            DecideNode(ExactBasis(&L.intRootBasisColumns(0), &L.intRootColumnStatuses(0), &L.intRootColumnKinds(0)));
        else
            DecideNode(SlackBasis(m_, n_));
    } else {
        // The proofs take rows of the basis inverse; a basis they cannot use
        // leaves the node to the exact solve.
        try {
            if (L.intNodeState == 2) {
                // Infeasible once the combination of rows that shows it is proved.
                if (ProveInfeasible())
                    CloseNode(L.intCurrentNode);
                else
                    DecideNode(ExactBasis(basis_, status_, kind_));
            } else {
                CheckIntegrality();
                ChooseBranchingColumn();
                if (L.intNodeState == 3)
                    ProcessIntegralNode();
                else
                    ProcessFractionalNode();
            }
        } catch (const RunEnd& end) {
            if (end.status == EngineStatus::NodeLimit || end.status == EngineStatus::Unbounded) throw;
            DecideNode(ExactBasis(basis_, status_, kind_));
        }
    }
    SelectNextNode();
    PrepareNextNode();
}

void Engine::BranchAndBound() {
    L.intCurrentNode = AddNode(0, 0, -1, 0);  // the root
    parentBound_.assign(1, std::numeric_limits<double>::infinity());
    shownBound_.assign(1, std::numeric_limits<double>::infinity());
    nodeStart_.assign(1, nullptr);
    incumbent_.reset();
    hasIncumbent_ = false;
    L.intIncumbentNode = -1;
    L.dblIncumbentValue = inf_;
    // Every integer point's objective is a multiple of the step when every
    // column with a cost is an integer one: the greatest common divisor of the
    // costs, as the decimals they are.
    objectiveStep_ = 0;
    bool known = true;
    mpz_class num = 0, den = 1;
    for (int j = 1; j <= n_ && known; ++j) {
        const double cj = typed_.C(j);
        if (cj == 0) continue;
        if (intFlag_[j] != 1 || !std::isfinite(cj)) {
            known = false;
            break;
        }
        if (std::fabs(cj) < 0x1p53 && cj == std::nearbyint(cj)) {  // whole: no decimals to read
            num = gcd(num, mpz_class(static_cast<long>(std::fabs(cj))));
            continue;
        }
        const Exact::Q q = Exact::FromStored(cj);
        num = gcd(num, mpz_class(abs(q.get_num())));
        den = lcm(den, mpz_class(q.get_den()));
    }
    if (known && num != 0) objectiveStep_ = Exact::Q(num, den);
    objectiveStep_.canonicalize();
    objectiveStepValue_ = objectiveStep_.get_d();
    pureInteger_ = true;
    for (int j = 1; j <= n_; ++j) pureInteger_ = pureInteger_ && intFlag_[j] == 1;
    wholeData_ = true;
    for (int i = 0; i <= m_ && wholeData_; ++i)
        for (int j = 0; j <= n_ && wholeData_; ++j)
            if (i > 0 || j > 0) {
                const double v = typed_.A(i, j);
                wholeData_ = std::fabs(v) < 0x1p53 && v == std::nearbyint(v);
            }
    PrepareRowSides();
    while (L.intSearchDone == 0) {
        SolveNode();
        BranchAndBoundStep();
    }
}

// ---------------------------------------------------------------------------
// The search's exact side

const Exact::Problem& Engine::ExactProblem() {
    if (!exact_) {
        exact_ = std::make_unique<Exact::Problem>(Exact::FromTyped(typed_));
        CountWork(static_cast<long long>(m_ + 1) * (n_ + 1) * 64);
    }
    return *exact_;
}

// The exact form's column of an engine column: a decision column is itself; a
// slack, surplus or artificial stands for its row's logical b_i - a_i x.
int Engine::ExactColumn(int k) {
    if (k <= n_) return k;
    if (rowOf_.empty()) rowOf_ = AddedColumnRows(L);
    return n_ + rowOf_[static_cast<std::size_t>(k)];
}

Exact::Basis Engine::ExactBasis(const int* basis, const int* status, const int* kind) {
    if (rowOf_.empty()) rowOf_ = AddedColumnRows(L);
    return ToExactBasis(L, rowOf_, basis, status, kind);
}

const Exact::Box& Engine::TypedBox() {
    if (typedBox_.lower.empty()) typedBox_ = Exact::TypedBox(typed_);
    return typedBox_;
}

// The node's box: the bounds as typed, tightened along its path.
Exact::Box Engine::NodeExactBox(int k) {
    Exact::Box box = TypedBox();
    for (; k > 0; k = L.intNodeParents[static_cast<std::size_t>(k)]) {
        const auto s = static_cast<std::size_t>(k);
        const int col = L.intNodeColumns[s];
        const auto c = static_cast<std::size_t>(std::abs(col));
        const Exact::Q b(L.dblNodeBounds[s] * ColumnFactor(std::abs(col)));
        if (col > 0) {
            if (!box.upperFinite[c] || b < box.upper[c]) {
                box.upper[c] = b;
                box.upperFinite[c] = 1;
            }
        } else if (b > box.lower[c]) {
            box.lower[c] = b;
        }
    }
    return box;
}

// The exact work counts against the run's one budget.
Exact::Result Engine::DecideExactly(const Exact::Box& box, const Exact::Basis& start) {
    const Exact::Problem& p = ExactProblem();
    Exact::Result r = Exact::Decide(p, box, start, budget_);
    CountWork(0);
    if (r.verdict == Exact::Verdict::WorkLimit) throw RunEnd{EngineStatus::NodeLimit};
    return r;
}

void Engine::DecideNode(const Exact::Basis& start) {
    const Exact::Box box = NodeExactBox(L.intCurrentNode);
    auto r = std::make_shared<const Exact::Result>(DecideExactly(box, start));
    switch (r->verdict) {
        case Exact::Verdict::Infeasible: CloseNode(L.intCurrentNode); break;
        case Exact::Verdict::Unbounded:
            answer_ = std::make_shared<Exact::Outcome>(ExactProblem(), box, *r);
            throw RunEnd{EngineStatus::Unbounded};
        default: ProcessExactNode(std::move(r)); break;
    }
}

// The answer: the incumbent's integer columns fixed at their whole values and
// the continuous ones at their exact optimum for them.
void Engine::DecideAnswer() {
    if (!incumbent_) incumbent_ = WholeResult(incumbentPoint_);
    Exact::Box box = TypedBox();
    for (int j = 1; j <= n_; ++j) {
        if (intFlag_[j] != 1) continue;
        const auto u = static_cast<std::size_t>(j);
        box.lower[u] = box.upper[u] = incumbent_->x[u];
        box.upperFinite[u] = 1;
    }
    // The incumbent's basis stays optimal when its integer columns are fixed
    // where it has them: the same point, and a fixed column's reduced cost
    // may have either sign.
    ExactProblem();
    answer_ = std::make_shared<Exact::Outcome>(std::move(*exact_), std::move(box), *incumbent_);
    exact_.reset();
}

void Engine::FinalSolve() {
    DualSimplex();
    if (L.intNodeState == 2) {
        throw RunEnd{EngineStatus::Infeasible};
    }
    PrimalSimplex();
}

// ---------------------------------------------------------------------------
// Proofs

const std::vector<double>& Engine::DecisionValues() {
    std::vector<double>& x = values_;
    x.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    for (int j = 1; j <= n_; ++j) x[static_cast<std::size_t>(j)] = status_[j] == -1 ? lb_[j] : ub_[j];
    // As the window shows them: a negative basic value as 0.
    for (int i = 1; i <= m_; ++i)
        if (basis_[i] <= n_) x[static_cast<std::size_t>(basis_[i])] = x_[i] < 0 ? 0.0 : x_[i];
    for (int j = 1; j <= n_; ++j) x[static_cast<std::size_t>(j)] *= ColumnFactor(j);
    return x;
}

const std::vector<double>& Engine::RowMultipliers(const double* v) {
    std::vector<double>& lambda = multipliers_;
    lambda.assign(static_cast<std::size_t>(m_) + 1, 0.0);
    for (int i = 1; i <= m_; ++i) lambda[static_cast<std::size_t>(i)] = v[i] * RowFactor(i);
    return lambda;
}

const std::vector<double>& Engine::Duals() {
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    RowMultipliers(y_);
    if (sigma != 1.0)
        for (double& v : multipliers_) v /= sigma;
    return multipliers_;
}

check::Box Engine::PathBox() {
    boxLower_.resize(static_cast<std::size_t>(n_) + 1);
    boxUpper_.resize(static_cast<std::size_t>(n_) + 1);
    for (int j = 1; j <= n_; ++j) {
        const double f = ColumnFactor(j);
        // Never looser than the bounds as typed.
        boxLower_[static_cast<std::size_t>(j)] = std::max(lb_[j] * f, typed_.lower[static_cast<std::size_t>(j)]);
        boxUpper_[static_cast<std::size_t>(j)] =
            std::min(ub_[j] >= inf_ ? inf_ : ub_[j] * f, typed_.upper[static_cast<std::size_t>(j)]);
    }
    return {boxLower_.data(), boxUpper_.data(), inf_};
}

// After a scaled run: every number the window and the report read, in the
// problem's own units. The factors are powers of two, so this is exact:
// with L'^-1 B' = U' and B' = R B C_B, (L'^-1 R) B = U' C_B^-1.
void Engine::Unscale() {
    const double sigma = scaling_->objective;
    for (int i = 1; i <= m_; ++i) x_[i] *= ColumnFactor(basis_[i]);
    for (int j = 1; j <= N_; ++j) {
        const double f = ColumnFactor(j);
        lb_[j] *= f;
        if (ub_[j] < inf_) ub_[j] *= f;
        d_[j] /= sigma * f;
    }
    for (int i = 1; i <= m_; ++i) {
        y_[i] = y_[i] * RowFactor(i) / sigma;
        w_[i] /= sigma;
        L.dblRightHandSides(i) = typed_.B(i);
    }
    for (int i = 1; i <= m_; ++i)
        for (int k = 1; k <= m_; ++k) {
            U(i, k) /= ColumnFactor(basis_[k]);
            Li(i, k) *= RowFactor(k);
        }
    for (int j = 1; j <= n_; ++j) {
        a_[j * ms_] = typed_.C(j);
        for (int i = 1; i <= m_; ++i) a_[j * ms_ + i] = typed_.A(i, j);
    }
    for (int i = 1; i <= m_; ++i) a_[i] = typed_.B(i);
    for (int j = 1; j <= N_; ++j) c_[j] = A(0, j);
    scaling_ = nullptr;
    if (L.intEnteringColumn >= 1 && L.intEnteringColumn <= N_) TransformColumn(L.intEnteringColumn);
}

}  // namespace engine
}  // namespace qv
