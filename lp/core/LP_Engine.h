#pragma once
// The simplex engine: bounded-variable revised simplex in two phases with the
// basis kept as the factors L^-1 and U, a dual simplex that repairs bound
// violations, and depth-first branch and bound for integer programs.
//
// The engine never shows anything. The caller (QVLP.RunSolver) turns the result
// into the message box and the menu state:
//
//   status            box (title / icon / text)                      Print, Save As Text File
//   Optimal           none: call QVLP.ShowLPSolution                  enabled
//   Infeasible        "Solution" / information / "No Feasible Solution"   disabled
//   Unbounded         "Solution" / information / "Problem is Unbounded."  disabled
//   IterationLimit    "Solution" / information / limit text (message)     disabled
//                     (a linear program used up the work budget, the
//                     exact decision included)
//   NodeLimit         "Solution" / information / limit text (message)     disabled
//                     (an integer program used up the work budget, the
//                     exact decisions of its nodes included)
//   BestFound         none: call QVLP.ShowLPSolution (marked, lp.unproved) enabled
//   Stopped           "Solution" / information / stopped text (message)   disabled
//   ArithmeticFailure "Error # " + errorNumber / critical / error text     disabled
//                     (the error reporter's box, as for any run-time failure of
//                     Solve; a floating failure of the engine is decided
//                     exactly instead, so no program the cells accept gets it)
//
// In every case the caller restores the cursor and the status caption.
#include <functional>
#include <memory>
#include <string>

#include "lp/core/LPBlock.h"
#include "lp/core/SolveProgress.h"

namespace qv {

namespace Exact {
class Outcome;
}

// Last-resort limits of one run; tests pass small ones.
//
// The work budget counts what a run computes (roughly the multiply-adds of
// its pricing, factor and node set-up steps, plus a fixed amount per
// iteration), not iterations or nodes, so a node of an 8x12 program costs a
// small fraction of one of 50x100. A unit takes 0.32 to 0.44 ns on the
// development machine from 4x6 to 50x100 programs: the default lets every run
// that needs up to about seven seconds there finish, and ends every longer one
// within about ten.
//
// The run guard bounds the iterations of one primal or one dual simplex run.
// Both loops end by their anti-cycling rules long before it; meeting it means
// a fault, and ends the floating run rather than freezing the window (a linear
// program is then decided exactly from where it stopped).
//
// The program's Solve (ProgramLimits) also ends at a deadline, the same budget
// in seconds, as a backstop for what the count of work misses, and is watched
// (poll) by the progress window, which may stop it. Tests leave both out, so
// their outcomes follow the count alone, under any build.
struct EngineLimits {
    long long workBudget = 22'000'000'000LL;
    long runIterationGuard = 0;  // 0: 5000 + 50 x (rows + columns) of the problem
    double seconds = 0;          // 0: no deadline
    ProgressPoll poll;           // empty: nobody watches
};
inline constexpr double kProgramSeconds = 10;
inline EngineLimits ProgramLimits(ProgressPoll poll = {}) {
    EngineLimits l;
    l.seconds = kProgramSeconds;
    l.poll = std::move(poll);
    return l;
}

enum class EngineStatus {
    Optimal,
    Infeasible,
    Unbounded,
    IterationLimit,
    NodeLimit,
    ArithmeticFailure,
    // An integer program's search ended at the limit or by Stop with an
    // integer point in hand: shown as the best found, not proved optimal
    // (lp.unproved says how far from proved).
    BestFound,
    // Stop pressed before there was anything to show.
    Stopped
};

enum class EngineIcon { None, Information, Critical };

struct EngineResult {
    EngineStatus status = EngineStatus::Optimal;
    std::string message;   // text of the box; empty for Optimal
    std::string title;     // title of the box; empty for Optimal
    EngineIcon icon = EngineIcon::None;
    int errorNumber = 0;   // run-time error number for ArithmeticFailure
    bool printEnabled = false;  // state of Print and Save As Text File afterwards
    long iterations = 0;        // primal + dual iterations of the run
    long nodes = 0;             // branch-and-bound nodes solved
    long long work = 0;         // work counted against the budget
    long longestPrimalRun = 0;  // most iterations of one primal simplex run
    long longestDualRun = 0;    // most iterations of one dual simplex run
    // The exact decision behind an Optimal, Infeasible or Unbounded verdict.
    std::shared_ptr<const Exact::Outcome> exact;
    bool optimal() const { return status == EngineStatus::Optimal; }
    // In the problem's own sense (Optimal only): the exact objective rounded
    // once, read from `exact` on first use when the Solve left it there.
    double objectiveValue() const;
    void setObjectiveValue(double v) {
        objective_ = v;
        objectivePending_ = false;
    }
    void setObjectiveFromExact() { objectivePending_ = true; }

private:
    mutable double objective_ = 0;
    mutable bool objectivePending_ = false;
};

namespace LP_Engine {

inline constexpr const char* kNoFeasibleSolution = "No Feasible Solution";
inline constexpr const char* kUnbounded = "Problem is Unbounded.";
inline constexpr const char* kSolutionTitle = "Solution";

// Solves the program held in lp (input as the store of the input screen leaves
// it). integerLP = 1 reads the integer section and runs branch and bound.
// The matrix is changed in place (row 0 in maximization form, added columns),
// so every run needs a freshly stored matrix.
// A linear program (no integer column) is run once; its final basis (the
// logicals after an arithmetic failure) is then decided exactly on the
// problem as typed (Exact::DecideLP, within the same work budget): the verdict,
// EngineResult::exact and lp.exactOutcome are the exact decision, and the
// engine's state takes the exact answer rounded to doubles. An integer
// program's search closes a node only on a safe bound, a proved
// infeasibility or an exact decision of its LP, and its answer is exact.
// onNode, when given, is called after every node LP of a search with the
// engine's state as the node's simplex left it (basis, values, bounds, the
// last pricing) and whether the node LP was solved to its optimum.
using NodeObserver = std::function<void(const LPBlock& lp, bool optimal)>;
EngineResult Solve(LPBlock& lp, int integerLP, const EngineLimits& limits = {},
                   const NodeObserver& onNode = {});

// The same on the shared state: S().lp with S().intIntegerLP.
EngineResult Solve(const EngineLimits& limits = {});

}  // namespace LP_Engine
}  // namespace qv
