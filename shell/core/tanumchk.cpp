/*
 * Checks typed numeric text for every module through shared-state fields: the caller sets
 * strNumericText, CheckNumericText scans it and fills strNumericOK, strDecimalPointSeen and
 * blnNumericTextEmpty, and the helpers wrap that call or inspect the text it leaves. Calls touch
 * one shared buffer, so each check overwrites the last one's text and verdicts.
 */
#include "shell/core/tanumchk.h"

#include <string>

#include "platform/core/Format.h"
#include "shell/core/State.h"

namespace tanumchk {

void CheckNumericText() {
    qv::SharedState& s = qv::S();
    std::string& text = s.strNumericText;
    s.blnNumericTextEmpty = false;
    if (text.empty()) {
        s.strNumericOK = "NO";
        s.blnNumericTextEmpty = true;
        return;  // the decimal-point result keeps its value
    }
    s.strNumericOK = "YES";
    // Example "1,234.5": the comma at position 2 is erased, i steps back to 1, then '2' is read;
    // '.' sets the point flag; the loop ends at i == 6 == size with "YES", "YES" and text
    // "1234.5".
    s.strDecimalPointSeen = "NO";
    // Positions count from 1; removing a comma steps back so that the character
    // moved into its place is examined next. Checking stops at the first fault,
    // leaving later commas in the text.
    std::size_t i = 0;
    for (;;) {
        ++i;
        char c = text[i - 1];
        if (c == '+' || c == '-') {
            if (i > 1) s.strNumericOK = "NO";
        } else if (c == ',') {
            text.erase(i - 1, 1);
            --i;
        } else if (c == '.') {
            if (s.strDecimalPointSeen == "YES")
                s.strNumericOK = "NO";
            else
                s.strDecimalPointSeen = "YES";
        } else if (c < '0' || c > '9') {
            s.strNumericOK = "NO";
        }
        // A text of commas alone ends here too: after the last erase both i and the size are 0.
        if (s.strNumericOK == "NO" || i == text.size()) break;
    }
}

bool IsNumeric(const std::string& text) {
    qv::S().strNumericText = text;
    CheckNumericText();
    return qv::S().strNumericOK == "YES";
}

bool IsWholeNumber(const std::string& text) {
    return IsNumeric(text) && qv::S().strDecimalPointSeen == "NO";
}

bool CheckedValue(const std::string& text, double& v) {
    // The number is read from strNumericText, the comma-free copy the check left, not from the
    // typed text.
    if (IsNumeric(text) && pf::TryValLeading(qv::S().strNumericText, v)) return true;
    ResetVerdicts();
    return false;
}

int FractionDigits(const std::string& checkedText) {
    const std::size_t point = checkedText.find('.');
    if (point == std::string::npos) return 0;
    const std::size_t last = checkedText.find_last_not_of('0');
    // Example "-.0": the last non-zero character is the point itself, so the result is 0.
    return last == std::string::npos || last <= point ? 0 : static_cast<int>(last - point);
}

bool TooManyDigits(const std::string& checkedText) { return pf::SignificantDigits(checkedText) > pf::kDataDigits; }

bool IsPartialNumber(const std::string& text) {
    if (text.empty()) return false;
    const std::string t = pf::WithoutCommas(text);
    const std::size_t sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    // Commas are dropped first, so "-," counts as partial, and a text of commas alone (size 0, no
    // sign) does too.
    return t.size() == sign || (t.size() == sign + 1 && t[sign] == '.');
}

void ResetVerdicts() {
    qv::S().strNumericOK = "YES";
    qv::S().strDecimalPointSeen = "NO";
}

}  // namespace tanumchk
