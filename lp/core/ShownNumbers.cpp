#include "lp/core/ShownNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qv::Exact {

namespace {

// |q| as its first twenty significant digits, truncated, and the power of ten
// of the last one; `more` tells whether nonzero digits were cut off.
struct Digits {
    std::string digits;  // empty for zero
    long exponent = 0;
    bool more = false;
};

Digits SignificantDigits(const Q& q) {
    Digits out;
    if (sgn(q) == 0) return out;
    constexpr long kKept = 20;
    const Q a = abs(q);
    const auto pow10 = [](long e) {
        mpz_class f;
        mpz_ui_pow_ui(f.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
        return f;
    };
    // 10^19 <= a * 10^s < 10^20: twenty digits before the point.
    long s = kKept - 1 - (static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 10)) -
                          static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 10)));
    mpz_class t, rest;
    for (;;) {
        mpz_class num = a.get_num(), den = a.get_den();
        if (s >= 0) num *= pow10(s);
        else den *= pow10(s);
        mpz_tdiv_qr(t.get_mpz_t(), rest.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        const long size = static_cast<long>(t.get_str().size());
        if (size == kKept) break;
        s += kKept - size;  // the estimate of the size was off by one
    }
    out.digits = t.get_str();
    out.exponent = -s;
    out.more = sgn(rest) != 0;
    return out;
}

// The decimal text of q from its digits.
std::string DecimalTextOf(const Digits& kept, bool negative) {
    if (kept.digits.empty()) return "0";
    Digits d = kept;
    if (d.more) {
        // A last digit 1 for everything cut off: the text never reads as a
        // shorter value (just above a half is never the half itself).
        d.digits += '1';
        --d.exponent;
    } else {
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back(), ++d.exponent;
    }
    return (negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
}

// Fifteen digits rounded once; a fifteenth digit rounded up onto a half
// (...5000 with the value below it) would round up again at fewer decimals:
// the digits just below are taken then.
std::string ShownTextOf(const Digits& d, bool negative) {
    if (d.digits.empty()) return "0";
    mpz_class t(d.digits.substr(0, 15), 10);
    long exponent = d.exponent + static_cast<long>(d.digits.size()) - 15;
    if (d.digits[15] >= '5') {
        ++t;
        mpz_class u = t;
        while (u % 10 == 0) u /= 10;
        if (u % 10 == 5) --t;
        else if (t.get_str().size() > 15) t /= 10, ++exponent;  // 999...9 up to 10^15
    }
    return (negative ? "-" : "") + t.get_str() + "e" + std::to_string(exponent);
}

}  // namespace

std::string ShownText(const Q& q) { return ShownTextOf(SignificantDigits(q), sgn(q) < 0); }

double Shown(const Q& q) { return ShownNumberOf(q).value; }

qv::ShownNumber ShownNumberOf(const Q& q) {
    const Digits d = SignificantDigits(q);
    qv::ShownNumber n;
    n.value = std::strtod(ShownTextOf(d, sgn(q) < 0).c_str(), nullptr);
    n.digits = DecimalTextOf(d, sgn(q) < 0);
    return n;
}

}  // namespace qv::Exact
