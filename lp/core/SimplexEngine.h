#pragma once
// The engine of one Solve, shared by its files: the floating simplex
// (FloatingSimplex.cpp), the integer search with its exact side
// (IntegerSearch.cpp) and the run and its wiring (LP_Engine.cpp).
#include "lp/core/LP_Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "lp/core/BasisProof.h"
#include "lp/core/Budget.h"
#include "lp/core/ExactLP.h"
#include "lp/core/IntegerSection.h"
#include "lp/core/SafeBound.h"
#include "platform/core/Errors.h"
#include "shell/core/State.h"

namespace qv {
namespace engine {

constexpr int kRowCapacity = 50;
constexpr int kColumnCapacity = 200;
constexpr int kDecisionCapacity = 100;
constexpr double kInfinity = 1e15;         // an upper bound this large is none
constexpr double kPriceTolerance = 1e-7;   // smallest improvement rate that counts
constexpr double kPruneTolerance = 1e-6;   // relative margin a node must beat the incumbent by
// Work of a search in depth-first order, after which it turns best-first (a
// 128th of the default budget, about 0.07 s).
constexpr long long kDepthFirstWork = 22'000'000'000LL / 128;
constexpr double kFeasibilityTolerance = 1e-9;  // relative; rounding is no bound violation
constexpr double kDegenerateStep = 1e-9;   // steps this short do not move the objective
constexpr int kDegenerateRun = 30;         // degenerate steps before the smallest-index rule
constexpr int kPackingRows = 20;           // fewer rows: price every column (see PackColumns)
constexpr double kDualZero = 1e-9;         // a reduced cost this small is zero (dual-feasible rules)
// Work of one iteration besides its arithmetic (calls, loop set-up): on small
// programs it is most of the time an iteration takes.
constexpr long long kIterationOverhead = 1000;

// Two doubles side by side. Each lane gets exactly the IEEE operations the
// scalar code would give it (no fused multiply-add: the default x86-64 target
// has none), so the loops below may work on two or eight numbers at once and
// still give every sum bit for bit in its own order.
using Pair = double __attribute__((vector_size(16)));

inline Pair LoadPair(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

// dst[t] -= f * src[t] for t = 0..count-1.
inline void SubtractMultiple(double* dst, const double* src, double f, int count) {
    int t = 0;
    for (; t + 2 <= count; t += 2) StorePair(dst + t, LoadPair(dst + t) - f * LoadPair(src + t));
    for (; t < count; ++t) dst[t] -= f * src[t];
}

// dst[t] += f * src[t] for t = 0..count-1.
inline void AddMultiple(double* dst, const double* src, double f, int count) {
    int t = 0;
    for (; t + 2 <= count; t += 2) StorePair(dst + t, LoadPair(dst + t) + f * LoadPair(src + t));
    for (; t < count; ++t) dst[t] += f * src[t];
}

// a[t] := a[t + 1] for t = 0..count-1, inline: the rows are short.
inline void ShiftLeft(double* a, int count) {
    int t = 0;
    for (; t + 2 <= count; t += 2) StorePair(a + t, LoadPair(a + t + 1));
    for (; t < count; ++t) a[t] = a[t + 1];
}

inline void SwapRows(double* a, double* b, int count) {
    int t = 0;
    for (; t + 2 <= count; t += 2) {
        const Pair v = LoadPair(a + t);
        StorePair(a + t, LoadPair(b + t));
        StorePair(b + t, v);
    }
    for (; t < count; ++t) std::swap(a[t], b[t]);
}

// Storage that starts on a cache line: the packed rows are read a block of
// eight doubles (one line) at a time, and a block split over two lines slows
// the pricing by a percent or more, as the heap happens to place it.
inline constexpr std::size_t kLine = 64;
template <typename T>
struct LineAligned {
    using value_type = T;
    LineAligned() = default;
    template <typename U>
    LineAligned(const LineAligned<U>&) {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{kLine}));
    }
    void deallocate(T* p, std::size_t count) { ::operator delete(p, count * sizeof(T), std::align_val_t{kLine}); }
    template <typename U>
    bool operator==(const LineAligned<U>&) const { return true; }
};

// Ends the run from anywhere inside it.
struct RunEnd {
    EngineStatus status;
    int errorNumber = 0;
};

namespace check = TypedLP;

// The row of each column a run added (0 for the decision columns): in the
// exact form a slack, surplus or artificial stands for its row's logical
// b_i - a_i x (a surplus for minus it).
inline std::vector<int> AddedColumnRows(const LPBlock& lp) {
    const int m = lp.intConstraintCount, n = lp.intVariableCount, N = lp.intColumnCount;
    std::vector<int> rowOf(static_cast<std::size_t>(std::max(N, n + m)) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        const int s = lp.intRowSlackColumns(i);
        if (s > n && s <= N) rowOf[static_cast<std::size_t>(s)] = i;
        if (lp.intConstraintRelations(i) == 4 && s - 1 > n && s - 1 <= N) rowOf[static_cast<std::size_t>(s - 1)] = i;
    }
    return rowOf;
}

// A basis of the run (the columns at positions 1..m, statuses and kinds by
// column) in the exact form.
inline Exact::Basis ToExactBasis(const LPBlock& lp, const std::vector<int>& rowOf, const int* basis, const int* status,
                          const int* kind) {
    const int m = lp.intConstraintCount, n = lp.intVariableCount, N = lp.intColumnCount;
    Exact::Basis b;
    b.atUpper.assign(static_cast<std::size_t>(n + m) + 1, 0);
    b.artificial.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        const int k = basis[i];
        if (k >= 1 && k <= n) {
            b.basic.push_back(k);
        } else if (k > n && k <= N && rowOf[static_cast<std::size_t>(k)] > 0) {
            b.basic.push_back(n + rowOf[static_cast<std::size_t>(k)]);
            // Rows whose artificial is basic: the engine prices it at -1.
            if (std::abs(kind[k]) == 4) b.artificial[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(k)])] = 1;
        } else {
            b.basic.push_back(0);  // repaired by Decide
        }
    }
    for (int j = 1; j <= n; ++j) b.atUpper[static_cast<std::size_t>(j)] = status[j] == 1 ? 1 : 0;
    return b;
}

inline Exact::Basis SlackBasis(int m, int n) {
    Exact::Basis b;
    for (int i = 1; i <= m; ++i) b.basic.push_back(n + i);
    b.atUpper.assign(static_cast<std::size_t>(n + m) + 1, 0);
    return b;
}

class Engine {
public:
    // scaling: the block holds the problem scaled by these factors; the run
    // leaves its answer in the problem's own units.
    // budget: the Solve's one meter (made from limits), which the exact work
    // after the run goes on charging.
    Engine(LPBlock& lp, int integerLP, const EngineLimits& limits, const LP_Engine::NodeObserver& onNode,
           const check::TypedProblem& typed, const check::Scaling* scaling, Budget& budget)
        : L(lp), integerLP_(integerLP), limits_(limits), onNode_(onNode), typed_(typed), scaling_(scaling),
          budget_(budget) {}

    EngineResult Run();
    // Whether the run's verdict was proved on the problem as typed.
    // An integer answer: whether the engine's state already describes it.
    bool StateIsAnswer() const { return stateIsAnswer_; }
    // An integer search that ends at its first integer point (its Optimal
    // verdict says one exists), on the budget left after work already done.
    // The budget is the Solve's one, with the first search's work in it.
    void SeekAnyIntegerPoint() { feasibilityOnly_ = true; }

private:
    // Set-up.
    void Redimension();
    void LoadMatrix();
    void SetUpColumns();
    void ComputeStartValues();
    void CountFinishedArtificials();
    void SetPhaseCosts();

    // Primal simplex.
    void PrimalSimplex();
    void Price();
    void ComputeReducedCosts();
    void ChooseEnteringColumn(bool smallestIndex);
    void PrimalRatioTest(bool smallestIndex);

    // Factors.
    void TransformColumn(int j);
    void ComputeDualPrices();
    void SolveTransposed(double* s, double* w, double* out);
    bool NeedsPrice(int j) const { return status_[j] != 0 && kind_[j] != 0; }
    void PackColumns();
    void PlaceColumn(int j, int slot);
    template <bool Subtract>
    void PackedProducts(const double* v, const double* start, double* out);
    void ComputeBasisRow(int r);
    void RecomputeBasicValues();
    void ChangeBasis();

    // Dual simplex.
    void DualSimplex();
    void MakeCostsDualFeasible();
    std::uint64_t BasisKey() const;
    bool Remember(std::uint64_t key);
    int BoundStatus(int k, double v) const;
    void MarkBoundViolations();
    void ChooseLeavingRow(bool smallestIndex);
    void KeepLeavingRow(int position, bool smallestIndex);
    void DualRatioTest(bool smallestIndex, bool keepDualFeasible);
    void DualStep(bool keepDualFeasible);

    // Branch and bound.
    void BranchAndBound();
    void SolveNode();
    void BranchAndBoundStep();
    void CheckIntegrality();
    void ChooseBranchingColumn();
    bool ChooseNotQuiteWholeColumn();
    void ProcessFractionalNode();
    void ProcessIntegralNode();
    void Branch();
    void AddChildren(int column, double down, double parentValue, double parentBound,
                     std::shared_ptr<const Exact::Basis> start);
    void CloseNode(int k) { L.intNodeClosed[static_cast<std::size_t>(k)] = 1; }
    int AddNode(int column, double bound, int parent, double parentValue);
    void SelectNextNode();
    void PrepareNextNode();
    void SaveRootLP();
    void RestoreRootLP();
    void ReplayNodePath(int k);
    void TightenBounds(int c, double lower, double upper);
    void FixAtAnswer();
    void ShiftBasicValues(int column, double delta);
    bool IsColumnBasic(int c) const;
    void ComputeObjectiveValue();

    // The search's verdicts in exact arithmetic: a node is closed only on a
    // bound or an infeasibility proof that rounding cannot have made, or on
    // its linear program decided exactly; an incumbent is an exact point.
    const Exact::Problem& ExactProblem();
    int ExactColumn(int k);
    Exact::Basis ExactBasis(const int* basis, const int* status, const int* kind);
    Exact::Box NodeExactBox(int k);
    Exact::Result DecideExactly(const Exact::Box& box, const Exact::Basis& start);
    void DecideNode(const Exact::Basis& start);
    void ProcessExactNode(std::shared_ptr<const Exact::Result> r);
    void TakeIncumbent(const Exact::Q& objective, std::shared_ptr<const Exact::Result> r);
    bool hasIncumbent_ = false;
    void CloseNodesByBound();
    bool CanImprove(const Exact::Q& objective) const;
    bool CanImproveBound(double bound) const;
    bool Explores(double objective) const;
    double SafeBound();
    bool ProveInfeasible();
    void DropRounding(std::vector<double>& y, int skip);
    void Sharpen(std::vector<double>& y, bool withObjective, int skip);
    int proofRow_ = 0;  // the basis position whose row proved the node infeasible (0: phase 1)
    // The sign that makes that row's multipliers a proof: + when its basic value
    // lies below its lower bound, - above its upper one; 0 unknown (phase 1).
    double proofSign_ = 0;
    std::vector<double> proofWork_;
    std::vector<char> sharpenWork_;
    void DecideAnswer();
    bool WholePoint(bool& feasible);
    void RoundedPoint();
    bool WholeValues(std::vector<double>& point);
    bool TakeWholePoint(const std::vector<double>& point, bool& feasible);
    void TakeMixedPoint(const std::vector<double>& whole);
    bool SolveAgain();

    // Primal heuristics (SearchHeuristics.cpp): an incumbent early.
    void RunHeuristics();
    bool RoundedValues(std::vector<double>& point);
    void OfferPoint(const std::vector<double>& point);
    void Dive();
    bool PointCanImprove(const std::vector<double>& point) const;
    std::vector<double> activityWork_, activitySize_, roundWork_;
    std::vector<int> pendingWork_, leftWork_;
    long long diveWork_ = 0;      // work the dives have taken
    long nodesAtLastDive_ = 0;
    bool inHeuristic_ = false;

    // Bounds the search derives (SearchBounds.cpp): the rows' implied bounds
    // in the proof box, and reduced-cost fixing below a branched node.
    void PrepareRowSides();
    bool ImpliedBounds(std::vector<double>& lower, std::vector<double>& upper, std::vector<char>& rows, int passes);
    // The rows each column has an entry in: columnRowList_ from columnRowStart_[j] on.
    std::vector<int> columnRowStart_, columnRowList_;
    void MarkRowsOf(int j, std::vector<char>& rows) const;
    std::vector<double> rootLower_, rootUpper_;  // the box the rows imply at the root
    std::vector<char> rowsToVisit_, rowWork_;
    std::vector<double> fixLower_, fixUpper_;
    bool RowsAlikeLeaveNoPoint(const std::vector<double>& lower, const std::vector<double>& upper);
    check::Box PathBox();
    void FixByReducedCosts(double bound);
    bool FixingLikely();
    struct Fixing {
        int column;
        double bound;  // problem units
        bool upper;    // the column at most bound; else at least
    };
    std::vector<Fixing> fixings_;        // the current node's, for its children
    std::vector<double> rowLow_, rowHigh_;  // each row's sides, integer rows tightened by their gcd
    std::vector<double> impliedLower_, impliedUpper_;
    long boxGeneration_ = 0, impliedGeneration_ = -1;
    bool impliedEmpty_ = false;   // the rows leave no integer point in the path's box
    bool rowsExclude_ = false;    // the current node was closed by them
    bool feasibilityOnly_ = false;  // the first integer point ends the search
    bool bestFirst_ = false;        // the open nodes are a heap by their parent's value
    double nodeBound_ = 0;          // the current node's safe bound when one was taken, else +infinity
    bool ByParentValue(int a, int b) const;
    std::shared_ptr<const Exact::Result> WholeResult(const std::vector<double>& point);
    std::vector<double> incumbentPoint_;  // a whole incumbent whose exact answer is made at the end
    bool pureInteger_ = false;  // every decision column is an integer one
    bool wholeData_ = false;    // every number typed is a whole one below 2^53
    std::vector<double> pointWork_;
    EngineResult IntegerAnswer();
    bool TakeAnswerValues();
    bool AnswerValue(int k, Exact::Q& v);
    bool stateIsAnswer_ = false;  // the engine's state describes the integer answer

    // Proofs of the verdicts on the problem as typed (SafeBound), with the
    // run's numbers taken back to the problem's own units.
    double ColumnFactor(int j) const { return scaling_ ? factor_[static_cast<std::size_t>(j)] : 1.0; }
    double RowFactor(int i) const { return scaling_ ? scaling_->row[static_cast<std::size_t>(i)] : 1.0; }
    const std::vector<double>& DecisionValues();
    const std::vector<double>& RowMultipliers(const double* v);
    const std::vector<double>& Duals();
    check::Box NodeBox();
    void Unscale();

    // The end of a run.
    void FinalSolve();
    void CountIteration(long& counter, long& runCount, long long work);
    void CountWork(long long work);
    [[noreturn]] void Fail(int errorNumber) { throw RunEnd{EngineStatus::ArithmeticFailure, errorNumber}; }
    void CheckFinite(double v) {
        if (!std::isfinite(v)) Fail(pf::errOverflow);
    }
    EngineResult Outcome(EngineStatus status, int errorNumber = 0);
    // A long Solve: what it tells its watcher, at every node of a search.
    void ReportProgress();
    // The best an open node (or the one being solved) may still reach:
    // maximization form; -infinity when none is open.
    double OpenBound() const;
    // The search ended at the limit or by Stop with an integer point in hand.
    EngineResult BestFound();
    bool unprovedEnd_ = false;  // the answer is the best found, not proved

    // Dense views of the work arrays (dimensioned once per run, never moved).
    double& U(int i, int k) { return u_[i * kStride + k]; }
    double& Li(int i, int k) { return li_[i * kStride + k]; }
    double A(int i, int j) const { return a_[static_cast<std::size_t>(j) * ms_ + i]; }
    const double* Col(int j) const { return &a_[static_cast<std::size_t>(j) * ms_]; }

    static constexpr int kStride = kRowCapacity + 1;

    LPBlock& L;
    int integerLP_;
    EngineLimits limits_;
    const LP_Engine::NodeObserver& onNode_;
    const check::TypedProblem& typed_;
    const check::Scaling* scaling_;  // none once the run is back in the problem's units
    // A linear program: its verdict is decided exactly afterwards (LP_Engine::Solve),
    // so the run leaves its basis without judging it.
    std::vector<double> factor_;           // x = factor x' for every column, scaled runs only
    std::vector<double> boxLower_, boxUpper_, values_, multipliers_;  // the checks' work vectors
    std::vector<double> boundWork_;
    // The integer search's exact side.
    std::unique_ptr<Exact::Problem> exact_;  // made at the first exact step
    std::vector<int> rowOf_;                 // row of each added column
    Exact::Box typedBox_;
    const Exact::Box& TypedBox();
    Exact::Q objectiveStep_;  // every integer point's objective is a multiple of it; 0: none known
    std::shared_ptr<const Exact::Result> incumbent_;
    Exact::Q threshold_;      // an integer point improves on the incumbent from here on
    bool strict_ = false;     // ... only above it
    bool heuristicPoint_ = false;  // the point on offer comes from a heuristic
    bool incumbentHeuristic_ = false;  // the incumbent did, and an equal point may replace it
    Exact::Q incumbentObjective_;
    void SetThreshold(bool tiesReplace);
    double thresholdValue_ = 0, objectiveStepValue_ = 0;
    std::vector<double> parentBound_;  // per node: its parent's safe bound (maximization form)
    // Per node: a safe bound of its parent for what a stopped search shows (the
    // search itself closes nodes by parentBound_ alone); +infinity: none.
    std::vector<double> shownBound_;
    double branchBound_ = std::numeric_limits<double>::infinity();  // the node being branched
    bool uncounted_ = false;  // work done for the watcher alone, kept out of the count
    // The node's safe bound, neither charged nor used by the search.
    double ShownBound();
    std::vector<std::shared_ptr<const Exact::Basis>> nodeStart_;  // per node: where an exact solve starts
    bool floatingFailed_ = false;   // the current node's floating solve ended without a verdict
    bool floatingBroken_ = false;   // the root's did: every node is decided exactly
    const double* infeasibleBy_ = nullptr;  // multipliers of the node's floating infeasibility
    std::shared_ptr<Exact::Outcome> answer_;  // the integer answer
    Budget& budget_;             // limits_.workBudget, the exact work's too
    long guard_ = 0;             // iterations allowed to one simplex run
    long iterationLimit_ = 0;    // the limit an IterationLimit message names
    long longestPrimalRun_ = 0, longestDualRun_ = 0;
    int m_ = 0, n_ = 0, N_ = 0;
    std::size_t ms_ = 0;        // stride of a column in a_
    std::vector<double> a_;     // rows 0..m of columns 0..N, column-major
    // The columns that need a reduced cost, packed side by side in slots
    // (rows 1..m, each row padded to whole blocks of eight): pricing runs
    // along these rows.
    std::vector<double, LineAligned<double>> packed_;
    int packStride_ = 0;
    bool packing_ = false;          // false: every column in slot j - 1
    int slots_ = 0;                 // slots in use, 0..slots_-1, no holes
    std::vector<int> slotColumn_;   // column in each slot, 0 for none
    std::vector<int> slotOf_;       // slot of each column, -1 for none
    std::vector<int> freeSlots_;    // PackColumns' own
    std::vector<double> rho_;   // a row of B^-1 (dual ratio test)
    std::vector<double> arj_;   // its product with every priced column
    std::vector<std::uint64_t> seen_;  // dual simplex: bases met, sorted; its storage is reused
    double inf_ = 0, tol_ = 0;

    double *u_ = nullptr, *li_ = nullptr, *partial_ = nullptr, *alpha_ = nullptr;
    double *x_ = nullptr, *w_ = nullptr, *y_ = nullptr, *d_ = nullptr, *c_ = nullptr;
    double *lb_ = nullptr, *ub_ = nullptr;
    int *basis_ = nullptr, *status_ = nullptr, *kind_ = nullptr, *intFlag_ = nullptr;
};

}  // namespace engine
}  // namespace qv
