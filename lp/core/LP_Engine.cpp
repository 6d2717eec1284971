#include "lp/core/SimplexEngine.h"

#include "lp/core/ExactDecision.h"
#include "lp/core/SolveTexts.h"

namespace qv {
namespace engine {

// ---------------------------------------------------------------------------
// The run

// The integer answer as decided exactly. The floating engine solves the
// incumbent's relaxation once more for the state the window reads besides;
// where it cannot, that state stays as the search left it.
EngineResult Engine::IntegerAnswer() {
    // A best-found answer stands at no node the search set up for it, and a
    // proved one whose final solve met the limit is written back exactly too.
    bool solved = !floatingBroken_ && !unprovedEnd_;
    try {
        if (solved) FinalSolve();
    } catch (const RunEnd&) {
        solved = false;
    }
    if (scaling_) Unscale();
    // The answer's box, for what reads the state: the integer columns fixed.
    for (int j = 1; j <= n_; ++j)
        if (intFlag_[j] == 1) lb_[j] = ub_[j] = answer_->box().lower[static_cast<std::size_t>(j)].get_d();
    stateIsAnswer_ = solved && TakeAnswerValues();
    return Outcome(unprovedEnd_ ? EngineStatus::BestFound : EngineStatus::Optimal);
}

double Engine::ShownBound() {
    std::vector<double> y = Duals();
    const double bound = check::SafeBound(typed_, y, NodeBox());
    if (std::isfinite(bound)) return bound;
    // As the search's own bound does, with the prices sharpened; the work is
    // not counted, so that the search runs as it would unwatched.
    uncounted_ = true;
    Sharpen(y, true, 0);
    uncounted_ = false;
    return check::SafeBound(typed_, y, NodeBox());
}

double Engine::OpenBound() const {
    double best = -std::numeric_limits<double>::infinity();
    auto take = [&](int s) {
        const auto u = static_cast<std::size_t>(s);
        if (s >= 0 && u < parentBound_.size() && u < shownBound_.size())
            best = std::max(best, std::min(parentBound_[u], shownBound_[u]));
    };
    take(L.intCurrentNode);
    for (int s : L.intOpenNodes)
        if (L.intNodeClosed[static_cast<std::size_t>(s)] == 0) take(s);
    return best;
}

void Engine::ReportProgress() {
    if (!limits_.poll) return;
    SolveProgress& p = budget_.progress;
    const double sense = L.intOptimizationType == 1 ? -1.0 : 1.0;
    p.nodes = L.intNodesSolved;
    p.iterations = L.intIterationCount + L.intDualIterationCount;
    p.hasIncumbent = hasIncumbent_;
    double incumbent = -std::numeric_limits<double>::infinity();
    if (hasIncumbent_) {
        incumbent = Exact::Q(threshold_ - objectiveStep_).get_d();
        p.incumbent = sense * incumbent;
    }
    const double bound = std::max(OpenBound(), incumbent);
    p.hasBound = std::isfinite(bound);
    if (p.hasBound) p.bound = sense * bound;
    budget_.Look();
}

EngineResult Engine::BestFound() {
    const bool stopped = budget_.Stopped();
    const double bound = OpenBound();
    budget_.Overtime();
    unprovedEnd_ = true;
    try {
        DecideAnswer();
        EngineResult res = IntegerAnswer();
        // The search's verdict on what is left open: no integer point beats
        // the bound, and the answer's objective is exact.
        const Exact::Q objective = answer_->result().objective;
        UnprovedAnswer& u = L.unproved;
        u = UnprovedAnswer{};
        u.shown = true;
        u.stopped = stopped;
        u.nodes = L.intNodesSolved;
        if (std::isfinite(bound)) {
            Exact::Q b(bound);
            if (b < objective) b = objective;
            u.hasBound = true;
            u.bound = Exact::ShownNumberOf(L.intOptimizationType == 1 ? Exact::Q(-b) : b);
            u.gap = Exact::ShownNumberOf(Exact::Q(b - objective));
        }
        return res;
    } catch (const RunEnd&) {
        // Not even the answer in hand could be worked out within the allowance.
        answer_.reset();
        return Outcome(EngineStatus::NodeLimit);
    }
}

// The exact value of engine column k in the answer; false for an artificial.
bool Engine::AnswerValue(int k, Exact::Q& v) {
    const Exact::Result& r = answer_->result();
    if (k <= n_) {
        v = r.x[static_cast<std::size_t>(k)];
        return true;
    }
    const int i = ExactColumn(k) - n_;
    const int kind = std::abs(kind_[k]);
    if (kind != 2 && kind != 3) return false;
    v = r.x[static_cast<std::size_t>(n_ + i)];
    if (kind == 3) v = -v;  // the surplus is minus the row's logical
    return true;
}

// When the final floating solve stands on the answer's point (every nonbasic
// column at the answer's value), its basis stays and its basic values become
// the exact ones: the basis then describes the answer.
bool Engine::TakeAnswerValues() {
    Exact::Q v;
    for (int j = 1; j <= N_; ++j) {
        if (status_[j] != -1 && status_[j] != 1) continue;
        if (kind_[j] == 0) continue;  // an artificial that has left
        if (!AnswerValue(j, v) || v != Exact::Q(status_[j] == 1 ? ub_[j] : lb_[j])) return false;
    }
    for (int i = 1; i <= m_; ++i)
        if (!AnswerValue(basis_[i], v)) return false;
    for (int i = 1; i <= m_; ++i) {
        AnswerValue(basis_[i], v);
        x_[i] = v.get_d();
    }
    return true;
}

EngineResult Engine::Outcome(EngineStatus status, int errorNumber) {
    EngineResult res;
    res.exact = answer_;
    res.status = status;
    res.iterations = L.intIterationCount + L.intDualIterationCount;
    res.nodes = L.intNodesSolved;
    res.work = budget_.used();
    res.longestPrimalRun = longestPrimalRun_;
    res.longestDualRun = longestDualRun_;
    res.title = LP_Engine::kSolutionTitle;
    res.icon = EngineIcon::Information;
    switch (status) {
        case EngineStatus::Optimal:
        case EngineStatus::BestFound: {
            res.title.clear();
            res.icon = EngineIcon::None;
            res.printEnabled = true;
            ComputeObjectiveValue();
            double v = L.dblObjectiveValue;
            res.setObjectiveValue(L.intOptimizationType == 1 ? 0.0 - v : v);
            if (answer_) {
                const Exact::Q& q = answer_->result().objective;
                res.setObjectiveValue(Exact::Shown(L.intOptimizationType == 1 ? Exact::Q(-q) : q));
            }
            break;
        }
        case EngineStatus::Infeasible: res.message = LP_Engine::kNoFeasibleSolution; break;
        case EngineStatus::Unbounded: res.message = LP_Engine::kUnbounded; break;
        case EngineStatus::IterationLimit:
            if (budget_.Stopped()) {
                res.status = EngineStatus::Stopped;
                res.message = SolveTexts::StoppedSimplexText(iterationLimit_);
                break;
            }
            res.message = SolveTexts::IterationLimitText(iterationLimit_);
            break;
        case EngineStatus::NodeLimit:
            if (budget_.Stopped()) {
                res.status = EngineStatus::Stopped;
                res.message = SolveTexts::StoppedSearchText(L.intNodesSolved);
                break;
            }
            // The budget is work, not nodes; the box names the nodes it allowed.
            res.message = SolveTexts::NodeLimitText(L.intNodesSolved);
            break;
        case EngineStatus::Stopped: break;
        case EngineStatus::ArithmeticFailure:
            res.errorNumber = errorNumber;
            res.message = pf::errorText(errorNumber);
            res.title = "Error # " + std::to_string(errorNumber);
            res.icon = EngineIcon::Critical;
            break;
    }
    return res;
}

EngineResult Engine::Run() {
    m_ = L.intConstraintCount;  // within the capacity: Solve checked
    n_ = L.intVariableCount;

    Redimension();
    L.dblInfinity = inf_ = kInfinity;
    L.dblTolerance = tol_ = std::pow(10.0, -5);
    for (int j = 1; j <= kDecisionCapacity; ++j) {
        ub_[j] = inf_;
        lb_[j] = 0;
    }
    L.intRoundDigits = 6;
    L.intPhase = 0;
    L.intIterationCount = 0;
    L.intDualIterationCount = 0;
    L.intNodesSolved = 0;
    L.intNodeState = 0;
    L.intEnteringColumn = 0;
    L.intSearchDone = 1;
    L.intIncumbentNode = -1;
    L.intIntegerCount = 0;
    guard_ = limits_.runIterationGuard > 0 ? limits_.runIterationGuard : 5000 + 50L * (m_ + n_ + 2 * m_);

    try {
        LoadMatrix();
        if (integerLP_ == 1) {
            QVLP::ReadIntegerSection(L, L.intIntegerFlags, L.dblUpperBounds, inf_);
            L.intSearchDone = L.intIntegerCount == 0 ? 1 : 0;
        }
        SetUpColumns();
        if (integerLP_ == 1) BranchAndBound();
        if (answer_) return IntegerAnswer();
        FinalSolve();
        // A linear program's verdict is decided exactly from this basis (the
        // search has its answer above, or ended infeasible).
        return Outcome(L.intPhase == 1 ? EngineStatus::Infeasible : EngineStatus::Optimal);
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit && hasIncumbent_ && !answer_) return BestFound();
        return Outcome(end.status, end.errorNumber);
    }
}

}  // namespace engine

using namespace engine;

double EngineResult::objectiveValue() const {
    if (objectivePending_ && exact) {
        const Exact::Q& q = exact->result().objective;
        objective_ = Exact::Shown(exact->problem().opt == 1 ? Exact::Q(-q) : q);
        objectivePending_ = false;
    }
    return objective_;
}

namespace LP_Engine {

namespace {

// The largest ratio of two nonzero entries of one row.
double Spread(const TypedLP::TypedProblem& p) {
    double worst = 1;
    for (int i = 1; i <= p.m; ++i) {
        double lo = std::numeric_limits<double>::infinity(), hi = 0;
        for (int j = 1; j <= p.n; ++j)
            if (const double a = std::fabs(p.A(i, j)); a > 0) lo = std::min(lo, a), hi = std::max(hi, a);
        if (hi > 0) worst = std::max(worst, hi / lo);
    }
    return worst;
}
constexpr double kWideSpread = 1e5;

// Puts the typed problem, scaled, where the engine reads it.
void StoreScaled(LPBlock& lp, const TypedLP::TypedProblem& p, const TypedLP::Scaling& s) {
    for (int j = 1; j <= p.n; ++j) lp.dblProblemMatrix(0, j) = p.A(0, j) * s.objective * s.column[static_cast<std::size_t>(j)];
    for (int i = 1; i <= p.m; ++i) {
        const double r = s.row[static_cast<std::size_t>(i)];
        lp.dblProblemMatrix(i, 0) = p.B(i) * r;
        for (int j = 1; j <= p.n; ++j) lp.dblProblemMatrix(i, j) = p.A(i, j) * r * s.column[static_cast<std::size_t>(j)];
    }
}

// The engine's final basis in the exact form: a decision column is itself,
// every column the run added for row i stands for that row's logical.
Exact::Basis EngineBasis(const LPBlock& lp, bool unbounded) {
    const int n = lp.intVariableCount, N = lp.intColumnCount;
    const std::vector<int> rowOf = AddedColumnRows(lp);
    Exact::Basis b = ToExactBasis(lp, rowOf, &lp.intBasisColumns(0), &lp.intColumnStatuses(0), &lp.intColumnKinds(0));
    // An unbounded run ended on its entering column: the surplus of a ">"
    // row is minus that row's logical.
    if (unbounded) {
        const int e = lp.intEnteringColumn, dir = lp.intEnteringDirection;
        if (e >= 1 && e <= n) {
            b.rayColumn = e;
            b.rayDirection = dir;
        } else if (e > n && e <= N && rowOf[static_cast<std::size_t>(e)] > 0) {
            const int i = rowOf[static_cast<std::size_t>(e)];
            const bool surplus = lp.intConstraintRelations(i) == 4 && e == lp.intRowSlackColumns(i) - 1;
            b.rayColumn = n + i;
            b.rayDirection = surplus ? -dir : dir;
        }
    }
    return b;
}


EngineResult Message(EngineResult res, EngineStatus status, const std::string& text) {
    res.status = status;
    res.message = text;
    res.title = kSolutionTitle;
    res.icon = EngineIcon::Information;
    res.errorNumber = 0;
    res.printEnabled = false;
    res.setObjectiveValue(0);
    return res;
}

// An optimum to show, whatever the floating run ended with.
EngineResult Answered(EngineResult res) {
    res.status = EngineStatus::Optimal;
    res.message.clear();
    res.title.clear();
    res.icon = EngineIcon::None;
    res.errorNumber = 0;
    res.printEnabled = true;
    return res;
}

// The engine's state takes the answer's basis and values (the exact ones
// rounded, or a proof's refined ones within their proved bounds of them), so
// that everything read from the state describes the answer shown (the factors
// are left as the run made them).
void WriteBack(LPBlock& lp, const Exact::Basis& b, const Exact::FloatAnswer& r) {
    const int m = lp.intConstraintCount, n = lp.intVariableCount, N = lp.intColumnCount;
    auto engineColumn = [&](int i) { return lp.intRowSlackColumns(i) - (lp.intConstraintRelations(i) == 4 ? 1 : 0); };
    std::vector<char> basic(static_cast<std::size_t>(N) + 1, 0);
    for (int pos = 1; pos <= m; ++pos) {
        const int k = b.basic[static_cast<std::size_t>(pos - 1)];
        const int col = k <= n ? k : engineColumn(k - n);
        double v = r.x[static_cast<std::size_t>(k)];
        if (k > n && lp.intConstraintRelations(k - n) == 4) v = -v;  // the surplus is -s
        lp.intBasisColumns(pos) = col;
        lp.dblBasicValues(pos) = v;
        basic[static_cast<std::size_t>(col)] = 1;
    }
    for (int j = 1; j <= N; ++j) {
        const int kind = std::abs(lp.intColumnKinds(j)) != 0 ? std::abs(lp.intColumnKinds(j)) : 4;
        if (basic[static_cast<std::size_t>(j)]) {
            lp.intColumnStatuses(j) = 0;
            lp.intColumnKinds(j) = kind;
        } else {
            lp.intColumnStatuses(j) = j <= n && b.atUpper[static_cast<std::size_t>(j)] ? 1 : -1;
            lp.intColumnKinds(j) = kind == 4 ? 0 : -kind;
        }
        lp.dblReducedCosts(j) = 0;
    }
    for (int j = 1; j <= n; ++j) lp.dblReducedCosts(j) = r.d[static_cast<std::size_t>(j)];
    for (int i = 1; i <= m; ++i) {
        lp.dblDualPrices(i) = r.y[static_cast<std::size_t>(i)];
        const int col = engineColumn(i);
        if (!basic[static_cast<std::size_t>(col)] && lp.intConstraintRelations(i) != 3)
            lp.dblReducedCosts(col) = lp.intConstraintRelations(i) == 4 ? lp.dblDualPrices(i) : -lp.dblDualPrices(i);
    }
    lp.intPhase = 2;
    lp.dblObjectiveValue = r.objective;
}

// A linear program: the floating run found a basis fast (or failed); what is
// shown is decided from it exactly, within the same work budget.
EngineResult DecideExactly(LPBlock& lp, const TypedLP::TypedProblem& typed, EngineResult run,
                           const std::shared_ptr<Budget>& budget) {
    Budget& work = *budget;
    if (work.Exhausted()) return run;  // the honest limit message: the budget is spent
    // A run that ended on an arithmetic failure may have left anything in its
    // basis: start from the logicals.
    const bool usable = run.status != EngineStatus::ArithmeticFailure && lp.intBasisColumns.UBound() >= typed.m &&
                        lp.intColumnStatuses.UBound() >= typed.n;
    EngineResult res = run;
    std::shared_ptr<Exact::Outcome> outcome;
    const Exact::Basis start = usable ? EngineBasis(lp, run.status == EngineStatus::Unbounded) : SlackBasis(typed.m, typed.n);
    Exact::LPDecision decision = Exact::DecideLP(typed, start, usable && run.status == EngineStatus::Optimal, work);
    res.work = work.used();
    if (decision.proved) {
        // Proved in bounded floating arithmetic: the exact numbers wait until
        // they are shown, and the engine's state takes the proof's refined values.
        WriteBack(lp, decision.basis, decision.proved->answer);
        res = Answered(res);
        res.setObjectiveFromExact();
        outcome = std::make_shared<Exact::Outcome>(typed, std::move(decision.basis), std::move(decision.proved));
    } else {
        outcome = std::make_shared<Exact::Outcome>(std::move(decision.problem), std::move(decision.box),
                                                   std::move(decision.result));
        const Exact::Result& r = outcome->result();
        switch (r.verdict) {
            case Exact::Verdict::Optimal:
                WriteBack(lp, r.basis, Exact::Rounded(r));
                res = Answered(res);
                res.setObjectiveValue(Exact::Shown(typed.opt == 1 ? Exact::Q(-r.objective) : r.objective));
                break;
            case Exact::Verdict::Infeasible: res = Message(res, EngineStatus::Infeasible, kNoFeasibleSolution); break;
            case Exact::Verdict::Unbounded: res = Message(res, EngineStatus::Unbounded, kUnbounded); break;
            case Exact::Verdict::WorkLimit: {
                const long iterations = run.iterations + decision.resolveIterations + r.pivots;
                if (work.Stopped()) return Message(res, EngineStatus::Stopped, SolveTexts::StoppedSimplexText(iterations));
                return Message(res, EngineStatus::IterationLimit, SolveTexts::IterationLimitText(iterations));
            }
        }
    }
    // The exact numbers the window works out later: the limit afresh, within
    // the same deadline.
    outcome->Charge(std::make_shared<Budget>(budget->Afterwards()));
    res.exact = outcome;
    lp.exactOutcome = outcome;
    return res;
}

// The integer search on `typed`, which the block is made to hold for the run
// (scaled where its numbers lie far apart) and holds as typed afterwards.
// feasibilityOnly: typed has no objective, and the first integer point ends
// the search; the budget is the Solve's one, a first search's work in it.
EngineResult Search(LPBlock& lp, int integerLP, const EngineLimits& limits, const NodeObserver& onNode,
                    const TypedLP::TypedProblem& typed, bool feasibilityOnly, Budget& budget) {
    const int m = typed.m, n = typed.n;
    // The search decides every node it closes and its answer exactly. On
    // numbers far apart (a big M beside ordinary ones) its floating side works
    // on the problem scaled by powers of two, where the engine's absolute
    // thresholds fit the numbers: far fewer nodes end unproved.
    const bool wide = Spread(typed) > kWideSpread;
    std::vector<pf::Value> cells;
    TypedLP::Scaling scaling;
    const bool store = wide || feasibilityOnly;
    if (store) {
        cells.reserve(static_cast<std::size_t>(m + 1) * (n + 1));
        for (int i = 0; i <= m; ++i)
            for (int j = 0; j <= n; ++j) cells.push_back(lp.dblProblemMatrix(i, j));
        if (wide) {
            scaling = TypedLP::ComputeScaling(typed);
        } else {
            scaling.row.assign(static_cast<std::size_t>(m) + 1, 1.0);
            scaling.column.assign(static_cast<std::size_t>(n) + 1, 1.0);
        }
        StoreScaled(lp, typed, scaling);
    }
    Engine run(lp, integerLP, limits, onNode, typed, wide ? &scaling : nullptr, budget);
    if (feasibilityOnly) run.SeekAnyIntegerPoint();
    EngineResult res = run.Run();
    if (store) {
        // The cells as typed, row 0 in maximization form as a run leaves it.
        std::size_t k = 0;
        for (int i = 0; i <= m; ++i)
            for (int j = 0; j <= n; ++j) lp.dblProblemMatrix(i, j) = cells[k++];
        if (lp.intOptimizationType == 1)
            for (int j = 1; j <= n; ++j) lp.dblProblemMatrix(0, j) = 0.0 - cells[static_cast<std::size_t>(j)].num();
    }
    if ((res.optimal() || res.status == EngineStatus::BestFound) && res.exact && !feasibilityOnly) {
        if (!run.StateIsAnswer()) WriteBack(lp, res.exact->result().basis, Exact::Rounded(res.exact->result()));
        lp.exactOutcome = res.exact;
    }
    return res;
}

}  // namespace

EngineResult Solve(LPBlock& lp, int integerLP, const EngineLimits& limits, const NodeObserver& onNode) {
    const int m = lp.intConstraintCount, n = lp.intVariableCount;
    if (m < 1 || m > kRowCapacity || n < 1 || n > kDecisionCapacity) pf::raise(pf::errSubscript);
    const TypedLP::TypedProblem typed = TypedLP::Capture(lp, integerLP, kInfinity);
    lp.exactOutcome.reset();
    lp.shown = ShownNumbers{};
    lp.unproved = UnprovedAnswer{};
    const bool search = integerLP == 1 && std::find(typed.integer.begin(), typed.integer.end(), 1) != typed.integer.end();
    auto budget = std::make_shared<Budget>(limits.workBudget, limits.seconds, limits.poll);
    budget->progress.search = search;
    if (!search) {
        Engine run(lp, integerLP, limits, onNode, typed, nullptr, *budget);
        return DecideExactly(lp, typed, run.Run(), budget);
    }
    EngineResult res = Search(lp, integerLP, limits, onNode, typed, false, *budget);
    if (res.status != EngineStatus::Unbounded) return res;
    // The relaxation is unbounded. For rational data the integer program is
    // then unbounded exactly when it has an integer point at all: the same
    // search on the problem without its objective decides which, on the
    // budget left.
    TypedLP::TypedProblem feasibility = typed;
    for (int j = 1; j <= n; ++j) feasibility.a[static_cast<std::size_t>(j)] = 0.0;
    EngineResult any = Search(lp, integerLP, limits, onNode, feasibility, true, *budget);
    lp.exactOutcome.reset();
    if (any.status == EngineStatus::Optimal) {
        res.work = any.work;
        res.nodes += any.nodes;
        res.iterations += any.iterations;
        return res;
    }
    any.exact.reset();
    any.nodes += res.nodes;
    any.iterations += res.iterations;
    if (any.status == EngineStatus::NodeLimit) any.message = SolveTexts::NodeLimitText(any.nodes);
    if (any.status == EngineStatus::Stopped) any.message = SolveTexts::StoppedSearchText(any.nodes);
    return any;
}

EngineResult Solve(const EngineLimits& limits) { return Solve(S().lp, S().intIntegerLP, limits); }

}  // namespace LP_Engine
}  // namespace qv

