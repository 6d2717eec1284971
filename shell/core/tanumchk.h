#pragma once
// The numeric-entry check every module runs on typed text. It works on the shared
// state: the caller puts the text into strNumericText and reads strNumericOK,
// strDecimalPointSeen and blnNumericTextEmpty afterwards.
#include <string>

namespace tanumchk {

// Accepts only "1234567890,.+-", a sign only in first place and one decimal point;
// removes commas from strNumericText up to where checking stopped. Any length works.
void CheckNumericText();

// The check on `text`, left in strNumericText as the check changed it: whether it
// passed, and for IsWholeNumber also that it holds no decimal point. The verdicts
// are left as the check set them.
bool IsNumeric(const std::string& text);
bool IsWholeNumber(const std::string& text);

// The check on `text`, then the number of the checked (comma-free) text into v;
// false, with the verdicts reset, when the check refuses the text or its digits do
// not fit a double.
bool CheckedValue(const std::string& text, double& v);

// The digits after the decimal point of a text the check passed, trailing zeros not
// counted: "1.4640" has 3, "12" and "5." none.
int FractionDigits(const std::string& checkedText);

// The verdicts back to their neutral state after a refused text, so that the next
// check starts clean.
void ResetVerdicts();

// A typed number holds at most 15 significant digits (pf::kDataDigits), so that the
// cell, the program, its files and every window show one number; a longer one is
// refused with this message.
inline constexpr const char* kTooManyDigitsText = "NOTE:  A NUMBER CANNOT HAVE MORE THAN 15 SIGNIFICANT DIGITS.";
// True when the leading number of a text (as the check leaves it, commas removed) has
// more significant digits than that.
bool TooManyDigits(const std::string& checkedText);

// A text the check passes that holds no digit ("-", ".", "-.", "+."): a number taken
// as 0, which the cell then shows as 0.
bool IsPartialNumber(const std::string& text);

}  // namespace tanumchk
