#pragma once
// The texts of a long Solve, in one place: its progress window, the messages of a
// Solve stopped or at the limit of work with nothing to show, and the lines a window and a report add to an
// integer answer that is the best found but not proved optimal.
#include <string>

namespace qv::SolveTexts {

// The progress window.
inline constexpr const char* kProgressHeader = " Solving Problem";
inline constexpr const char* kNodesCaption = "Nodes Explored:";
inline constexpr const char* kIterationsCaption = "Simplex Iterations:";
inline constexpr const char* kBestValueCaption = "Best Integer Value:";
inline constexpr const char* kBestBoundCaption = "Best Bound:";
inline constexpr const char* kGapCaption = "Gap:";
inline constexpr const char* kTimeCaption = "Time Spent:";
inline constexpr const char* kNoneFound = "None Found";        // no integer point yet
inline constexpr const char* kNotYetKnown = "Not Yet Known";   // no bound (so no gap) yet
inline constexpr const char* kSeconds = " Seconds";  // after the time: "12.3 Seconds"
inline constexpr const char* kStopButton = "Stop";

// Message boxes (title "Solution", information icon) of a Solve that reached the limit
// of work with nothing to show: a linear program's, an integer program's.
inline std::string IterationLimitText(long iterations) {
    return "The limit of " + std::to_string(iterations) +
           " simplex iterations was reached before the problem was solved. No solution is shown.";
}
inline std::string NodeLimitText(long nodes) {
    return "The limit of " + std::to_string(nodes) +
           " branch-and-bound nodes was reached before the search ended. No solution is shown.";
}

// Message boxes (title "Solution", information icon) of a Solve stopped by the user
// before it had an answer; the limit's messages say the same of the work limit.
inline std::string StoppedSearchText(long nodes) {
    return "The search was stopped after " + std::to_string(nodes) +
           " branch-and-bound nodes. No solution is shown.";
}
inline std::string StoppedSimplexText(long iterations) {
    return "The solve was stopped after " + std::to_string(iterations) +
           " simplex iterations, before the problem was solved. No solution is shown.";
}

// A best-found answer: its heading in place of "Optimal Solution" ("OPTIMAL SOLUTION"
// in the report), the bound and the gap under the objective line (their labels as
// wide as "Objective Function Value = "), then why it is not proved.
inline constexpr const char* kBestFoundHeading = "Best Solution Found";
inline constexpr const char* kBestFoundReportHeading = "BEST SOLUTION FOUND";
inline constexpr const char* kBestBoundLabel = "Best Bound               = ";
inline constexpr const char* kGapLabel = "Gap                      = ";
inline std::string StoppedLine(long nodes) {
    return "The search was stopped after " + std::to_string(nodes) + " branch-and-bound nodes.";
}
inline std::string LimitLine(long nodes) {
    return "The limit of " + std::to_string(nodes) + " branch-and-bound nodes was reached before the search ended.";
}
inline constexpr const char* kNotProvedLine = "This is the best solution found; it is not proved optimal.";

}  // namespace qv::SolveTexts
