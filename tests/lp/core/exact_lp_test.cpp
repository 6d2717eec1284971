// The exact core on its own: the value of a stored number, the double that
// shows a rational rounded once, and Decide from good, wrong and broken start
// bases, judged by exact arithmetic in the test.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "exact_judge.h"
#include "lp/core/ExactLP.h"
#include "lp/core/LPSolution.h"
#include "platform/core/Format.h"

namespace {

using qv::Exact::Q;

Q Dec(const char* s) {
    // A decimal text as an exact rational.
    std::string t(s);
    bool neg = !t.empty() && t[0] == '-';
    if (neg) t.erase(0, 1);
    std::size_t dot = t.find('.');
    std::string digits = t;
    long scale = 0;
    if (dot != std::string::npos) {
        digits = t.substr(0, dot) + t.substr(dot + 1);
        scale = static_cast<long>(t.size() - dot - 1);
    }
    mpz_class num(digits, 10), den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, static_cast<unsigned long>(scale));
    Q q(num, den);
    q.canonicalize();
    return neg ? Q(-q) : q;
}

// A program in maximization form from rows of exact numbers.
struct Row {
    std::vector<Q> a;
    int rel;
    Q b;
};
qv::Exact::Problem Make(int opt, std::vector<Q> c, std::vector<Row> rows) {
    qv::Exact::Problem p;
    p.m = static_cast<int>(rows.size());
    p.n = static_cast<int>(c.size());
    p.opt = opt;
    p.c.assign(1, Q(0));
    for (const Q& v : c) p.c.push_back(opt == 1 ? Q(-v) : v);
    p.b.assign(1, Q(0));
    p.rel.assign(1, 0);
    for (const Row& r : rows) {
        for (const Q& v : r.a) p.a.push_back(v);
        p.b.push_back(r.b);
        p.rel.push_back(r.rel);
    }
    p.integer.assign(static_cast<std::size_t>(p.n) + 1, 0);
    return p;
}

qv::Exact::Box Open(int n) {
    qv::Exact::Box box;
    box.lower.assign(static_cast<std::size_t>(n) + 1, Q(0));
    box.upper.assign(static_cast<std::size_t>(n) + 1, Q(0));
    box.upperFinite.assign(static_cast<std::size_t>(n) + 1, 0);
    return box;
}

qv::Exact::Basis Slack(const qv::Exact::Problem& p) {
    qv::Exact::Basis b;
    for (int i = 1; i <= p.m; ++i) b.basic.push_back(p.n + i);
    b.atUpper.assign(static_cast<std::size_t>(p.n + p.m) + 1, 0);
    return b;
}

// Row i's activity a_i x.
Q Activity(const qv::Exact::Problem& p, const std::vector<Q>& x, int i) {
    Q s = 0;
    for (int j = 1; j <= p.n; ++j) s += p.A(i, j) * x[static_cast<std::size_t>(j)];
    return s;
}

// x feasible, y of the right signs, every reduced cost of its column's sign,
// and c x = y b (no column has an upper bound in these programs).
void ExpectProvedOptimal(const qv::Exact::Problem& p, const qv::Exact::Result& r) {
    ASSERT_EQ(r.verdict, qv::Exact::Verdict::Optimal);
    Q cx = 0, yb = 0;
    for (int j = 1; j <= p.n; ++j) {
        EXPECT_GE(r.x[static_cast<std::size_t>(j)], 0) << "x" << j;
        cx += p.c[static_cast<std::size_t>(j)] * r.x[static_cast<std::size_t>(j)];
        Q d = p.c[static_cast<std::size_t>(j)];
        for (int i = 1; i <= p.m; ++i) d -= r.y[static_cast<std::size_t>(i)] * p.A(i, j);
        EXPECT_LE(d, 0) << "reduced cost of x" << j;
        EXPECT_EQ(d, r.d[static_cast<std::size_t>(j)]) << j;
    }
    for (int i = 1; i <= p.m; ++i) {
        const Q ax = Activity(p, r.x, i);
        const Q& b = p.b[static_cast<std::size_t>(i)];
        const Q& y = r.y[static_cast<std::size_t>(i)];
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 2) {
            EXPECT_TRUE(ax <= b && y >= 0) << "row " << i;
        } else if (rel == 4) {
            EXPECT_TRUE(ax >= b && y <= 0) << "row " << i;
        } else {
            EXPECT_EQ(ax, b) << "row " << i;
        }
        EXPECT_EQ(r.x[static_cast<std::size_t>(p.n + i)], b - ax);
        yb += y * b;
    }
    EXPECT_EQ(cx, yb);
    EXPECT_EQ(cx, r.objective);
}

TEST(ExactLP, StoredNumbersAreTheirShortestDecimals) {
    const struct {
        double v;
        const char* exact;
    } cases[] = {
        {0.1, "1/10"},
        {0.3, "3/10"},
        {0.1 + 0.2, "7500000000000001/25000000000000000"},  // 0.30000000000000004
        {-2.5, "-5/2"},
        {700000.00225, "28000000090/40000"},
        {1e-300 * 1e-8, "1/1" "e308"},
    };
    for (const auto& c : cases) {
        Q want;
        if (std::string(c.exact) == "1/1e308") {
            mpz_class f;
            mpz_ui_pow_ui(f.get_mpz_t(), 10, 308);
            want = Q(mpz_class(1), f);
        } else {
            want = Q(c.exact);
            want.canonicalize();
        }
        EXPECT_EQ(qv::Exact::FromStored(c.v), want) << c.v;
    }
    EXPECT_EQ(qv::Exact::FromStored(1.79e308), Q(mpz_class("179") * [] {
                  mpz_class f;
                  mpz_ui_pow_ui(f.get_mpz_t(), 10, 306);
                  return f;
              }()));
    EXPECT_EQ(qv::Exact::FromStored(0.0), 0);
}

// Against the text the C++ library reads back as the same double: decimals
// of 1 to 17 digits at every scale, and doubles that are no short decimal.
TEST(ExactLP, StoredNumbersAgreeWithTheShortestText) {
    std::mt19937_64 g(61);
    for (int t = 0; t < 20000; ++t) {
        double v;
        if (t % 3 == 2) {
            v = std::ldexp(static_cast<double>(g() >> 11), static_cast<int>(g() % 120) - 90);
        } else {
            const int digits = 1 + static_cast<int>(g() % 17), scale = static_cast<int>(g() % 30) - 15;
            std::string text = std::to_string(g() % 100000000000000000ULL).substr(0, static_cast<std::size_t>(digits));
            text += "e" + std::to_string(scale);
            v = std::strtod(text.c_str(), nullptr);
        }
        if (g() % 2) v = -v;
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        ASSERT_EQ(res.ec, std::errc());
        // "-d.ddde-x" read as digits times a power of ten.
        const std::string text(buf, res.ptr);
        const std::size_t e = text.find('e');
        std::string mantissa = text.substr(0, e);
        const std::size_t dot = mantissa.find('.');
        long exponent = std::stol(text.substr(e + 1));
        if (dot != std::string::npos) {
            exponent -= static_cast<long>(mantissa.size() - dot - 1);
            mantissa.erase(dot, 1);
        }
        Q want = Dec(mantissa.c_str());
        mpz_class f;
        mpz_ui_pow_ui(f.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
        if (exponent >= 0) want *= f;
        else want /= f;
        EXPECT_EQ(qv::Exact::FromStored(v), want) << text;
    }
}

// The display pattern of three and of five decimals shows Shown(q) as q
// rounded once, halves away from zero, never as a double rounded twice.
TEST(ExactLP, ShownRoundsOnce) {
    const struct {
        const char* q;
        const char* three;
        const char* five;
    } cases[] = {
        {"2.0005", "2.001", "2.00050"},
        {"2.000499999999999999", "2.000", "2.00050"},
        {"-2.0005", "-2.001", "-2.00050"},
        {"-2.000499999999999999", "-2.000", "-2.00050"},
        {"2.675", "2.675", "2.67500"},
        {"0.0004999999999999999999", "0.000", "0.00050"},
        {"0.00005", "0.000", "0.00005"},
        {"0.000004999999999999999", "0.000", "0.00000"},
        {"-0.0000001", "0.000", "0.00000"},
        // Fifteen digits are all a display shows.
        {"123456789012.3456", "123456789012.346", "123456789012.34600"},
        {"99999.99950000000000001", "100000.000", "99999.99950"},
        {"99999.9994999999999999999", "99999.999", "99999.99950"},
        {"0.00000000000000000000000001", "0.000", "0.00000"},
    };
    for (const auto& c : cases) {
        const double v = qv::Exact::Shown(Dec(c.q));
        EXPECT_EQ(pf::Format(v, "##########0.000"), c.three) << c.q;
        EXPECT_EQ(pf::Format(v, "########0.00000"), c.five) << c.q;
    }
    EXPECT_EQ(pf::Format(qv::Exact::Shown(Q(1, 3)), "##########0.000"), "0.333");
    EXPECT_EQ(pf::Format(qv::Exact::Shown(Q(-2, 3)), "##########0.000"), "-0.667");
    EXPECT_EQ(qv::Exact::Shown(Q(0)), 0.0);
    EXPECT_EQ(qv::Exact::Shown(Q(3)), 3.0);
}

// Every number field shows the exact value rounded once at every number of
// decimals, also where its fifteenth significant digit is among them (no one
// double can: 123456789012.344999 is .345 with three decimals, .34 with two),
// judged by the judge's own rounding in rational arithmetic.
TEST(ExactLP, FieldsRoundTheExactValueOnceAtEveryDecimal) {
    using exactjudge::Pow10;
    const Q big(Pow10(300));
    const std::vector<Q> values = {
        // halves, and just below or above one at the 15th, 16th and 17th digit
        Dec("2.5"), Dec("0.0005"), Dec("2.0005"), Dec("-2.0005"), Dec("2.675"),
        Dec("2.00049999999999"), Dec("2.000499999999999"), Dec("2.0004999999999999"),
        Dec("2.00050000000001"), Dec("2.000500000000001"), Dec("2.0005000000000001"),
        Dec("1.0000000000000005"), Dec("1.00000000000000049"), Dec("0.99999999999999950"),
        // the fifteenth digit shown
        Dec("123456789012.344999"), Dec("-123456789012.344999"), Dec("123456789012.3445"),
        Dec("123456789012.34449999999"), Dec("123456789012.3445000000001"), Dec("123456789012.3455"),
        Dec("12345678901.23445"), Dec("1234567890123.4445"), Dec("-1234567890123.4449999"),
        Dec("99999999999999.95"), Dec("99999999999999.949999"), Dec("999999999999999.5"),
        Q(mpz_class("864197523086414"), mpz_class("7000")),  // ...344857142857: .345
        Q(1, 3), Q(-2, 3), Q(2, 3) * Q(Pow10(12)), Q(-1, 7) * Q(Pow10(13)),
        // past 10^15 and past the double range
        Dec("1234567890123456789.5"), Q(Pow10(15)) + Q(1, 3), Dec("-999999999999999500"),
        Dec("1234567890123445000000"), Dec("1234567890123444999999"),
        Q(mpz_class("179")) * Q(Pow10(306)) * 4 / 3, Q(Pow10(400)) / 3,
        Q(mpz_class("-1234567890123445")) * big, Q(mpz_class("12345678901234449999")) * big,
        // tiny
        Dec("0.0004999999"), Dec("-0.0000001"), Dec("0.00000000000000000001"), Q(1, 3) / Q(Pow10(5)),
        Q(-1) / Q(Pow10(320)), Dec("0.00000000000049999999999"), Dec("0.0000000000005"),
        Q(0), Q(3), Q(-40),
    };
    for (const Q& q : values) {
        const qv::ShownNumber n = qv::Exact::ShownNumberOf(q);
        for (int d = 0; d <= 13; ++d) {
            SCOPED_TRACE(q.get_str() + " with " + std::to_string(d) + " decimals");
            EXPECT_EQ(QVLP::NumberField(n, d, 0), exactjudge::Rounded(q, d));
            EXPECT_EQ(QVLP::NumberField(QVLP::Magnitude(n), d, 0), exactjudge::Rounded(abs(q), d));
        }
    }
}

TEST(ExactLP, SlackBasisToOptimum) {
    // MAX 3X1 + 5X2: X1 <= 4, 2X2 <= 12, 3X1 + 2X2 <= 18: (2, 6), 36.
    const auto p = Make(0, {3, 5}, {{{1, 0}, 2, 4}, {{0, 2}, 2, 12}, {{3, 2}, 2, 18}});
    qv::Exact::Work work;
    const auto r = qv::Exact::Decide(p, Open(2), Slack(p), work);
    ExpectProvedOptimal(p, r);
    EXPECT_EQ(r.objective, 36);
    EXPECT_EQ(r.x[1], 2);
    EXPECT_EQ(r.x[2], 6);
    EXPECT_FALSE(r.startHeld);
    EXPECT_GT(r.pivots, 0);
}

TEST(ExactLP, OptimalStartHoldsWithoutPivots) {
    const auto p = Make(0, {3, 5}, {{{1, 0}, 2, 4}, {{0, 2}, 2, 12}, {{3, 2}, 2, 18}});
    qv::Exact::Basis b;
    b.basic = {1 + 2, 2, 1};  // slack of row 1, X2, X1
    b.atUpper.assign(6, 0);
    qv::Exact::Work work;
    const auto r = qv::Exact::Decide(p, Open(2), b, work);
    ExpectProvedOptimal(p, r);
    EXPECT_TRUE(r.startHeld);
    EXPECT_EQ(r.pivots, 0);
}

TEST(ExactLP, BrokenStartBasesAreRepaired) {
    // MIN 2X1 + 4X2 + 3X3, row 3 twice row 1. Start bases with a repeated
    // column, columns out of range, and X2 with the logicals of rows 1 and 3
    // (row 2 left without a column: singular).
    const auto p = Make(1, {2, 4, 3}, {{{1, 2, 1}, 4, 6}, {{1, 0, 1}, 3, 2}, {{2, 4, 2}, 4, 12}});
    for (std::vector<int> basic : {std::vector<int>{1, 1, 1}, std::vector<int>{0, 99, 2}, std::vector<int>{2, 6, 4}}) {
        qv::Exact::Basis b;
        b.basic = basic;
        b.atUpper.assign(7, 1);  // nonsense upper flags on unbounded columns
        qv::Exact::Work work;
        const auto r = qv::Exact::Decide(p, Open(3), b, work);
        ExpectProvedOptimal(p, r);
        EXPECT_EQ(r.objective, Q(-12));  // X1 = 2, X2 = 2: 4 + 8
    }
}

// Start bases as the engine leaves them when an artificial stays basic at zero
// (the row's logical stands for it): a row with terms keeps the engine's price
// -1, as valid as any at a degenerate optimum and shown so before; a row
// without a term ("0 = 0", "0 X1 + 0 X2 > 0") shows 0, the price of its basic
// logical, which no column feels. Each answer proved optimal here.
TEST(ExactLP, ArtificialPricesAtZeroExceptOnRowsWithoutTerms) {
    const struct {
        const char* name;
        qv::Exact::Problem p;
        std::vector<int> basic;
        std::vector<signed char> artificial;  // 0..m
        std::vector<Q> y;                     // 1..m
    } cases[] = {
        // MAX 5X1 + 4X2: X1 + X2 = 5, X1 <= 3, and a row without terms: (3, 2), 23.
        {"zero row =", Make(0, {5, 4}, {{{1, 1}, 3, 5}, {{1, 0}, 2, 3}, {{0, 0}, 3, 0}}), {1, 2, 2 + 3}, {0, 0, 0, 1}, {4, 1, 0}},
        {"zero row >", Make(0, {5, 4}, {{{1, 1}, 3, 5}, {{1, 0}, 2, 3}, {{0, 0}, 4, 0}}), {1, 2, 2 + 3}, {0, 0, 0, 1}, {4, 1, 0}},
        // MIN 2X1 + 3X2: 0 = 0 first, X1 + X2 >= 4, X1 + 3X2 >= 6: (3, 1), 9.
        {"zero row first, MIN", Make(1, {2, 3}, {{{0, 0}, 3, 0}, {{1, 1}, 4, 4}, {{1, 3}, 4, 6}}), {2 + 1, 1, 2}, {0, 1, 0, 0},
         {0, Q(-3, 2), Q(-1, 2)}},
        // Row 3 twice row 1: its artificial stays basic in row 1's place, priced -1.
        {"twice a row", Make(0, {5, 4}, {{{1, 1}, 3, 5}, {{1, 0}, 2, 3}, {{2, 2}, 3, 10}}), {1, 2, 2 + 1}, {0, 1, 0, 0},
         {-1, 1, Q(5, 2)}},
        {"twice a row and a zero row", Make(0, {5, 4}, {{{1, 1}, 3, 5}, {{1, 0}, 2, 3}, {{2, 2}, 3, 10}, {{0, 0}, 3, 0}}),
         {1, 2, 2 + 1, 2 + 4}, {0, 1, 0, 0, 1}, {-1, 1, Q(5, 2), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qv::Exact::Basis b;
        b.basic = c.basic;
        b.atUpper.assign(static_cast<std::size_t>(c.p.n + c.p.m) + 1, 0);
        b.artificial = c.artificial;
        qv::Exact::Work work;
        const auto r = qv::Exact::Decide(c.p, Open(c.p.n), b, work);
        ExpectProvedOptimal(c.p, r);
        EXPECT_TRUE(r.startHeld);
        for (int i = 1; i <= c.p.m; ++i) EXPECT_EQ(r.y[static_cast<std::size_t>(i)], c.y[static_cast<std::size_t>(i - 1)]) << "row " << i;
    }
}

TEST(ExactLP, InfeasibleWithFarkasProof) {
    // X1 + X2 <= 1 and X1 + X2 >= 1.001.
    const auto p = Make(0, {1, 1}, {{{1, 1}, 2, 1}, {{1, 1}, 4, Dec("1.001")}});
    qv::Exact::Work work;
    const auto r = qv::Exact::Decide(p, Open(2), Slack(p), work);
    ASSERT_EQ(r.verdict, qv::Exact::Verdict::Infeasible);
    // lambda (A x + s) > lambda b over x >= 0 and the logicals' bounds.
    const auto& l = r.farkas;
    Q lb = l[1] * 1 + l[2] * Dec("1.001");
    for (int j = 1; j <= 2; ++j) EXPECT_GE(l[1] * p.A(1, j) + l[2] * p.A(2, j), 0);
    EXPECT_GE(l[1], 0);  // "<" logical s >= 0
    EXPECT_LE(l[2], 0);  // ">" logical s <= 0
    EXPECT_LT(lb, 0);
}

TEST(ExactLP, UnboundedWithRay) {
    // MAX X1 - X2: X1 - 2X2 <= 1, -X1 + X2 <= 5: the ray (2, 1) keeps both.
    const auto p = Make(0, {1, -1}, {{{1, -2}, 2, 1}, {{-1, 1}, 2, 5}});
    qv::Exact::Work work;
    const auto r = qv::Exact::Decide(p, Open(2), Slack(p), work);
    ASSERT_EQ(r.verdict, qv::Exact::Verdict::Unbounded);
    const auto& d = r.ray;
    EXPECT_GT(p.c[1] * d[1] + p.c[2] * d[2], 0);
    for (int j = 1; j <= 2; ++j) EXPECT_GE(d[static_cast<std::size_t>(j)], 0);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(p.A(i, 1) * d[1] + p.A(i, 2) * d[2] + d[static_cast<std::size_t>(2 + i)], 0);
        EXPECT_GE(d[static_cast<std::size_t>(2 + i)], 0);
    }
}

TEST(ExactLP, WorkLimitStops) {
    const auto p = Make(0, {3, 5}, {{{1, 0}, 2, 4}, {{0, 2}, 2, 12}, {{3, 2}, 2, 18}});
    qv::Exact::Work work(1);
    const auto r = qv::Exact::Decide(p, Open(2), Slack(p), work);
    EXPECT_EQ(r.verdict, qv::Exact::Verdict::WorkLimit);
}

}  // namespace
