#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <charconv>

#include "platform/core/Errors.h"

namespace pf {

namespace {

// A magnitude as decimal digits: value = 0.digits * 10^point, i.e. the first `point`
// digits are the integer part (point may be <= 0 or beyond the digits).
struct Decimal {
    std::string digits;
    int point = 0;
};

// The value at 15 significant digits, correctly rounded by the C library. Taking
// this text first is what makes halves behave as the user sees the number:
// 2.675 is 2.67499999... in binary but 2.67500000000000 at 15 digits.
Decimal toDecimal15(double v) {
    char buf[40];
    // The same correctly rounded digits as printf's "%.14e", several times faster.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 14).ptr;
    *end = '\0';
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    int exp = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.point = exp + 1;
    return d;
}

// A decimal text "[-]digits[e[+-]exponent]" (digits without a point) as a Decimal
// and its sign; the digits lose their leading zeros, an all-zero text gives none.
Decimal fromDecimalText(const std::string& text, bool& negative) {
    Decimal d;
    std::size_t i = 0;
    negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (!d.digits.empty() || text[i] != '0') d.digits.push_back(text[i]);
    const long exp = i < text.size() && (text[i] == 'e' || text[i] == 'E') ? std::atol(text.c_str() + i + 1) : 0;
    d.point = static_cast<int>(static_cast<long>(d.digits.size()) + exp);
    if (d.digits.empty()) {
        negative = false;
        d.point = 0;
    }
    return d;
}

void stripTrailingZeros(std::string& s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
}

// Rounds to `decimals` digits after the point, halves away from zero. Afterwards
// digits.size() == point + decimals, or digits is empty for a zero result.
void roundTo(Decimal& d, int decimals) {
    int keep = d.point + decimals;
    if (keep < 0) {
        d.digits.clear();
        d.point = -decimals;
        return;
    }
    if (static_cast<std::size_t>(keep) >= d.digits.size()) {
        d.digits.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0; --i) {
        char& c = d.digits[static_cast<std::size_t>(i)];
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            break;
        }
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

bool allZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

// Integer and fraction texts of a rounded Decimal (fraction exactly `decimals` long,
// integer without leading zeros, possibly empty).
void split(const Decimal& d, int decimals, std::string& ip, std::string& fp) {
    ip.clear();
    fp.clear();
    if (d.digits.empty()) {
        fp.assign(static_cast<std::size_t>(decimals), '0');
        return;
    }
    if (d.point > 0) {
        ip = d.digits.substr(0, static_cast<std::size_t>(d.point));
        fp = d.digits.substr(static_cast<std::size_t>(d.point));
    } else {
        fp = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    }
    std::size_t nz = ip.find_first_not_of('0');
    ip = (nz == std::string::npos) ? std::string() : ip.substr(nz);
}

std::string group3(const std::string& ip) {
    std::string out;
    std::size_t n = ip.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(ip[i]);
    }
    return out;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

// The text form of a nonzero value given by its digits.
std::string plainDecimal(bool negative, Decimal d, bool allowExponent) {
    stripTrailingZeros(d.digits);
    std::string out = negative ? "-" : "";
    int exp = d.point - 1;
    if (allowExponent && (exp >= 15 || exp < -4)) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        return out + eb;
    }
    if (d.point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else if (static_cast<std::size_t>(d.point) >= d.digits.size()) {
        out += d.digits + std::string(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.point));
    }
    return out;
}

// The largest doubles round at 15 digits past the double range; their text keeps the
// 15 digits below, which read back.
constexpr const char* kLargestDataDigits = "179769313486231";
constexpr int kLargestDataPoint = 309;

std::string plain(double v, bool allowExponent) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    Decimal d = toDecimal15(v);
    if (d.point == kLargestDataPoint && d.digits > kLargestDataDigits) d.digits = kLargestDataDigits;
    return plainDecimal(v < 0, d, allowExponent);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Converts a validated number text (optional '-', digits, optional '.', optional
// exponent with 'e') to double. Overflow raises; underflow gives 0.
double convert(const std::string& text) {
    double out = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    bool neg = false;
    if (b < e && (*b == '-' || *b == '+')) {
        neg = *b == '-';
        ++b;
    }
    if (b == e) return 0;
    auto res = std::from_chars(b, e, out, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal magnitude of the text.
        std::string_view sv(b, static_cast<std::size_t>(e - b));
        std::size_t ePos = sv.find_first_of("eE");
        std::string_view mant = sv.substr(0, ePos);
        long exp10 = 0;
        if (ePos != std::string_view::npos) {
            std::string_view ex = sv.substr(ePos + 1);
            bool eneg = !ex.empty() && ex[0] == '-';
            if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
            for (char c : ex) {
                exp10 = exp10 * 10 + (c - '0');
                if (exp10 > 100000) break;
            }
            if (eneg) exp10 = -exp10;
        }
        std::size_t dot = mant.find('.');
        std::string_view ipart = mant.substr(0, dot);
        std::size_t nz = ipart.find_first_not_of('0');
        long mag;
        if (nz != std::string_view::npos) {
            mag = static_cast<long>(ipart.size() - nz);
        } else {
            std::string_view fpart = dot == std::string_view::npos ? std::string_view() : mant.substr(dot + 1);
            std::size_t fnz = fpart.find_first_not_of('0');
            if (fnz == std::string_view::npos) return 0;
            mag = -static_cast<long>(fnz);
        }
        if (mag + exp10 > 0) raise(errOverflow);
        return 0;
    }
    if (res.ec != std::errc()) return 0;
    return neg ? -out : out;
}

// Scans a number at s[i]: optional sign, digits with at most one point, optionally an
// exponent. Returns the number text (exponent letter normalised to 'e') and moves i
// past it; hasDigits tells whether any mantissa digit was seen.
std::string scanNumber(const std::string& s, std::size_t& i, bool allowExponent, bool allowD,
                       bool& hasDigits) {
    std::string t;
    hasDigits = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) t.push_back(s[i++]);
    bool point = false;
    while (i < s.size()) {
        char c = s[i];
        if (isDigit(c)) {
            hasDigits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        t.push_back(c);
        ++i;
    }
    if (allowExponent && hasDigits && i < s.size()) {
        char c = s[i];
        bool letter = c == 'E' || c == 'e' || (allowD && (c == 'D' || c == 'd'));
        if (letter) {
            std::size_t j = i + 1;
            std::string ex = "e";
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
            std::size_t start = j;
            while (j < s.size() && isDigit(s[j])) ex.push_back(s[j++]);
            if (j > start) {  // an exponent needs a digit; "2E" is just 2
                t += ex;
                i = j;
            }
        }
    }
    return t;
}

// A scanned number text (scanNumber's form) with its digits cut to 15 significant
// ones: rounded, halves away from zero, or cut off when `roundUp` is false. A text of
// at most 15 significant digits comes back unchanged.
std::string atDataDigits(const std::string& t, bool roundUp) {
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    const std::size_t e = std::min(t.find('e'), t.size());
    std::string digits;
    std::size_t point = std::string::npos;
    for (std::size_t k = i; k < e; ++k) {
        if (t[k] == '.')
            point = digits.size();
        else
            digits.push_back(t[k]);
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos || digits.find_last_not_of('0') - first < static_cast<std::size_t>(kDataDigits))
        return t;
    std::size_t intDigits = point == std::string::npos ? digits.size() : point;
    const std::size_t keep = first + kDataDigits;
    std::string kept = digits.substr(0, keep);
    if (roundUp && digits[keep] >= '5') {
        std::size_t k = kept.size();
        while (k > 0 && kept[k - 1] == '9') kept[--k] = '0';
        if (k > 0) {
            ++kept[k - 1];
        } else {
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    std::string mantissa;
    if (intDigits >= kept.size())
        mantissa = kept + std::string(intDigits - kept.size(), '0');
    else
        mantissa = kept.substr(0, intDigits) + "." + kept.substr(intDigits);
    return t.substr(0, i) + mantissa + t.substr(e);
}

// A scanned number read once to 15 significant digits.
double convertData(const std::string& t) {
    const std::string rounded = atDataDigits(t, true);
    try {
        return convert(rounded);
    } catch (const RuntimeError& e) {
        if (e.number() != errOverflow || rounded == t) throw;
        return convert(atDataDigits(t, false));
    }
}

}  // namespace

int SignificantDigits(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool digits = false;
    const std::string t = scanNumber(text, i, false, false, digits);
    std::string all;
    for (char c : t)
        if (isDigit(c)) all.push_back(c);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return static_cast<int>(all.find_last_not_of('0') - first + 1);
}

std::string FormatText(const std::string& s, const std::string& pattern) {
    std::size_t slots = 0;
    for (char c : pattern)
        if (c == '@') ++slots;
    std::string text = s;
    std::string extra;
    if (text.size() < slots) {
        text.insert(0, slots - text.size(), ' ');
    } else if (text.size() > slots) {
        extra = text.substr(0, text.size() - slots);
        text = text.substr(text.size() - slots);
    }
    std::string out;
    std::size_t k = 0;
    bool first = true;
    for (char c : pattern) {
        if (c == '@') {
            if (first) {
                out += extra;
                first = false;
            }
            out.push_back(text[k++]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// The number section is the run of placeholders around the first digit position;
// false for a pattern without one.
bool numberSection(const std::string& pattern, std::size_t& start, std::size_t& end) {
    const std::size_t first = pattern.find_first_of("#0");
    if (first == std::string::npos) return false;
    auto inSection = [](char c) { return std::string_view("#0.,").find(c) != std::string_view::npos; };
    start = first;
    while (start > 0 && inSection(pattern[start - 1])) --start;
    end = first;
    while (end < pattern.size() && inSection(pattern[end])) ++end;
    return true;
}

// A value at 15 significant digits (d, empty digits for zero) through a pattern;
// `plainText` gives the text form for a pattern without a number section.
template <class PlainText>
std::string formatDecimal(bool negativeValue, Decimal d, const std::string& pattern, PlainText plainText) {
    std::size_t start = 0, end = 0;
    if (!numberSection(pattern, start, end)) {
        if (pattern.find('@') != std::string::npos) return FormatText(plainText(), pattern);
        return plainText();
    }
    std::string prefix = pattern.substr(0, start);
    std::string section = pattern.substr(start, end - start);
    std::string suffix = pattern.substr(end);

    std::size_t dot = section.find('.');
    std::string intPat = section.substr(0, dot);
    std::string fracPat = dot == std::string::npos ? std::string() : section.substr(dot + 1);
    bool grouping = intPat.find(',') != std::string::npos;
    int minInt = 0;
    {
        bool zeroSeen = false;
        for (char c : intPat) {
            if (c == '0') zeroSeen = true;
            if (zeroSeen && (c == '0' || c == '#')) ++minInt;
        }
    }
    int decimals = 0, minFrac = 0;
    for (char c : fracPat) {
        if (c == '0' || c == '#') ++decimals;
        if (c == '0') minFrac = decimals;
    }

    // At most fifteen significant digits are shown: a longer text (an exact
    // value) is rounded once, at its fifteenth digit when the pattern's last
    // decimal lies below it.
    if (d.digits.size() > 15 && d.point + decimals > 15) roundTo(d, 15 - d.point);
    roundTo(d, decimals);
    std::string ip, fp;
    split(d, decimals, ip, fp);
    bool negative = negativeValue && !(allZero(ip) && allZero(fp));
    while (static_cast<int>(fp.size()) > minFrac && fp.back() == '0') fp.pop_back();
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<std::size_t>(minInt) - ip.size(), '0');
    if (grouping) ip = group3(ip);
    std::string num = negative ? "-" : "";
    num += ip;
    if (!fp.empty()) num += "." + fp;
    return prefix + num + suffix;
}

}  // namespace

std::string Format(double v, const std::string& pattern) {
    std::size_t start = 0, end = 0;
    if (!std::isfinite(v) && numberSection(pattern, start, end))
        return pattern.substr(0, start) + nonFinite(v) + pattern.substr(end);
    Decimal d;
    if (v != 0) d = toDecimal15(v);
    return formatDecimal(v < 0, d, pattern, [&] { return PlainNumber(v); });
}

std::string FormatDecimal(const std::string& text, const std::string& pattern) {
    bool negative = false;
    const Decimal d = fromDecimalText(text, negative);
    return formatDecimal(negative, d, pattern, [&] {
        if (d.digits.empty()) return std::string("0");
        Decimal shown = d;
        if (shown.digits.size() > 15) roundTo(shown, 15 - shown.point);
        return plainDecimal(negative, shown, true);
    });
}

std::string PlainNumber(double v) { return plain(v, true); }

std::string EntryNumber(double v) { return plain(v, false); }

std::string PrintedNumber(double v) {
    std::string t = PlainNumber(std::fabs(v));
    if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
    bool negative = v < 0 && std::isfinite(v);
    return (negative ? "-" : " ") + t + " ";
}

std::string RightAlign(const std::string& s, int w) {
    std::size_t n = w < 0 ? 0 : static_cast<std::size_t>(w);
    if (s.size() >= n) return s.substr(0, n);
    return std::string(n - s.size(), ' ') + s;
}

std::string RightAlignNumber(const std::string& s, int w) {
    std::size_t n = w < 0 ? 0 : static_cast<std::size_t>(w);
    if (s.size() >= n) return s;
    return std::string(n - s.size(), ' ') + s;
}

std::string LeftAlign(const std::string& s, int w) {
    std::size_t n = w < 0 ? 0 : static_cast<std::size_t>(w);
    if (s.size() >= n) return s.substr(0, n);
    return s + std::string(n - s.size(), ' ');
}

namespace {

double leadingNumber(const std::string& s, double (*read)(const std::string&)) {
    std::size_t i = 0;
    bool digits = false;
    std::string t = scanNumber(s, i, false, false, digits);
    return digits ? read(t) : 0.0;
}

bool wholeFieldNumber(const std::string& s, double& out, double (*read)(const std::string&)) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool digits = false;
    std::string t = scanNumber(s, i, true, true, digits);
    while (i < s.size() && s[i] == ' ') ++i;
    if (!digits || i != s.size()) return false;
    out = read(t);
    return true;
}

}  // namespace

double ValLeading(const std::string& s) { return leadingNumber(s, convert); }

double ValText(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool digits = false;
    std::string t = scanNumber(s, i, true, false, digits);
    return digits ? convert(t) : 0.0;
}

bool ParseNumber(const std::string& s, double& out) { return wholeFieldNumber(s, out, convert); }

double ValLeadingData(const std::string& s) { return leadingNumber(s, convertData); }

bool ParseDataNumber(const std::string& s, double& out) { return wholeFieldNumber(s, out, convertData); }

namespace {

double orInfinite(double (*read)(const std::string&), const std::string& s) {
    try {
        return read(s);
    } catch (const RuntimeError& e) {
        if (e.number() != errOverflow) throw;
        // The sign stands first after any blanks the reader skipped.
        const std::size_t i = s.find_first_not_of(' ');
        const double inf = std::numeric_limits<double>::infinity();
        return i != std::string::npos && s[i] == '-' ? -inf : inf;
    }
}

bool tryRead(double (*read)(const std::string&), const std::string& s, double& v) {
    try {
        v = read(s);
    } catch (const RuntimeError& e) {
        if (e.number() != errOverflow) throw;
        return false;
    }
    return std::isfinite(v);
}

}  // namespace

double ValLeadingOrInfinite(const std::string& s) { return orInfinite(ValLeading, s); }
double ValTextOrInfinite(const std::string& s) { return orInfinite(ValText, s); }
bool TryValLeading(const std::string& s, double& v) { return tryRead(ValLeading, s, v); }
bool TryValText(const std::string& s, double& v) { return tryRead(ValText, s, v); }

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::round(v);  // halves away from zero
    if (std::fabs(r - v) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

double Floor(double v) { return std::floor(v); }

std::string UCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LTrim(const std::string& s) {
    std::size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

std::string RTrim(const std::string& s) {
    std::size_t i = s.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(0, i + 1);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string WithoutCommas(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ',') out += c;
    return out;
}

std::string Repeat(char c, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

std::string Spaces(int n) { return Repeat(' ', n); }

}  // namespace pf
