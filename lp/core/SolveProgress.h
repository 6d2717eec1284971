#pragma once
// What a Solve tells of itself while it runs, and how it is asked to stop.
#include <functional>

namespace qv {

struct SolveProgress {
    bool search = false;        // an integer program's search; else a linear program's solve
    long nodes = 0;             // branch-and-bound nodes solved
    long iterations = 0;        // simplex iterations
    bool hasIncumbent = false;  // an integer answer is known
    double incumbent = 0;       // its objective, in the problem's own sense
    bool hasBound = false;      // no open node can beat this
    double bound = 0;           // in the problem's own sense
    double seconds = 0;         // since the Solve began
};

// Called now and then while a Solve runs: at every node of a search and every few
// milliseconds of work. True asks the Solve to stop; it then ends as at the limit
// of work, with the best answer it has.
using ProgressPoll = std::function<bool(const SolveProgress&)>;

}  // namespace qv
