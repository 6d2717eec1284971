/*
 * Checks what is typed for the PERT/CPM activity count and time boxes, and stores accepted times
 * in the PERT block. EnterTime runs the shared numeric check, which leaves its cleaned text in the
 * shared strNumericText. It then checks the digit limit and the box's lower bound, and only after
 * all three checks writes the time and may raise the decimal places. timeOf picks the time array
 * of a box for reading and writing alike, and bound picks the stored time a box must not fall
 * below.
 */
#include "network/core/PertEntry.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "shell/core/State.h"
#include "shell/core/tanumchk.h"

namespace QVPert_CPM {

CountVerdict CheckActivityCount(const std::string& text, int& count) {
    if (text.empty()) return CountVerdict::Empty;
    double v = 0;
    // Digits beyond the double range are beyond the range of the count.
    if (!pf::TryValText(text, v)) return CountVerdict::OutOfRange;
    // Range is tested before fraction, so 30.5 is out of range rather than not an integer; the
    // negated test also refuses a NaN.
    if (!(v >= 1 && v <= qv::PertBlock::kMaxActivities)) return CountVerdict::OutOfRange;
    // 2.5 is in range but gives NotInteger.
    if (v != std::floor(v)) return CountVerdict::NotInteger;
    count = static_cast<int>(v);
    return CountVerdict::Accepted;
}

const char* InvalidTimeMessage(TimeBox box) {
    switch (box) {
        case TimeBox::Expected: return "NOTE:  THE COMPLETION TIME MUST BE GREATER THAN OR EQUAL TO ZERO.";
        case TimeBox::Optimistic: return "NOTE:  THE OPTIMISTIC TIME MUST BE GREATER THAN OR EQUAL TO 0.";
        case TimeBox::Probable:
            return "NOTE:  THE MOST PROBABLE TIME MUST BE GREATER THAN OR EQUAL TO THE OPTIMISTIC TIME.";
        case TimeBox::Pessimistic:
            return "NOTE:  THE PESSIMISTIC TIME MUST BE GREATER THAN OR EQUAL TO THE MOST PROBABLE TIME.";
    }
    return "";
}

const char* TimeBoundMessage(TimeBox box) {
    switch (box) {
        case TimeBox::Probable:
            return "NOTE:  THE MOST PROBABLE TIME MUST BE GREATER THAN OR EQUAL TO THE OPTIMISTIC TIME.  PLEASE "
                   "REENTER TIMES.";
        case TimeBox::Pessimistic:
            return "NOTE:  THE PESSIMISTIC TIME MUST BE GREATER THAN OR EQUAL TO THE MOST PROBABLE TIME.  PLEASE "
                   "REENTER TIMES.";
        // Expected and optimistic times have no other time as their bound, so they keep the plain
        // messages.
        default: return InvalidTimeMessage(box);
    }
}

int TimeGridColumn(TimeBox box) {
    switch (box) {
        case TimeBox::Probable: return 3;
        case TimeBox::Pessimistic: return 4;
        default: return 2;
    }
}

namespace {

// A template, so one switch serves the const block for StoredTime and the writable block for
// EnterTime; it returns the stored element itself, which EnterTime assigns through.
template <typename Block>
auto& timeOf(Block& P, TimeBox box, int c) {
    switch (box) {
        case TimeBox::Optimistic: return P.dblOptimisticTimes(c);
        case TimeBox::Probable: return P.dblMostProbableTimes(c);
        case TimeBox::Pessimistic: return P.dblPessimisticTimes(c);
        default: return P.dblExpectedTimes(c);
    }
}

// The lowest time the box accepts for activity c.
double bound(const qv::PertBlock& P, TimeBox box, int c) {
    switch (box) {
        case TimeBox::Probable: return P.dblOptimisticTimes(c);
        case TimeBox::Pessimistic: return P.dblMostProbableTimes(c);
        default: return 0;
    }
}

}  // namespace

double StoredTime(const qv::PertBlock& P, TimeBox box, int c) {
    return timeOf(P, box, c).num();
}

std::string TimeText(double v) { return pf::EntryNumber(v); }

TimeEntry EnterTime(qv::PertBlock& P, TimeBox box, int c, const std::string& text, pf::Value& decimalPlaces) {
    TimeEntry r;
    if (text.empty()) return r;
    qv::SharedState& s = qv::S();
    double v = 0;
    // The check takes the grouping commas out: "1,500" is 1500.
    if (!tanumchk::CheckedValue(pf::UCase(text), v)) {
        r.verdict = TimeVerdict::Invalid;
        return r;
    }
    if (tanumchk::TooManyDigits(s.strNumericText)) {
        r.verdict = TimeVerdict::TooManyDigits;
        return r;
    }
    // A stored optimistic 4 refuses a most probable 3; the expected and optimistic boxes refuse
    // anything below 0.
    if (v < bound(P, box, c)) {
        r.verdict = TimeVerdict::BelowBound;
        return r;
    }
    v += 0.0;  // "-0" is stored as 0
    r.verdict = TimeVerdict::Accepted;
    r.value = v;
    // The grid text is the checked text without commas, or 0 when only a sign or point was typed.
    r.gridText = tanumchk::IsPartialNumber(s.strNumericText) ? "0" : s.strNumericText;
    timeOf(P, box, c) = v;
    // 2.5 raises decimalPlaces to at least 1; 2.25 has 10v = 22.5, still fractional, so it becomes
    // 2.
    if (v - std::floor(v) != 0) {
        if (decimalPlaces.num() < 1) decimalPlaces = 1;
        if (10 * v - std::floor(10 * v) != 0) decimalPlaces = 2;
    }
    return r;
}

}  // namespace QVPert_CPM
