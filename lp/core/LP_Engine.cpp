#include "lp/core/LP_Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lp/core/BasisProof.h"
#include "lp/core/ExactLP.h"
#include "lp/core/IntegerSection.h"
#include "lp/core/SolutionCheck.h"
#include "platform/core/Errors.h"
#include "shell/core/State.h"

namespace qv {
namespace {

constexpr int kRowCapacity = 50;
constexpr int kColumnCapacity = 200;
constexpr int kDecisionCapacity = 100;
constexpr double kInfinity = 1e15;         // an upper bound this large is none
constexpr double kPriceTolerance = 1e-7;   // smallest improvement rate that counts
constexpr double kPruneTolerance = 1e-6;   // relative margin a node must beat the incumbent by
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

// Ends the run from anywhere inside it.
struct RunEnd {
    EngineStatus status;
    int errorNumber = 0;
};

namespace check = SolutionCheck;

// The row of each column a run added (0 for the decision columns): in the
// exact form a slack, surplus or artificial stands for its row's logical
// b_i - a_i x (a surplus for minus it).
std::vector<int> AddedColumnRows(const LPBlock& lp) {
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
Exact::Basis ToExactBasis(const LPBlock& lp, const std::vector<int>& rowOf, const int* basis, const int* status,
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

Exact::Basis SlackBasis(int m, int n) {
    Exact::Basis b;
    for (int i = 1; i <= m; ++i) b.basic.push_back(n + i);
    b.atUpper.assign(static_cast<std::size_t>(n + m) + 1, 0);
    return b;
}

class Engine {
public:
    // scaling: the block holds the problem scaled by these factors; the run
    // leaves its answer in the problem's own units.
    Engine(LPBlock& lp, int integerLP, const EngineLimits& limits, const LP_Engine::NodeObserver& onNode,
           const check::TypedProblem& typed, const check::Scaling* scaling)
        : L(lp), integerLP_(integerLP), limits_(limits), onNode_(onNode), typed_(typed), scaling_(scaling) {}

    EngineResult Run();
    // Whether the run's verdict was proved on the problem as typed.
    // An integer answer: whether the engine's state already describes it.
    bool StateIsAnswer() const { return stateIsAnswer_; }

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
    std::shared_ptr<const Exact::Result> WholeResult(const std::vector<double>& point);
    std::vector<double> incumbentPoint_;  // a whole incumbent whose exact answer is made at the end
    bool pureInteger_ = false;  // every decision column is an integer one
    bool wholeData_ = false;    // every number typed is a whole one below 2^53
    std::vector<double> pointWork_;
    EngineResult IntegerAnswer();
    bool TakeAnswerValues();
    bool AnswerValue(int k, Exact::Q& v);
    bool stateIsAnswer_ = false;  // the engine's state describes the integer answer

    // Proofs of the verdicts on the problem as typed (SolutionCheck), with the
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
    double thresholdValue_ = 0, objectiveStepValue_ = 0;
    std::vector<double> parentBound_;  // per node: its parent's safe bound (maximization form)
    std::vector<std::shared_ptr<const Exact::Basis>> nodeStart_;  // per node: where an exact solve starts
    bool floatingFailed_ = false;   // the current node's floating solve ended without a verdict
    bool floatingBroken_ = false;   // the root's did: every node is decided exactly
    const double* infeasibleBy_ = nullptr;  // multipliers of the node's floating infeasibility
    std::shared_ptr<Exact::Outcome> answer_;  // the integer answer
    long long work_ = 0;         // counted against limits_.workBudget
    long guard_ = 0;             // iterations allowed to one simplex run
    long iterationLimit_ = 0;    // the limit an IterationLimit message names
    long longestPrimalRun_ = 0, longestDualRun_ = 0;
    int m_ = 0, n_ = 0, N_ = 0;
    std::size_t ms_ = 0;        // stride of a column in a_
    std::vector<double> a_;     // rows 0..m of columns 0..capacity, column-major
    // The columns that need a reduced cost, packed side by side in slots
    // (rows 1..m, each row padded to whole blocks of eight): pricing runs
    // along these rows.
    std::vector<double> packed_;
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

// ---------------------------------------------------------------------------
// Set-up

void Engine::Redimension() {
    L.dblPhaseCosts.ReDim(kColumnCapacity);
    L.dblRightHandSides.ReDim(kRowCapacity);
    L.dblBasisUMatrix.ReDim(kRowCapacity, kRowCapacity);
    L.dblBasisLInverse.ReDim(kRowCapacity, kRowCapacity);
    L.dblPartialColumn.ReDim(kRowCapacity);
    L.dblTransformedColumn.ReDim(kRowCapacity);
    L.intBasisColumns.ReDim(kRowCapacity);
    L.dblBasicValues.ReDim(kRowCapacity);
    L.dblDualWork.ReDim(kRowCapacity);
    L.dblDualPrices.ReDim(kRowCapacity);
    L.dblReducedCosts.ReDim(kColumnCapacity);
    L.intColumnStatuses.ReDim(kColumnCapacity);
    L.intColumnKinds.ReDim(kColumnCapacity);
    L.intIntegerFlags.ReDim(kColumnCapacity);
    L.intRowSlackColumns.ReDim(kRowCapacity);
    L.intBasisPositions.ReDim(kColumnCapacity);
    L.dblUpperBounds.ReDim(kColumnCapacity);
    L.dblLowerBounds.ReDim(kColumnCapacity);

    L.dblRootUMatrix.ReDim(kRowCapacity, kRowCapacity);
    L.dblRootLInverse.ReDim(kRowCapacity, kRowCapacity);
    L.dblRootPartialColumn.ReDim(kRowCapacity);
    L.dblRootTransformedColumn.ReDim(kRowCapacity);
    L.intRootBasisColumns.ReDim(kRowCapacity);
    L.dblRootBasicValues.ReDim(kRowCapacity);
    L.dblRootDualWork.ReDim(kRowCapacity);
    L.intRootColumnStatuses.ReDim(kColumnCapacity);
    L.intRootColumnKinds.ReDim(kColumnCapacity);
    L.dblRootUpperBounds.ReDim(kColumnCapacity);
    L.dblRootLowerBounds.ReDim(kColumnCapacity);

    u_ = &L.dblBasisUMatrix(0, 0);
    li_ = &L.dblBasisLInverse(0, 0);
    partial_ = &L.dblPartialColumn(0);
    alpha_ = &L.dblTransformedColumn(0);
    x_ = &L.dblBasicValues(0);
    w_ = &L.dblDualWork(0);
    y_ = &L.dblDualPrices(0);
    d_ = &L.dblReducedCosts(0);
    c_ = &L.dblPhaseCosts(0);
    lb_ = &L.dblLowerBounds(0);
    ub_ = &L.dblUpperBounds(0);
    basis_ = &L.intBasisColumns(0);
    status_ = &L.intColumnStatuses(0);
    kind_ = &L.intColumnKinds(0);
    intFlag_ = &L.intIntegerFlags(0);

    L.intNodeClosed.clear();
    L.dblNodeBounds.clear();
    L.intNodeColumns.clear();
    L.intNodeParents.clear();
    L.dblNodeParentValues.clear();
    L.intOpenNodes.clear();
}

// The run computes on a dense copy of the matrix; the shared matrix receives the
// same changes (row 0 in maximization form, the added columns).
void Engine::LoadMatrix() {
    ms_ = static_cast<std::size_t>(m_) + 1;
    a_.assign(ms_ * (kColumnCapacity + 1), 0.0);
    rho_.assign(kStride, 0.0);
    arj_.assign(kColumnCapacity + 1, 0.0);
    for (int j = 0; j <= n_; ++j)
        for (int i = 0; i <= m_; ++i) a_[j * ms_ + i] = L.dblProblemMatrix(i, j).num();
}

void Engine::SetUpColumns() {
    L.intAddedColumnCount = 0;
    L.intArtificialCount = 0;
    if (scaling_) {
        // An added column of row i is its own row's slack in that row's units.
        factor_.assign(kColumnCapacity + 1, 1.0);
        for (int j = 1; j <= n_; ++j) {
            factor_[static_cast<std::size_t>(j)] = scaling_->column[static_cast<std::size_t>(j)];
            if (ub_[j] < inf_) ub_[j] /= factor_[static_cast<std::size_t>(j)];  // a binary's 1
        }
    }
    for (int j = 1; j <= n_; ++j) {
        status_[j] = -1;
        kind_[j] = -1;
        if (L.intOptimizationType == 1) {
            double c = 0.0 - a_[j * ms_];  // 0 - 0 stays +0
            a_[j * ms_] = c;
            L.dblProblemMatrix(0, j) = c;
        }
    }
    int next = n_ + 1;
    auto addColumn = [&](int col, int row, double entry, double cost, int kind, int status,
                         const char* word) {
        for (int r = 1; r <= m_; ++r) {
            a_[col * ms_ + r] = r == row ? entry : 0.0;
            if (r == row)
                L.dblProblemMatrix(r, col) = entry;
            else
                L.dblProblemMatrix(r, col).Clear();
        }
        a_[col * ms_] = cost;
        L.dblProblemMatrix(0, col) = cost;
        kind_[col] = kind;
        status_[col] = status;
        ub_[col] = inf_;
        L.strVariableNames(col) = std::string(word) + " " + std::to_string(row);
        if (scaling_) factor_[static_cast<std::size_t>(col)] = 1.0 / scaling_->row[static_cast<std::size_t>(row)];
    };
    for (int i = 1; i <= m_; ++i) {
        int rel = L.intConstraintRelations(i);
        if (rel == 2) {
            addColumn(next, i, 1.0, 0.0, 2, 0, "Slack");
            L.intRowSlackColumns(i) = next;
            basis_[i] = next;
        } else {
            if (rel != 3) {  // ">" (and any other code): surplus, then the artificial
                addColumn(next, i, -1.0, 0.0, -3, -1, "Splus");
                ++next;
                ++L.intAddedColumnCount;
            }
            addColumn(next, i, 1.0, -1.0, 4, 0, "Equal");
            ++L.intArtificialCount;
            L.intRowSlackColumns(i) = next;
            basis_[i] = next;
        }
        ++next;
        ++L.intAddedColumnCount;
        L.dblRightHandSides(i) = a_[i];
    }
    N_ = L.intColumnCount = n_ + L.intAddedColumnCount;
    packStride_ = 8 * ((N_ + 7) / 8);
    packed_.assign(static_cast<std::size_t>(m_ + 1) * packStride_, 0.0);
    slots_ = 0;
    slotColumn_.assign(static_cast<std::size_t>(packStride_), 0);
    slotOf_.assign(static_cast<std::size_t>(N_) + 1, -1);
    freeSlots_.reserve(static_cast<std::size_t>(packStride_));
    // With few rows a column's products cost less than keeping track of it:
    // every column stays packed and is priced.
    packing_ = m_ >= kPackingRows;
    if (!packing_) {
        for (int j = 1; j <= N_; ++j) PlaceColumn(j, j - 1);
        slots_ = N_;
    }
    ComputeStartValues();
    for (int i = 1; i <= m_; ++i) {
        U(i, i) = 1.0;
        Li(i, i) = 1.0;
    }
    CountFinishedArtificials();
}

void Engine::ComputeStartValues() {
    L.intBoundViolation = 0;
    for (int i = 1; i <= m_; ++i) {
        double v = L.dblRightHandSides(i);
        for (int j = 1; j <= n_; ++j) {
            if (status_[j] == 1)
                v -= A(i, j) * ub_[j];
            else if (status_[j] == -1)
                v -= A(i, j) * lb_[j];
        }
        x_[i] = v;
        int k = basis_[i];
        if (v < lb_[k] || v > ub_[k]) L.intBoundViolation = 1;
    }
}

void Engine::CountFinishedArtificials() {
    int done = 0;
    for (int j = n_ + 1; j <= N_; ++j)
        if (kind_[j] == 0 && (status_[j] == -1 || status_[j] == 1)) ++done;
    for (int i = 1; i <= m_; ++i)
        if (kind_[basis_[i]] == 4 && x_[i] < tol_) ++done;
    L.intArtificialsDone = done;
}

// The finished artificials are counted afresh at every pricing, so a restored
// basis or a bound change in the search always prices with the right phase.
void Engine::SetPhaseCosts() {
    CountFinishedArtificials();
    if (L.intArtificialCount > L.intArtificialsDone) {
        L.intPhase = 1;
        for (int j = 1; j <= N_; ++j) c_[j] = kind_[j] == 4 ? -1.0 : 0.0;
    } else {
        L.intPhase = 2;
        for (int j = 1; j <= N_; ++j) c_[j] = A(0, j);
    }
}

// ---------------------------------------------------------------------------
// Factors

void Engine::TransformColumn(int j) {
    const double* a = Col(j);
    // L^-1 a, eight rows at a time (two to a pair): eight sums that do not
    // wait for each other.
    int i = 1;
    for (; i + 7 <= m_; i += 8) {
        const double* r = &li_[i * kStride];
        Pair s0 = {0, 0}, s1 = {0, 0}, s2 = {0, 0}, s3 = {0, 0};
        for (int k = 1; k <= m_; ++k) {
            const double ak = a[k];
            s0 += Pair{r[k], r[kStride + k]} * ak;
            s1 += Pair{r[2 * kStride + k], r[3 * kStride + k]} * ak;
            s2 += Pair{r[4 * kStride + k], r[5 * kStride + k]} * ak;
            s3 += Pair{r[6 * kStride + k], r[7 * kStride + k]} * ak;
        }
        StorePair(partial_ + i, s0);
        StorePair(partial_ + i + 2, s1);
        StorePair(partial_ + i + 4, s2);
        StorePair(partial_ + i + 6, s3);
    }
    for (; i <= m_; ++i) {
        const double* row = &li_[i * kStride];
        double s = 0;
        for (int k = 1; k <= m_; ++k) s += row[k] * a[k];
        partial_[i] = s;
    }
    for (int i = m_; i >= 1; --i) {
        const double* row = &u_[i * kStride];
        double s = partial_[i];
        for (int k = i + 1; k <= m_; ++k) s -= row[k] * alpha_[k];
        if (row[i] == 0.0) Fail(pf::errDivisionByZero);
        alpha_[i] = s / row[i];
        CheckFinite(alpha_[i]);
    }
}

// w with U^T w = s (s is used up), then out = w L^-1. w(i) is s(i) less
// w(k) U(k, i) for k = 1..i-1 in that order; taking the terms as each w(k)
// is known keeps that order and runs along the rows of U. out(k) adds
// w(r) L^-1(r, k) over the rows r in increasing order, rows with w(r) = 0
// left out: also as each w(r) is known, in the same pass. out is written
// only once every w is, as when the two were computed one after the other.
void Engine::SolveTransposed(double* s, double* w, double* out) {
    double sum[kStride] = {};
    for (int i = 1; i <= m_; ++i) {
        const double* row = &u_[i * kStride];
        if (row[i] == 0.0) Fail(pf::errDivisionByZero);
        const double wi = w[i] = s[i] / row[i];
        SubtractMultiple(s + i + 1, row + i + 1, wi, m_ - i);
        if (wi != 0.0) AddMultiple(sum + 1, &li_[i * kStride + 1], wi, m_);
    }
    std::memcpy(out + 1, sum + 1, sizeof(double) * m_);
}

void Engine::ComputeDualPrices() {
    double s[kStride];
    for (int i = 1; i <= m_; ++i) s[i] = c_[basis_[i]];
    SolveTransposed(s, w_, y_);
    for (int k = 1; k <= m_; ++k) CheckFinite(y_[k]);
}

// Row r of B^-1 (e_r^T U^-1 L^-1): the dual ratio test reads every column's
// entry in the leaving row from it instead of transforming each column.
void Engine::ComputeBasisRow(int r) {
    double s[kStride], z[kStride];
    for (int i = 1; i <= m_; ++i) s[i] = i == r ? 1.0 : 0.0;
    SolveTransposed(s, z, rho_.data());
}

void Engine::PlaceColumn(int j, int slot) {
    const double* a = Col(j);
    for (int i = 1; i <= m_; ++i) packed_[static_cast<std::size_t>(i) * packStride_ + slot] = a[i];
    slotColumn_[static_cast<std::size_t>(slot)] = j;
    slotOf_[static_cast<std::size_t>(j)] = slot;
}

// Brings the packed columns up to date with the statuses and kinds. Between
// two pricings only a column or two change, so few columns move; slots a
// column leaves are filled by columns that come in, then by the last ones.
void Engine::PackColumns() {
    if (!packing_) return;
    freeSlots_.clear();
    const int* status = status_;
    const int* kind = kind_;
    const int* slotOf = slotOf_.data();
    for (int j = 1; j <= N_; ++j) {
        const bool need = (status[j] != 0) & (kind[j] != 0);
        const int slot = slotOf[j];
        if (need == (slot >= 0)) continue;
        if (!need) {
            slotColumn_[static_cast<std::size_t>(slot)] = 0;
            slotOf_[static_cast<std::size_t>(j)] = -1;
            freeSlots_.push_back(slot);
        } else if (!freeSlots_.empty()) {
            PlaceColumn(j, freeSlots_.back());
            freeSlots_.pop_back();
        } else {
            PlaceColumn(j, slots_++);
        }
    }
    std::sort(freeSlots_.begin(), freeSlots_.end());
    for (const int hole : freeSlots_) {
        while (slots_ > 0 && slotColumn_[static_cast<std::size_t>(slots_ - 1)] == 0) --slots_;
        if (hole >= slots_) break;
        const int j = slotColumn_[static_cast<std::size_t>(slots_ - 1)];
        slotColumn_[static_cast<std::size_t>(slots_ - 1)] = 0;
        PlaceColumn(j, hole);
    }
    while (slots_ > 0 && slotColumn_[static_cast<std::size_t>(slots_ - 1)] == 0) --slots_;
}

// out(s) = start(s) - or + the sum of v(i) a(i, j) over i = 1..m in order
// (start 0 when none) for the column j in every slot s: eight slots at a time
// along the packed rows, each column's sum in its own order. start and out
// hold whole blocks of eight.
template <bool Subtract>
void Engine::PackedProducts(const double* v, const double* start, double* out) {
    for (int s = 0; s < slots_; s += 8) {
        const Pair zero = {0, 0};
        Pair s0 = start ? LoadPair(start + s) : zero, s1 = start ? LoadPair(start + s + 2) : zero,
             s2 = start ? LoadPair(start + s + 4) : zero, s3 = start ? LoadPair(start + s + 6) : zero;
        const double* a = &packed_[static_cast<std::size_t>(s)];
        for (int i = 1; i <= m_; ++i) {
            const double* r = a + static_cast<std::size_t>(i) * packStride_;
            const double vi = v[i];
            if constexpr (Subtract) {
                s0 -= vi * LoadPair(r);
                s1 -= vi * LoadPair(r + 2);
                s2 -= vi * LoadPair(r + 4);
                s3 -= vi * LoadPair(r + 6);
            } else {
                s0 += vi * LoadPair(r);
                s1 += vi * LoadPair(r + 2);
                s2 += vi * LoadPair(r + 4);
                s3 += vi * LoadPair(r + 6);
            }
        }
        StorePair(out + s, s0);
        StorePair(out + s + 2, s1);
        StorePair(out + s + 4, s2);
        StorePair(out + s + 6, s3);
    }
}

// x_B = B^-1 (b - sum of the nonbasic columns at their bounds), rounded to zero
// below the tolerance as after every step. Values carried from step to step
// drift by that rounding (up to the tolerance per step).
void Engine::RecomputeBasicValues() {
    CountWork(static_cast<long long>(m_) * (N_ + 2 * m_));
    double rhs[kStride];
    for (int i = 1; i <= m_; ++i) rhs[i] = L.dblRightHandSides(i);
    for (int j = 1; j <= N_; ++j) {
        if (status_[j] != -1 && status_[j] != 1) continue;
        const double v = status_[j] == 1 ? ub_[j] : lb_[j];
        if (v == 0.0) continue;
        const double* a = Col(j);
        for (int i = 1; i <= m_; ++i) rhs[i] -= a[i] * v;
    }
    double part[kStride];
    for (int i = 1; i <= m_; ++i) {
        const double* row = &li_[i * kStride];
        double t = 0;
        for (int k = 1; k <= m_; ++k) t += row[k] * rhs[k];
        part[i] = t;
    }
    for (int i = m_; i >= 1; --i) {
        const double* row = &u_[i * kStride];
        double t = part[i];
        for (int k = i + 1; k <= m_; ++k) t -= row[k] * x_[k];
        if (row[i] == 0.0) Fail(pf::errDivisionByZero);
        x_[i] = t / row[i];
    }
    for (int i = 1; i <= m_; ++i) {
        CheckFinite(x_[i]);
        if (std::fabs(x_[i]) < tol_) x_[i] = 0.0;
    }
}

void Engine::ChangeBasis() {
    const int e = L.intEnteringColumn;
    const int dir = L.intEnteringDirection;
    const double step = L.dblStepLength;
    const int p = L.intLeavingPosition;
    const int leavingBound = L.intLeavingBound;

    if (leavingBound == 0) {
        status_[e] = dir;
    } else {
        status_[e] = 0;
        status_[basis_[p]] = leavingBound == 1 ? -1 : 1;
    }
    for (int i = 1; i <= m_; ++i) {
        double v = x_[i] - dir * step * alpha_[i];
        x_[i] = std::fabs(v) < tol_ ? 0.0 : v;
        CheckFinite(x_[i]);
    }
    if (leavingBound == 0) return;

    const int leaving = basis_[p];
    kind_[e] = std::abs(kind_[e]);
    kind_[leaving] = -kind_[leaving];
    if (kind_[leaving] == -4) kind_[leaving] = 0;

    // Below its diagonal U holds exact zeros (the one entry of each column
    // below it is set to 0 as it is eliminated), so a row i moves only from
    // column i - 1 on: further left it would copy zeros onto zeros.
    if (const int shift = m_ - p; shift > 0) {
        std::memmove(basis_ + p, basis_ + p + 1, sizeof(int) * shift);
        std::memmove(x_ + p, x_ + p + 1, sizeof(double) * shift);
        for (int i = 1; i <= m_; ++i) {
            const int from = std::max(p, i - 1);
            if (from < m_) ShiftLeft(&U(i, from), m_ - from);
        }
    }
    basis_[m_] = e;
    double v = dir > 0 ? lb_[e] + step : ub_[e] - step;
    x_[m_] = std::fabs(v) < tol_ ? 0.0 : v;  // rounded like every other basic value
    CountFinishedArtificials();
    for (int i = 1; i <= m_; ++i) U(i, m_) = partial_[i];

    for (int k = p; k < m_; ++k) {
        if (std::fabs(U(k + 1, k)) > std::fabs(U(k, k))) {
            SwapRows(&U(k, k), &U(k + 1, k), m_ - k + 1);  // zeros in both left of column k
            SwapRows(&Li(k, 1), &Li(k + 1, 1), m_);
        }
        if (U(k, k) == 0.0) Fail(pf::errDivisionByZero);
        const double f = U(k + 1, k) / U(k, k);
        if (f != 0.0) {
            SubtractMultiple(&Li(k + 1, 1), &Li(k, 1), f, m_);
            SubtractMultiple(&U(k + 1, k + 1), &U(k, k + 1), f, m_ - k);
        }
        U(k + 1, k) = 0.0;
    }
    if (U(m_, m_) == 0.0) Fail(pf::errDivisionByZero);
}

// ---------------------------------------------------------------------------
// Primal simplex

void Engine::CountWork(long long work) {
    work_ += work;
    if (work_ <= limits_.workBudget) return;
    if (integerLP_ == 1 && L.intIntegerCount > 0) throw RunEnd{EngineStatus::NodeLimit};
    // Without a search only a simplex run can use the budget up.
    iterationLimit_ = L.intIterationCount + L.intDualIterationCount;
    throw RunEnd{EngineStatus::IterationLimit};
}

void Engine::CountIteration(long& counter, long& runCount, long long work) {
    ++counter;
    if (++runCount > guard_) {
        iterationLimit_ = guard_;
        throw RunEnd{EngineStatus::IterationLimit};
    }
    CountWork(work);
}

void Engine::ComputeReducedCosts() {
    PackColumns();
    double start[kColumnCapacity + 8], out[kColumnCapacity + 8];
    for (int s = 0; s < slots_; ++s) start[s] = c_[slotColumn_[static_cast<std::size_t>(s)]];
    for (int s = slots_; s < packStride_; ++s) start[s] = 0;
    PackedProducts<true>(y_, start, out);
    for (int j = 1; j <= N_; ++j) d_[j] = 0;
    for (int s = 0; s < slots_; ++s) {
        const int j = slotColumn_[static_cast<std::size_t>(s)];
        if (NeedsPrice(j)) d_[j] = out[s];
    }
}

void Engine::ChooseEnteringColumn(bool smallestIndex) {
    double best = -inf_;
    for (int j = 1; j <= N_; ++j) {
        // Most columns fall short of the best so far (basic ones have rate
        // 0 here): pass them over before the tests below, which would take
        // no action on them either.
        if (!smallestIndex && (status_[j] == 1 ? -d_[j] : d_[j]) < best) continue;
        double rate;
        int dir;
        if (status_[j] == -1) {
            rate = d_[j];
            dir = 1;
        } else if (status_[j] == 1) {
            rate = -d_[j];
            dir = -1;
        } else {
            continue;
        }
        if (smallestIndex) {
            if (rate >= kPriceTolerance) {
                best = rate;
                L.intEnteringColumn = j;
                L.intEnteringDirection = dir;
                break;
            }
            continue;
        }
        if (rate == best) {
            if (A(0, j) > A(0, L.intEnteringColumn)) {
                L.intEnteringColumn = j;
                L.intEnteringDirection = dir;
            }
        } else if (rate > best) {
            best = rate;
            L.intEnteringColumn = j;
            L.intEnteringDirection = dir;
        }
    }
    L.dblBestReducedCost = best;
}

void Engine::Price() {
    SetPhaseCosts();
    ComputeDualPrices();
    ComputeReducedCosts();
}

void Engine::PrimalRatioTest(bool smallestIndex) {
    const int e = L.intEnteringColumn;
    const int dir = L.intEnteringDirection;
    TransformColumn(e);
    double step = ub_[e] - lb_[e];
    int leavingPos = 0, leavingBound = 0;
    const bool phase1Done = L.intArtificialCount == L.intArtificialsDone;
    auto take = [&](int r, double ratio, int bound) {
        leavingPos = r;
        step = ratio;
        leavingBound = bound;
    };
    // Among rows whose ratios tie, the smallest-index rule takes the lowest column.
    auto tieBreak = [&](int r, double ratio) {
        return smallestIndex && leavingPos != 0 &&
               std::fabs(ratio - step) <= 1e-12 * (1.0 + std::fabs(step)) &&
               basis_[r] < basis_[leavingPos];
    };
    for (int r = 1; r <= m_; ++r) {
        const int k = basis_[r];
        const double xr = x_[r];
        const double al = alpha_[r];
        if (kind_[k] == 4 && phase1Done && xr < tol_) {
            if (std::fabs(al) > tol_) {
                take(r, 0.0, 1);
                break;
            }
            continue;
        }
        // x_r falls when dir * alpha > 0 and rises when dir * alpha < 0.
        const double da = dir * al;
        if (da > tol_) {
            double ratio = std::max(0.0, (xr - lb_[k]) / da);
            if (ratio < step || (ratio == step && kind_[k] == 4) || tieBreak(r, ratio))
                take(r, ratio, 1);
        } else if (-da > tol_) {
            // A basic variable without an upper bound never limits a rising step.
            if (ub_[k] >= inf_) continue;
            double ratio = std::max(0.0, (xr - ub_[k]) / da);
            if (ratio < step || tieBreak(r, ratio)) take(r, ratio, 2);
        }
    }
    // The ray is proved exactly (a linear program) or the node goes to the
    // exact solve (the search).
    if (leavingPos == 0 && ub_[e] >= inf_) throw RunEnd{EngineStatus::Unbounded};
    L.dblStepLength = step;
    L.intLeavingPosition = leavingPos;
    L.intLeavingBound = leavingBound;
}

void Engine::PrimalSimplex() {
    bool smallestIndex = false;
    int degenerate = 0;
    long run = 0;
    // Pricing, one transformation and one factor update.
    const long long iterationWork = static_cast<long long>(m_) * (N_ + 4 * m_) + N_ + kIterationOverhead;
    CountWork(iterationWork);
    Price();
    ChooseEnteringColumn(false);
    while (L.dblBestReducedCost >= kPriceTolerance) {
        CountIteration(L.intIterationCount, run, iterationWork);
        PrimalRatioTest(smallestIndex);
        ChangeBasis();
        if (L.dblStepLength <= kDegenerateStep) {
            if (++degenerate >= kDegenerateRun) smallestIndex = true;
        } else {
            degenerate = 0;
            smallestIndex = false;
        }
        Price();
        ChooseEnteringColumn(smallestIndex);
    }
    longestPrimalRun_ = std::max(longestPrimalRun_, run);
    L.intNodeState = 1;
}

// ---------------------------------------------------------------------------
// Dual simplex

// A value outside its bound by rounding only (1e-9 relative) is not violated:
// compared exactly, x = 1.9999999999999998 against the bound 2 closed feasible
// nodes as infeasible.
int Engine::BoundStatus(int k, double v) const {
    const double lo = lb_[k] - kFeasibilityTolerance * std::max(1.0, std::fabs(lb_[k]));
    const double hi = ub_[k] + kFeasibilityTolerance * std::max(1.0, std::fabs(ub_[k]));
    return v < lo ? -2 : (v > hi ? 2 : 0);
}

void Engine::MarkBoundViolations() {
    for (int i = 1; i <= m_; ++i) status_[basis_[i]] = BoundStatus(basis_[i], x_[i]);
}

void Engine::ChooseLeavingRow(bool smallestIndex) {
    L.intLeavingPosition = 0;
    L.intBoundViolation = 0;
    double worst = 0;
    for (int i = 1; i <= m_; ++i) {
        const int k = basis_[i];
        double violation, gap;
        int bound;
        if (status_[k] == -2) {
            violation = lb_[k] - x_[i];
            gap = x_[i] - lb_[k];
            bound = 1;
        } else if (status_[k] == 2) {
            violation = x_[i] - ub_[k];
            gap = x_[i] - ub_[k];
            bound = 2;
        } else {
            continue;
        }
        bool take;
        if (L.intLeavingPosition == 0)
            take = true;
        else if (smallestIndex)
            take = k < basis_[L.intLeavingPosition];
        else
            take = violation > worst;
        if (take) {
            L.intLeavingPosition = i;
            L.dblLeavingGap = gap;
            L.intLeavingBound = bound;
            L.intBoundViolation = 1;
            worst = violation;
        }
    }
}

// After a bound flip the same row stays the leaving row: the flip is the first
// part of one dual step, which ends when a column enters on that row (or when
// no column can, which proves the problem infeasible). So does a row whose
// values were recomputed: it is still the row to prove.
void Engine::KeepLeavingRow(int i, bool smallestIndex) {
    const int k = basis_[i];
    if (status_[k] != -2 && status_[k] != 2) {
        ChooseLeavingRow(smallestIndex);
        return;
    }
    L.intLeavingPosition = i;
    L.intBoundViolation = 1;
    L.intLeavingBound = status_[k] == -2 ? 1 : 2;
    L.dblLeavingGap = x_[i] - (status_[k] == -2 ? lb_[k] : ub_[k]);
}

// Standard ratio test: the column that keeps the reduced costs' signs longest
// (smallest |d_j| / |a_rj|) enters, the lower column on ties.
void Engine::DualRatioTest(bool smallestIndex, bool keepDualFeasible) {
    const int r = L.intLeavingPosition;
    const int k = basis_[r];
    const bool below = x_[r] < lb_[k];
    L.intNodeState = 1;
    L.intEnteringColumn = 0;
    double best = inf_;
    bool found = false;
    ComputeBasisRow(r);
    // Every column that can be eligible (nonbasic, not a finished artificial)
    // is packed.
    PackColumns();
    double out[kColumnCapacity + 8];
    PackedProducts<false>(rho_.data(), nullptr, out);
    for (int s = 0; s < slots_; ++s) arj_[slotColumn_[static_cast<std::size_t>(s)]] = out[s];
    for (int j = 1; j <= N_; ++j) {
        if (kind_[j] >= 0) continue;
        const int st = status_[j];
        if (st != -1 && st != 1) continue;
        if (!(ub_[j] > lb_[j])) continue;  // a fixed column cannot move
        const double arj = arj_[j];
        bool eligible;
        if (below)
            eligible = (arj < -tol_ && st == -1) || (arj > tol_ && st == 1);
        else
            eligible = (arj < -tol_ && st == 1) || (arj > tol_ && st == -1);
        if (!eligible) continue;
        // Keeping the basis dual feasible, a reduced cost within rounding of
        // zero is zero: the step is degenerate and counts towards the
        // smallest-index rule, which noise of 1e-13 would otherwise keep off.
        const double dj = keepDualFeasible && std::fabs(d_[j]) <= kDualZero ? 0.0 : std::fabs(d_[j]);
        const double ratio = dj / std::fabs(arj);
        const bool better = smallestIndex ? ratio < best - 1e-12 * (1.0 + std::fabs(best))
                                          : ratio < best;
        if (!found || better) {
            found = true;
            best = ratio;
            L.intEnteringColumn = j;
        }
    }
    L.dblBestDualRatio = best;
    if (!found) {
        L.intNodeState = 2;
        return;
    }
    DualStep(keepDualFeasible);
}

void Engine::DualStep(bool keepDualFeasible) {
    const int q = L.intEnteringColumn;
    const int r = L.intLeavingPosition;
    const int k = basis_[r];
    const bool below = x_[r] < lb_[k];
    TransformColumn(q);
    const double a = alpha_[r];
    if (a == 0.0) Fail(pf::errDivisionByZero);
    const double range = ub_[q] - lb_[q];
    L.dblStepLength = range;
    L.intLeavingBound = 0;
    if (status_[q] == -1) {
        L.intEnteringDirection = 1;
        const double t = L.dblLeavingGap / a;
        // Keeping the basis dual feasible, the rising column flips to its
        // upper bound only when the row is still violated afterwards, so the
        // dual step can go on along the same row. A flip that repairs the row
        // would leave the column on its upper bound with a reduced cost of the
        // wrong sign: the column enters instead.
        bool enters = t < range;
        if (!enters && keepDualFeasible) {
            double after = x_[r] - range * a;
            if (std::fabs(after) < tol_) after = 0.0;
            enters = BoundStatus(k, after) == 0;
        }
        if (enters) {
            L.dblStepLength = t;
            L.intLeavingBound = below ? 1 : 2;
        }
    } else {
        L.intEnteringDirection = -1;
        L.dblStepLength = -L.dblLeavingGap / a;
        L.intLeavingBound = below ? 1 : 2;
    }
    CheckFinite(L.dblStepLength);
}

// Gives every nonbasic column whose reduced cost has the wrong sign for its
// bound the cost that makes it zero. The basis is then dual feasible for the
// costs, which stay fixed for the rest of the run.
void Engine::MakeCostsDualFeasible() {
    for (int j = 1; j <= N_; ++j) {
        if (kind_[j] >= 0) continue;
        if ((status_[j] == -1 && d_[j] > 0) || (status_[j] == 1 && d_[j] < 0)) {
            c_[j] -= d_[j];
            d_[j] = 0;
        }
    }
}

// The basic columns and the columns at their upper bound, as one number (the
// order of the positions does not count).
std::uint64_t Engine::BasisKey() const {
    auto mix = [](std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    std::uint64_t key = 0;
    for (int j = 1; j <= N_; ++j) {
        if (kind_[j] > 0) key += mix(2 * static_cast<std::uint64_t>(j));
        else if (status_[j] == 1) key += mix(2 * static_cast<std::uint64_t>(j) + 1);
    }
    return key;
}

// Adds a basis key to those met in this run; false when it was there already.
bool Engine::Remember(std::uint64_t key) {
    const auto it = std::lower_bound(seen_.begin(), seen_.end(), key);
    if (it != seen_.end() && *it == key) return false;
    seen_.insert(it, key);
    return true;
}

// Termination. The rules above end on almost every run, and a run keeps them
// until it comes back to a basis it has had (with the same columns at their
// upper bounds), or for at most 10 x (rows + columns) iterations. They can
// cycle: a bound flip leaves the duals where they were, so the flipped column
// sits on its new bound with a reduced cost of the wrong sign, and when the
// next iteration picks another leaving row the basis is no longer dual
// feasible; from there the loop can come back to the same bases for ever
// without one degenerate step. Such a run goes on under rules that end:
// - its costs are fixed for the rest of the run, shifted so that the basis is
//   dual feasible (a nonbasic column whose reduced cost has the wrong sign for
//   its bound gets the cost that makes it zero);
// - a flip is taken only when its row stays violated, and that row stays the
//   leaving row until a column enters on it (or none can: infeasible);
// so the basis stays dual feasible, every step with a positive dual ratio
// raises the dual objective and no basis comes back; a run of degenerate
// steps (reduced costs within 1e-9 of zero count as zero) switches to the
// smallest-index rule (leaving and entering), which cannot cycle either.
void Engine::DualSimplex() {
    L.intNodeState = 1;
    bool smallestIndex = false, fixedCosts = false, recomputed = false;
    int degenerate = 0;
    long run = 0;
    // Pricing, one row of B^-1 and its products, one transformation and one update.
    const long long iterationWork = static_cast<long long>(m_) * (2 * N_ + 5 * m_) + N_ + kIterationOverhead;
    const long fixCostsAfter = 10L * (m_ + N_);
    seen_.clear();
    seen_.reserve(static_cast<std::size_t>(fixCostsAfter) + 1);
    MarkBoundViolations();
    ChooseLeavingRow(false);
    while (L.intBoundViolation == 1 && L.intNodeState != 2) {
        CountIteration(L.intDualIterationCount, run, iterationWork);
        if (fixedCosts) {
            ComputeDualPrices();
            ComputeReducedCosts();
        } else {
            Price();
            if (!Remember(BasisKey()) || run > fixCostsAfter) {
                fixedCosts = true;
                MakeCostsDualFeasible();
            }
        }
        DualRatioTest(smallestIndex, fixedCosts);
        // A violation with no column to repair it proves infeasibility only
        // if it is still there in values computed afresh from the basis.
        if (L.intNodeState == 2 && !recomputed) {
            recomputed = true;
            RecomputeBasicValues();
            MarkBoundViolations();
            KeepLeavingRow(L.intLeavingPosition, smallestIndex);
            L.intNodeState = 1;
            continue;
        }
        if (L.intNodeState == 2) break;
        const int r = L.intLeavingPosition;
        const bool flip = L.intLeavingBound == 0;
        // DualStep transformed the entering column: the partial column is ready.
        ChangeBasis();
        recomputed = false;
        if (!flip || !fixedCosts) {
            if (L.dblBestDualRatio <= 1e-12) {
                if (++degenerate >= kDegenerateRun) smallestIndex = true;
            } else {
                degenerate = 0;
                smallestIndex = false;
            }
        }
        MarkBoundViolations();
        if (flip && fixedCosts)
            KeepLeavingRow(r, smallestIndex);
        else
            ChooseLeavingRow(smallestIndex);
    }
    longestDualRun_ = std::max(longestDualRun_, run);
}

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
    if (objectiveStepValue_ > 0) return v >= t - std::min(margin, 0.5 * objectiveStepValue_);
    return v > t + margin;
}

// Whether an integer point of this value (maximization form, exact) would
// replace the incumbent: strictly better, so an equal value never does. When
// every integer point's objective is a multiple of a step, a node whose bound
// is below the incumbent plus that step holds no better point.
bool Engine::CanImprove(const Exact::Q& objective) const {
    if (!hasIncumbent_) return true;
    return sgn(objectiveStep_) > 0 ? objective >= threshold_ : objective > threshold_;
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
    if (!WholeValues(whole)) return;
    try {
        for (int j = 1; j <= n_; ++j)
            if (intFlag_[j] == 1) {
                const double v = whole[static_cast<std::size_t>(j)] / ColumnFactor(j);
                TightenBounds(j, v, v);
            }
        DualSimplex();
        if (L.intNodeState == 2) return;
        PrimalSimplex();
        if (L.intPhase == 1) return;
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
        return;
    }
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
    CountWork(static_cast<long long>(m_) * n_ * (wholeData_ ? 2 : 16));
    std::vector<double>& point = pointWork_;
    if (!WholeValues(point)) return false;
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
    threshold_ = objective + objectiveStep_;
    thresholdValue_ = threshold_.get_d();
    const double sigma = scaling_ ? scaling_->objective : 1.0;
    L.dblIncumbentValue = -(objective.get_d() * sigma);
    L.intIncumbentNode = L.intCurrentNode;
}

// The children x_c <= down and x_c >= down + 1 (down whole, in the problem's
// units); the at-least child goes on top, so it is solved first.
void Engine::AddChildren(int c, double down, double parentValue, double parentBound,
                         std::shared_ptr<const Exact::Basis> start) {
    const int k = L.intCurrentNode;
    const double f = ColumnFactor(c);
    L.intOpenNodes.push_back(AddNode(+c, down / f, k, parentValue));
    L.intOpenNodes.push_back(AddNode(-c, (down + 1) / f, k, parentValue));
    parentBound_.push_back(parentBound);
    parentBound_.push_back(parentBound);
    nodeStart_.push_back(start);
    nodeStart_.push_back(std::move(start));
}

void Engine::Branch() {
    // A split shrinks both sides of the node's box only at a value inside it.
    // The floating engine can leave a basic column outside its bounds (a pivot
    // entry under its threshold is passed over in the ratio test): such a
    // split would repeat the node as one child, without end. The node is
    // decided exactly instead, whose values lie within the box.
    const int c = L.intBranchColumn;
    const double down = std::floor(L.dblBranchValue);
    const check::Box box = NodeBox();
    if (!(down < box.upper[c] && down + 1 > box.lower[c])) {
        DecideNode(ExactBasis(basis_, status_, kind_));
        return;
    }
    const int k = L.intCurrentNode;
    CloseNode(k);
    if (k == 0) SaveRootLP();
    // No bound is proved for the children here: closing open nodes by their
    // parent's bound once an incumbent improves is rare in a depth-first
    // search, and a node left open is closed by its own bound when solved.
    AddChildren(c, down, -L.dblObjectiveValue,
                std::numeric_limits<double>::infinity(), nullptr);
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
    L.intCurrentNode = -1;
    while (!L.intOpenNodes.empty()) {
        const int s = L.intOpenNodes.back();
        L.intOpenNodes.pop_back();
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
    infeasibleBy_ = nullptr;
    if (floatingBroken_ || floatingFailed_) {
        floatingFailed_ = true;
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
    if (floatingFailed_) {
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
    Exact::Work work;
    work.budget = std::max(1LL, limits_.workBudget - work_);
    Exact::Result r = Exact::Decide(p, box, start, work);
    CountWork(work.used);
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

check::Box Engine::NodeBox() {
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

// ---------------------------------------------------------------------------
// The run

// The integer answer as decided exactly. The floating engine solves the
// incumbent's relaxation once more for the state the window reads besides;
// where it cannot, that state stays as the search left it.
EngineResult Engine::IntegerAnswer() {
    bool solved = !floatingBroken_;
    try {
        if (solved) FinalSolve();
    } catch (const RunEnd& end) {
        if (end.status == EngineStatus::NodeLimit) throw;
        solved = false;
    }
    if (scaling_) Unscale();
    // The answer's box, for what reads the state: the integer columns fixed.
    for (int j = 1; j <= n_; ++j)
        if (intFlag_[j] == 1) lb_[j] = ub_[j] = answer_->box().lower[static_cast<std::size_t>(j)].get_d();
    stateIsAnswer_ = solved && TakeAnswerValues();
    return Outcome(EngineStatus::Optimal);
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
    res.work = work_;
    res.longestPrimalRun = longestPrimalRun_;
    res.longestDualRun = longestDualRun_;
    res.title = LP_Engine::kSolutionTitle;
    res.icon = EngineIcon::Information;
    switch (status) {
        case EngineStatus::Optimal: {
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
            res.message = "The limit of " + std::to_string(iterationLimit_) +
                          " simplex iterations was reached before the problem was solved. "
                          "No solution is shown.";
            break;
        case EngineStatus::NodeLimit:
            // The budget is work, not nodes; the box names the nodes it allowed.
            res.message = "The limit of " + std::to_string(L.intNodesSolved) +
                          " branch-and-bound nodes was reached before the search ended. "
                          "No solution is shown.";
            break;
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
        return Outcome(end.status, end.errorNumber);
    }
}

}  // namespace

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
double Spread(const SolutionCheck::TypedProblem& p) {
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
void StoreScaled(LPBlock& lp, const SolutionCheck::TypedProblem& p, const SolutionCheck::Scaling& s) {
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

std::string IterationLimitText(long iterations) {
    return "The limit of " + std::to_string(iterations) +
           " simplex iterations was reached before the problem was solved. No solution is shown.";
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
EngineResult DecideExactly(LPBlock& lp, const SolutionCheck::TypedProblem& typed, EngineResult run,
                           const EngineLimits& limits) {
    Exact::Work work;
    work.used = run.work;
    work.budget = limits.workBudget;
    if (work.exhausted()) return run;  // the honest limit message: the budget is spent
    // A run that ended on an arithmetic failure may have left anything in its
    // basis: start from the logicals.
    const bool usable = run.status != EngineStatus::ArithmeticFailure && lp.intBasisColumns.UBound() >= typed.m &&
                        lp.intColumnStatuses.UBound() >= typed.n;
    EngineResult res = run;
    std::shared_ptr<Exact::Outcome> outcome;
    Exact::Basis start = usable ? EngineBasis(lp, run.status == EngineStatus::Unbounded) : SlackBasis(typed.m, typed.n);
    // The common case: no number of the answer near a bound, which bounded
    // floating arithmetic proves; the exact numbers wait until they are shown,
    // and the engine's state takes the proof's refined values.
    long long proofOps = 0;
    auto proved = std::make_shared<Exact::ProvedBasis>();
    if (usable && run.status == EngineStatus::Optimal && Exact::ProvedOptimal(typed, start, proofOps, proved.get())) {
        work.used += proofOps;
        WriteBack(lp, start, proved->answer);
        res.work = work.used;
        res.setObjectiveFromExact();
        outcome = std::make_shared<Exact::Outcome>(typed, std::move(start), std::move(proved));
    } else {
        work.used += proofOps;
        Exact::Problem problem = Exact::FromTyped(typed);
        Exact::Box box = Exact::TypedBox(typed);
        Exact::Result decided = Exact::Decide(problem, box, start, work);
        outcome = std::make_shared<Exact::Outcome>(std::move(problem), std::move(box), std::move(decided));
        const Exact::Result& r = outcome->result();
        res.work = work.used;
        switch (r.verdict) {
            case Exact::Verdict::Optimal:
                WriteBack(lp, r.basis, Exact::Rounded(r));
                res.status = EngineStatus::Optimal;
                res.message.clear();
                res.title.clear();
                res.icon = EngineIcon::None;
                res.errorNumber = 0;
                res.printEnabled = true;
                res.setObjectiveValue(Exact::Shown(typed.opt == 1 ? Exact::Q(-r.objective) : r.objective));
                break;
            case Exact::Verdict::Infeasible: res = Message(res, EngineStatus::Infeasible, kNoFeasibleSolution); break;
            case Exact::Verdict::Unbounded: res = Message(res, EngineStatus::Unbounded, kUnbounded); break;
            case Exact::Verdict::WorkLimit:
                return Message(res, EngineStatus::IterationLimit, IterationLimitText(run.iterations + r.pivots));
        }
    }
    res.exact = outcome;
    lp.exactOutcome = outcome;
    return res;
}

}  // namespace

EngineResult Solve(LPBlock& lp, int integerLP, const EngineLimits& limits, const NodeObserver& onNode) {
    const int m = lp.intConstraintCount, n = lp.intVariableCount;
    if (m < 1 || m > kRowCapacity || n < 1 || n > kDecisionCapacity) pf::raise(pf::errSubscript);
    const SolutionCheck::TypedProblem typed = SolutionCheck::Capture(lp, integerLP, kInfinity);
    lp.exactOutcome.reset();
    lp.shown = ShownNumbers{};
    const bool search = integerLP == 1 && std::find(typed.integer.begin(), typed.integer.end(), 1) != typed.integer.end();
    if (!search) {
        Engine run(lp, integerLP, limits, onNode, typed, nullptr);
        return DecideExactly(lp, typed, run.Run(), limits);
    }
    // The search decides every node it closes and its answer exactly. On
    // numbers far apart (a big M beside ordinary ones) its floating side works
    // on the problem scaled by powers of two, where the engine's absolute
    // thresholds fit the numbers: far fewer nodes end unproved.
    const bool wide = Spread(typed) > kWideSpread;
    std::vector<pf::Value> cells;
    SolutionCheck::Scaling scaling;
    if (wide) {
        cells.reserve(static_cast<std::size_t>(m + 1) * (n + 1));
        for (int i = 0; i <= m; ++i)
            for (int j = 0; j <= n; ++j) cells.push_back(lp.dblProblemMatrix(i, j));
        scaling = SolutionCheck::ComputeScaling(typed);
        StoreScaled(lp, typed, scaling);
    }
    Engine run(lp, integerLP, limits, onNode, typed, wide ? &scaling : nullptr);
    EngineResult res = run.Run();
    if (wide) {
        // The cells as typed, row 0 in maximization form as a run leaves it.
        std::size_t k = 0;
        for (int i = 0; i <= m; ++i)
            for (int j = 0; j <= n; ++j) lp.dblProblemMatrix(i, j) = cells[k++];
        if (lp.intOptimizationType == 1)
            for (int j = 1; j <= n; ++j) lp.dblProblemMatrix(0, j) = 0.0 - cells[static_cast<std::size_t>(j)].num();
        res.rescaled = true;
    }
    if (res.optimal() && res.exact) {
        if (!run.StateIsAnswer()) WriteBack(lp, res.exact->result().basis, Exact::Rounded(res.exact->result()));
        lp.exactOutcome = res.exact;
    }
    return res;
}

EngineResult Solve(const EngineLimits& limits) { return Solve(S().lp, S().intIntegerLP, limits); }

}  // namespace LP_Engine
}  // namespace qv
