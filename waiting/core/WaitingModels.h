#pragma once
// The five waiting-line models: their operating characteristics, the solution
// window's lines and the report. Plain data in and out; QVWait moves it to the
// windows and the printer.
#include <string>
#include <vector>

#include "platform/core/Array.h"
#include "platform/core/Report.h"
#include "waiting/core/WaitingBlock.h"

namespace QVWait {

inline constexpr int kMaxTableRows = 100;

// What the solve needs besides the block: the shared cost per unit and P(n) table
// (column 0, n = 0..200).
struct SharedInputs {
    double costPerUnit = 0;
    pf::Array2<double>* probabilityTable = nullptr;
};

// The inputs the models cannot evaluate (the form's checks can be bypassed by a file
// or by Cancel): the message that names the first fault, or "" when the problem can
// be solved. A model code outside 1 to 5 is not reported here; see IsKnownModel.
std::string UnsolvableReason(const qv::WaitingBlock& wl);
bool IsKnownModel(int model);

// Computes the model's results into the block and the table. A result that is not a
// finite number, the total cost the solution shows included, raises the overflow error
// and leaves the block and the table as they were.
void SolveModel(qv::WaitingBlock& wl, pf::Array2<double>& table, double costPerUnit);

// The solution window's rows, its first row included.
std::vector<std::string> SolutionLines(const qv::WaitingBlock& wl, double costPerUnit,
                                       const pf::Array2<double>& table);

// The report; toFile adds the one line that only the text file has.
void PrintWaitingLineReport(const qv::WaitingBlock& wl, double costPerUnit, const pf::Array2<double>& table,
                            bool toFile, pf::ReportSink& out);

// Messages shared by the input form and the solve's own guard.
inline constexpr const char* kChannelRange = "THE NUMBER OF CHANNELS MUST BE BETWEEN 1 AND 25.  PLEASE TRY AGAIN.";
inline constexpr const char* kPopulationLow = "THE POPULATION SIZE MUST BE AT LEAST 1.";
inline constexpr const char* kPopulationHigh = "THE MAXIMUM POPULATION SIZE FOR THIS MODEL IS 30.";
inline constexpr const char* kMeanPositive = "THE MEAN MUST BE POSITIVE.  PLEASE TRY AGAIN.";
std::string CapacityMessage(double capacity);

// The input form's boxes as the form reads them. Models 2 and 3 have one channel, and
// their first box holds the arrival rate. A box's leading number is read with grouping
// commas aside, false for digits beyond the double range: such a number is beyond every
// limit and is refused, not stored. A count is the whole part of what is typed: the
// channels are that of the leading number ("1.2" is one channel, a text without a
// leading number 0); the population that of the number the numeric entry takes ("2.7"
// is 2), false for a text it refuses.
bool OneChannel(int model);
bool LeadingNumber(const std::string& text, double& value);
bool ChannelCountTyped(const std::string& text, double& channels);
bool PopulationSizeTyped(const std::string& text, double& size);

}  // namespace QVWait
