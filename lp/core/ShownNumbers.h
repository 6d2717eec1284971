#pragma once
// Exact values as the solution's numbers show them: rounded once to the
// decimals a display pattern asks for.
#include <gmpxx.h>

#include <string>

#include "lp/core/LPEngineState.h"

namespace qv::Exact {

using Q = mpq_class;

// The double whose display shows q rounded once wherever the fifteenth
// significant digit is not shown. The display patterns take a double to 15
// significant digits and round that text to their decimals, halves away from
// zero; for q near a half (2.0005, or 2.000499999999999999 whose 15 digits read
// as a half) the nearest double would round the wrong way, so the double
// returned is one whose 15-digit text rounds as q itself does at every number
// of decimals short of the fifteenth digit. Where that digit is shown
// (123456789012.344999 with three decimals: .345, with two: .34) no one double
// serves every pattern: the fields read ShownNumberOf(q).digits.
double Shown(const Q& q);
// The same value as text: fifteen significant digits and an exponent
// ("-716000000000000e294"), "0" for zero; Shown reads this text.
std::string ShownText(const Q& q);
// What the window and the report show of q: `value` Shown(q), infinite beyond
// the double range; `digits` q as decimal text that pf::FormatDecimal rounds
// once for any pattern: its first twenty significant digits and an exponent,
// and when nonzero digits follow them a last digit 1 that stands for them
// (1/3 gives "333333333333333333331e-21"); a value of fewer digits exactly
// ("20005e-4" for 2.0005), "0" for zero.
qv::ShownNumber ShownNumberOf(const Q& q);

}  // namespace qv::Exact
