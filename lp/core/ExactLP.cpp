#include "lp/core/ExactLP.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lp/core/ExactCheck.h"

namespace qv::Exact {

namespace {

// Powers of ten exact as doubles and as integers.
constexpr double kTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr std::int64_t kTenInt[] = {1LL,
                                    10LL,
                                    100LL,
                                    1000LL,
                                    10000LL,
                                    100000LL,
                                    1000000LL,
                                    10000000LL,
                                    100000000LL,
                                    1000000000LL,
                                    10000000000LL,
                                    100000000000LL,
                                    1000000000000LL,
                                    10000000000000LL,
                                    100000000000000LL,
                                    1000000000000000LL};

// The common case without text: v = r / 10^k with few digits. The fewest
// decimals k for which the decimal r / 10^k reads back as v (division of two
// exact doubles rounds as reading the decimal does) give the shortest text.
// v = digits / 10^decimals exactly, as integers; false beyond them.
bool ShortDecimalParts(double v, std::int64_t& digits, int& decimals) {
    const double a = std::fabs(v);
    for (int k = 0; k <= 15; ++k) {
        const double t = a * kTen[k];
        if (t >= 9007199254740992.0) return false;  // 2^53: beyond the exact integers
        const double r = std::nearbyint(t);
        if (r == 0 || r / kTen[k] != a) continue;
        digits = static_cast<std::int64_t>(v < 0 ? -r : r);
        decimals = k;
        return true;
    }
    return false;
}

// out = digits / 10^k, in lowest terms.
void SetDecimal(Q& out, std::int64_t digits, int k) {
    std::int64_t num = digits < 0 ? -digits : digits, den = kTenInt[k];
    while (den > 1 && num % 10 == 0) num /= 10, den /= 10;
    for (const std::int64_t f : {2, 5})
        while (den % f == 0 && num % f == 0) num /= f, den /= f;
    mpq_set_si(out.get_mpq_t(), digits < 0 ? -num : num, static_cast<unsigned long>(den));
}

bool ShortDecimal(double v, Q& out) {
    std::int64_t digits;
    int k;
    if (!ShortDecimalParts(v, digits, k)) return false;
    SetDecimal(out, digits, k);
    return true;
}

}  // namespace

Q FromStored(double v) {
    if (v == 0 || !std::isfinite(v)) return Q(0);
    if (Q q; ShortDecimal(v, q)) return q;
    // The shortest text that reads back as v: "d.ddde[+-]x".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string digits;
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else {
            digits.push_back(*p);
            if (afterPoint) ++fractionDigits;
        }
    }
    const int exponent = (p < res.ptr) ? std::atoi(std::string(p + 1, static_cast<const char*>(res.ptr)).c_str()) : 0;
    const int shift = exponent - fractionDigits;  // value = digits * 10^shift
    mpz_class num(digits, 10);
    Q q;
    if (shift >= 0) {
        mpz_class f;
        mpz_ui_pow_ui(f.get_mpz_t(), 10, static_cast<unsigned long>(shift));
        q = Q(num * f);
    } else {
        mpz_class f;
        mpz_ui_pow_ui(f.get_mpz_t(), 10, static_cast<unsigned long>(-shift));
        q = Q(num, f);
        q.canonicalize();
    }
    return negative ? Q(-q) : q;
}

Problem FromTyped(const TypedLP::TypedProblem& t) {
    Problem p;
    p.m = t.m;
    p.n = t.n;
    p.opt = t.opt;
    p.c.resize(static_cast<std::size_t>(t.n) + 1);
    for (int j = 1; j <= t.n; ++j) {
        Q& c = p.c[static_cast<std::size_t>(j)];
        c = FromStored(t.A(0, j));
        if (t.opt == 1) mpq_neg(c.get_mpq_t(), c.get_mpq_t());
    }
    p.a.resize(static_cast<std::size_t>(t.m) * t.n);
    p.b.resize(static_cast<std::size_t>(t.m) + 1);
    p.rel.assign(static_cast<std::size_t>(t.m) + 1, 2);
    // The rows as integers over powers of ten too, where every entry is a
    // short decimal (the common case): the check of a basis starts from these.
    p.rowDecimals.assign(static_cast<std::size_t>(t.m) + 1, -1);
    p.scaledRows.assign(static_cast<std::size_t>(t.m) * t.n, 0);
    std::vector<std::int64_t> digits(static_cast<std::size_t>(t.n) + 1);
    std::vector<int> decimals(static_cast<std::size_t>(t.n) + 1);
    for (int i = 1; i <= t.m; ++i) {
        p.b[static_cast<std::size_t>(i)] = FromStored(t.B(i));
        p.rel[static_cast<std::size_t>(i)] = t.rel[static_cast<std::size_t>(i)];
        int K = 0;
        bool ok = true;
        for (int j = 1; j <= t.n; ++j) {
            const auto u = static_cast<std::size_t>(j);
            digits[u] = 0;
            decimals[u] = 0;
            const double v = t.A(i, j);
            if (v == 0) continue;
            Q& a = p.a[static_cast<std::size_t>(i - 1) * t.n + (j - 1)];
            if (ShortDecimalParts(v, digits[u], decimals[u])) {
                SetDecimal(a, digits[u], decimals[u]);
                K = std::max(K, decimals[u]);
            } else {
                a = FromStored(v);
                ok = false;
            }
        }
        for (int j = 1; j <= t.n && ok; ++j) {
            const auto u = static_cast<std::size_t>(j);
            const __int128 v = static_cast<__int128>(digits[u]) * kTenInt[K - decimals[u]];
            if (v >= (static_cast<__int128>(1) << 61) || v <= -(static_cast<__int128>(1) << 61)) ok = false;
            else p.scaledRows[static_cast<std::size_t>(i - 1) * t.n + (j - 1)] = static_cast<std::int64_t>(v);
        }
        if (ok) p.rowDecimals[static_cast<std::size_t>(i)] = K;
    }
    p.integer.assign(static_cast<std::size_t>(t.n) + 1, 0);
    for (int j = 1; j <= t.n && static_cast<std::size_t>(j) < t.integer.size(); ++j)
        p.integer[static_cast<std::size_t>(j)] = t.integer[static_cast<std::size_t>(j)];
    return p;
}

Box TypedBox(const TypedLP::TypedProblem& t) {
    Box box;
    const auto size = static_cast<std::size_t>(t.n) + 1;
    box.lower.assign(size, Q(0));
    box.upper.assign(size, Q(0));
    box.upperFinite.assign(size, 0);
    for (int j = 1; j <= t.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (u < t.lower.size()) box.lower[u] = FromStored(t.lower[u]);
        // The engine's 1e15 stands for "no upper bound".
        if (u < t.upper.size() && std::isfinite(t.upper[u]) && t.upper[u] < kNoUpperBound) {
            box.upper[u] = FromStored(t.upper[u]);
            box.upperFinite[u] = 1;
        }
    }
    return box;
}

// ---------------------------------------------------------------------------
// The simplex in rational arithmetic

namespace {

// Degenerate steps before the rule that cannot cycle takes over.
constexpr int kDegenerateRun = 20;

class Simplex {
public:
    Simplex(const Problem& p, const Box& box, Work& work) : f_(p, box), p_(p), work_(work) {}

    // The exact answer, or WorkLimit once the budget is spent (even within a step).
    Result Run(const Basis& start);

private:
    Result Pivots(const Basis& start);
    // An operation costs by the size of the numbers it works on: those of the
    // basis inverse and the values, which the prices and columns are made of.
    // Charged a row of operations at a time (its nonzero entries), before the
    // row is done: a row on long fractions may take milliseconds, a whole step
    // seconds.
    void Spend(long long ops) const { Pay(work_, ops * opCost_); }
    long long Nonzeros(const Q* row) const {
        long long k = 0;
        for (int i = 0; i < m_; ++i) k += sgn(row[i]) != 0;
        return k;
    }
    // A product of a row (or the prices) with a column of the data or a cost:
    // each term by the size of the row's entry; such an operation costs about
    // a third of one on two numbers of that size (one gcd of them, not three).
    long long DotCost(const Q* row, int count) const {
        long long units = 0;
        for (int i = 0; i < count; ++i)
            if (sgn(row[i]) != 0) units += ExactCost(Limbs(row[i]));
        return units / 3;
    }
    const Q* InverseRow(int r) const { return &binv_[static_cast<std::size_t>(r) * m_]; }
    // What an operation on the inverse's entries and the values costs, on
    // average (by each one's size: the cost grows faster than the size),
    // looked at after each change.
    void Measure() {
        long long total = 0, count = 0;
        for (const Q& e : binv_)
            if (sgn(e) != 0) total += ExactCost(Limbs(e)), ++count;
        for (const Q& v : x_)
            if (sgn(v) != 0) total += ExactCost(Limbs(v)), ++count;
        opCost_ = count > 0 ? (total + count - 1) / count : ExactCost(1);
        work_.Charge(static_cast<long long>(binv_.size() + x_.size()));
    }
    void Refactor();
    void ComputeValues();
    bool Infeasible(int k) const { return f_.Below(k, x_[static_cast<std::size_t>(k)]) || f_.Above(k, x_[static_cast<std::size_t>(k)]); }
    std::vector<Q> Duals(const std::vector<Q>& costB) const;
    void Pivot(int r, const std::vector<Q>& alpha);
    Result Finish(Verdict v);

    Form f_;
    const Problem& p_;
    Work& work_;
    int m_ = 0, N_ = 0;
    std::vector<int> basic_;           // 0..m-1
    std::vector<signed char> atUpper_; // 1..N
    std::vector<Q> binv_;              // m x m, row-major
    std::vector<Q> x_;                 // 1..N
    long pivots_ = 0;
    long long opCost_ = ExactCost(1);
    Result res_;
};

void Simplex::Refactor() {
    // One elimination serves both, unless the basis needed repair.
    basic_ = f_.RepairedBasis(basic_, &work_, &binv_);
    if (binv_.empty()) binv_ = f_.Inverse(basic_, &work_);
    Measure();
}

void Simplex::ComputeValues() {
    x_.assign(static_cast<std::size_t>(N_) + 1, Q(0));
    std::vector<char> isBasic(static_cast<std::size_t>(N_) + 1, 0);
    for (int k : basic_) isBasic[static_cast<std::size_t>(k)] = 1;
    std::vector<Q> rhs(p_.b.begin() + 1, p_.b.end());
    for (int j = 1; j <= N_; ++j) {
        if (isBasic[static_cast<std::size_t>(j)]) continue;
        const Q v = f_.NonbasicValue(j, atUpper_[static_cast<std::size_t>(j)] != 0);
        x_[static_cast<std::size_t>(j)] = v;
        if (sgn(v) == 0) continue;
        Spend(m_);
        f_.SubtractColumn(rhs, j, v);
    }
    for (int r = 0; r < m_; ++r) {
        Pay(work_, DotCost(InverseRow(r), m_));
        Q s = 0;
        for (int i = 0; i < m_; ++i) {
            const Q& e = binv_[static_cast<std::size_t>(r) * m_ + i];
            if (sgn(e) != 0 && sgn(rhs[static_cast<std::size_t>(i)]) != 0) s += e * rhs[static_cast<std::size_t>(i)];
        }
        x_[static_cast<std::size_t>(basic_[static_cast<std::size_t>(r)])] = s;
    }
    Measure();
}

std::vector<Q> Simplex::Duals(const std::vector<Q>& costB) const {
    std::vector<Q> y(static_cast<std::size_t>(m_) + 1, Q(0));
    for (int r = 0; r < m_; ++r) {
        const Q& c = costB[static_cast<std::size_t>(r)];
        if (sgn(c) == 0) continue;
        Pay(work_, DotCost(InverseRow(r), m_));
        for (int i = 0; i < m_; ++i) {
            const Q& e = binv_[static_cast<std::size_t>(r) * m_ + i];
            if (sgn(e) != 0) y[static_cast<std::size_t>(i) + 1] += c * e;
        }
    }
    return y;
}

// Position r leaves; the column whose transformed column is alpha enters.
void Simplex::Pivot(int r, const std::vector<Q>& alpha) {
    const auto ur = static_cast<std::size_t>(r);
    const Q piv = alpha[ur];
    Q* row = &binv_[ur * m_];
    const long long rowOps = Nonzeros(row);
    Spend(rowOps);
    for (int k = 0; k < m_; ++k)
        if (sgn(row[k]) != 0) row[k] /= piv;
    for (int i = 0; i < m_; ++i) {
        if (i == r || sgn(alpha[static_cast<std::size_t>(i)]) == 0) continue;
        const Q& f = alpha[static_cast<std::size_t>(i)];
        Q* ri = &binv_[static_cast<std::size_t>(i) * m_];
        Spend(rowOps);
        for (int k = 0; k < m_; ++k)
            if (sgn(row[k]) != 0) ri[k] -= f * row[k];
    }
    Measure();
}

Result Simplex::Finish(Verdict v) {
    res_.verdict = v;
    res_.basis.basic = basic_;
    res_.basis.atUpper = atUpper_;
    res_.x = x_;
    res_.pivots = pivots_;
    res_.startHeld = pivots_ == 0;
    if (v == Verdict::Optimal) {
        std::vector<Q> cB(static_cast<std::size_t>(m_));
        for (int r = 0; r < m_; ++r) cB[static_cast<std::size_t>(r)] = f_.Cost(basic_[static_cast<std::size_t>(r)]);
        res_.y = Duals(cB);
        res_.d.assign(static_cast<std::size_t>(N_) + 1, Q(0));
        std::vector<char> isBasic(static_cast<std::size_t>(N_) + 1, 0);
        for (int k : basic_) isBasic[static_cast<std::size_t>(k)] = 1;
        const long long priced = DotCost(&res_.y[1], m_);
        for (int j = 1; j <= N_; ++j) {
            if (isBasic[static_cast<std::size_t>(j)]) continue;
            if (j <= p_.n) Pay(work_, priced);
            res_.d[static_cast<std::size_t>(j)] = f_.Cost(j) - f_.Dot(res_.y, j);
        }
        res_.objective = 0;
        for (int j = 1; j <= p_.n; ++j)
            if (sgn(x_[static_cast<std::size_t>(j)]) != 0) res_.objective += p_.c[static_cast<std::size_t>(j)] * x_[static_cast<std::size_t>(j)];
    }
    return res_;
}

Result Simplex::Run(const Basis& start) {
    try {
        return Pivots(start);
    } catch (const OutOfWork&) {
        return Finish(Verdict::WorkLimit);
    }
}

Result Simplex::Pivots(const Basis& start) {
    m_ = p_.m;
    N_ = p_.n + p_.m;
    basic_ = start.basic;
    atUpper_ = f_.FixedAtUpper(start.atUpper);
    if (work_.Exhausted()) return Finish(Verdict::WorkLimit);
    Refactor();
    ComputeValues();
    std::vector<Q> costB(static_cast<std::size_t>(m_)), alpha(static_cast<std::size_t>(m_));
    std::vector<char> isBasic(static_cast<std::size_t>(N_) + 1, 0);
    int degenerate = 0;
    while (true) {
        if (work_.Exhausted()) return Finish(Verdict::WorkLimit);
        std::fill(isBasic.begin(), isBasic.end(), 0);
        for (int k : basic_) isBasic[static_cast<std::size_t>(k)] = 1;
        // Phase 1 while some basic value lies outside its bounds: the costs
        // push each such value towards the bound it breaks.
        bool phase1 = false;
        for (int r = 0; r < m_; ++r) {
            const int k = basic_[static_cast<std::size_t>(r)];
            const Q& v = x_[static_cast<std::size_t>(k)];
            if (f_.Below(k, v)) {
                costB[static_cast<std::size_t>(r)] = 1;
                phase1 = true;
            } else if (f_.Above(k, v)) {
                costB[static_cast<std::size_t>(r)] = -1;
                phase1 = true;
            } else {
                costB[static_cast<std::size_t>(r)] = 0;
            }
        }
        if (!phase1)
            for (int r = 0; r < m_; ++r) costB[static_cast<std::size_t>(r)] = f_.Cost(basic_[static_cast<std::size_t>(r)]);
        const std::vector<Q> y = Duals(costB);
        const long long priced = DotCost(&y[1], m_);
        // The column that improves fastest enters; after a run of degenerate
        // steps, Bland's rule (the lowest column that improves), which cannot
        // cycle, until a step moves the values again.
        const bool bland = degenerate >= kDegenerateRun;
        int enter = 0, dir = 0;
        Q best;
        for (int j = 1; j <= N_; ++j) {
            if (isBasic[static_cast<std::size_t>(j)] || f_.Fixed(j)) continue;
            if (j <= p_.n) Pay(work_, priced);
            const Q d = (phase1 ? Q(0) : f_.Cost(j)) - f_.Dot(y, j);
            const int sd = sgn(d);
            const bool up = atUpper_[static_cast<std::size_t>(j)] != 0;
            if (!((up && sd < 0) || (!up && sd > 0))) continue;
            if (enter == 0 || (!bland && abs(d) > best)) {
                enter = j;
                dir = up ? -1 : 1;
                best = abs(d);
                if (bland) break;
            }
        }
        if (enter == 0) {
            if (phase1) {
                res_.farkas = y;
                return Finish(Verdict::Infeasible);
            }
            return Finish(Verdict::Optimal);
        }
        // alpha = B^-1 a_enter; basic value r changes by -dir * alpha_r per unit.
        for (int r = 0; r < m_; ++r) {
            if (enter <= p_.n) Pay(work_, DotCost(InverseRow(r), m_));
            alpha[static_cast<std::size_t>(r)] = f_.RowDot(InverseRow(r), enter);
        }
        Spend(2LL * m_);  // the ratio test and the values' update
        bool limited = false, flip = false;
        Q step;
        int leave = -1;
        bool leaveUpper = false;
        if (f_.HasLower(enter) && f_.HasUpper(enter)) {
            step = f_.Upper(enter) - f_.Lower(enter);
            limited = flip = true;
        }
        for (int r = 0; r < m_; ++r) {
            const Q& a = alpha[static_cast<std::size_t>(r)];
            if (sgn(a) == 0) continue;
            const int k = basic_[static_cast<std::size_t>(r)];
            const Q& v = x_[static_cast<std::size_t>(k)];
            const bool rises = (dir > 0) == (sgn(a) < 0);
            Q t;
            bool toUpper;
            if (phase1 && f_.Below(k, v)) {
                if (!rises) continue;
                t = (f_.Lower(k) - v) / abs(a);
                toUpper = false;
            } else if (phase1 && f_.Above(k, v)) {
                if (rises) continue;
                t = (v - f_.Upper(k)) / abs(a);
                toUpper = true;
            } else if (rises) {
                if (!f_.HasUpper(k)) continue;
                t = (f_.Upper(k) - v) / abs(a);
                toUpper = true;
            } else {
                if (!f_.HasLower(k)) continue;
                t = (v - f_.Lower(k)) / abs(a);
                toUpper = false;
            }
            const int c = limited ? cmp(t, step) : -1;
            if (c < 0 || (c == 0 && !flip && k < basic_[static_cast<std::size_t>(leave)])) {
                step = t;
                leave = r;
                leaveUpper = toUpper;
                limited = true;
                flip = false;
            }
        }
        if (!limited) {
            // Phase 1 cannot get here: every value it pushes stops at its bound.
            res_.ray.assign(static_cast<std::size_t>(N_) + 1, Q(0));
            res_.ray[static_cast<std::size_t>(enter)] = dir;
            for (int r = 0; r < m_; ++r)
                res_.ray[static_cast<std::size_t>(basic_[static_cast<std::size_t>(r)])] = dir > 0 ? Q(-alpha[static_cast<std::size_t>(r)]) : alpha[static_cast<std::size_t>(r)];
            return Finish(Verdict::Unbounded);
        }
        ++pivots_;
        degenerate = sgn(step) == 0 ? degenerate + 1 : 0;
        if (sgn(step) != 0) {
            x_[static_cast<std::size_t>(enter)] += dir > 0 ? step : Q(-step);
            for (int r = 0; r < m_; ++r) {
                const Q& a = alpha[static_cast<std::size_t>(r)];
                if (sgn(a) == 0) continue;
                Q& v = x_[static_cast<std::size_t>(basic_[static_cast<std::size_t>(r)])];
                if (dir > 0) v -= step * a;
                else v += step * a;
            }
        }
        if (flip) {
            atUpper_[static_cast<std::size_t>(enter)] = atUpper_[static_cast<std::size_t>(enter)] ? 0 : 1;
            x_[static_cast<std::size_t>(enter)] = f_.NonbasicValue(enter, atUpper_[static_cast<std::size_t>(enter)] != 0);
            continue;
        }
        const int out = basic_[static_cast<std::size_t>(leave)];
        x_[static_cast<std::size_t>(out)] = leaveUpper ? f_.Upper(out) : f_.Lower(out);
        atUpper_[static_cast<std::size_t>(out)] = leaveUpper ? 1 : 0;
        atUpper_[static_cast<std::size_t>(enter)] = 0;
        basic_[static_cast<std::size_t>(leave)] = enter;
        Pivot(leave, alpha);
    }
}

}  // namespace

Result Decide(const Problem& p, const Box& box, const Basis& start, Work& work) {
    // The common case first: the start basis is right, which integer
    // arithmetic shows without pivoting.
    if (std::optional<Result> held = CheckBasis(p, box, start, work)) return std::move(*held);
    return RationalSimplex(p, box, start, work);
}

Result RationalSimplex(const Problem& p, const Box& box, const Basis& start, Work& work) {
    Simplex s(p, box, work);
    return s.Run(start);
}

// ---------------------------------------------------------------------------
// Ranges

namespace {

// The columns ranges read, taken from columns solved before at the same basis
// and moved to this basis's positions; nothing unless every one is there.
std::optional<Tableau> Reuse(const SolvedColumns& s, const std::vector<int>& basic, const std::vector<int>& position,
                             const Form& f, int n, int m, const OneRange* only) {
    const int N = n + m;
    if (!s.tab || s.basic.size() != basic.size()) return std::nullopt;
    std::vector<int> before(static_cast<std::size_t>(N) + 1, -1);
    for (std::size_t k = 0; k < s.basic.size(); ++k) before[static_cast<std::size_t>(s.basic[k])] = static_cast<int>(k);
    for (const int b : basic)
        if (before[static_cast<std::size_t>(b)] < 0) return std::nullopt;  // another basis
    auto has = [&](int j) { return static_cast<std::size_t>(j) < s.tab->column.size() && !s.tab->column[static_cast<std::size_t>(j)].empty(); };
    // Column j at this basis's positions; a single cost range reads one of them.
    const int onlyRow = only && only->objective ? only->index : 0;
    auto moved = [&](int j) {
        std::vector<Fraction> c(static_cast<std::size_t>(m));
        for (const int b : basic)
            if (onlyRow == 0 || b == onlyRow)
                c[static_cast<std::size_t>(position[static_cast<std::size_t>(b)])] =
                    s.tab->column[static_cast<std::size_t>(j)][static_cast<std::size_t>(before[static_cast<std::size_t>(b)])];
        return c;
    };
    Tableau t;
    t.column.assign(static_cast<std::size_t>(N) + 1, {});
    const bool costRow = !only || (only->objective && position[static_cast<std::size_t>(only->index)] >= 0);
    if (costRow)
        for (int q = 1; q <= N; ++q) {
            if (position[static_cast<std::size_t>(q)] >= 0 || f.Fixed(q)) continue;
            if (!has(q)) return std::nullopt;
            t.column[static_cast<std::size_t>(q)] = moved(q);
        }
    if (!only || !only->objective) {
        for (int i = 1; i <= m; ++i) {
            const int l = n + i;
            if ((only && only->index != i) || position[static_cast<std::size_t>(l)] >= 0 || !t.column[static_cast<std::size_t>(l)].empty()) continue;
            if (!has(l)) return std::nullopt;
            t.column[static_cast<std::size_t>(l)] = moved(l);
        }
        SetUnitColumns(t, position, n, m);
    }
    return t;
}

}  // namespace

AllRanges Ranges(const Problem& p, const Box& box, const Result& r, Work* work, const OneRange* only,
                 const SolvedColumns* solved) {
    AllRanges out;
    const Form f(p, box);
    const int m = p.m, n = p.n, N = n + m;
    out.objective.assign(static_cast<std::size_t>(n) + 1, Range{});
    out.rhs.assign(static_cast<std::size_t>(m) + 1, Range{});
    std::vector<int> position(static_cast<std::size_t>(N) + 1, -1);
    for (int k = 0; k < m; ++k) position[static_cast<std::size_t>(r.basis.basic[static_cast<std::size_t>(k)])] = k;
    const bool oneCost = only && only->objective, oneRhs = only && !only->objective;
    auto wantedHere = [only](bool objective, int k) { return !only || (only->objective == objective && only->index == k); };
    // B^-1 of every nonbasic column and of every unit vector (for one range,
    // only what it reads: a basic variable's row, or one row's unit column; a
    // nonbasic variable's cost range reads none): in integer arithmetic where
    // it can, else from the rational inverse.
    const int onePos = oneCost ? position[static_cast<std::size_t>(only->index)] : -1;
    std::optional<Tableau> lifted;
    if (solved) lifted = Reuse(*solved, r.basis.basic, position, f, n, m, only);
    if (lifted) {
        // Read from the columns solved before.
    } else if (oneCost && onePos < 0) {
        lifted.emplace();
    } else if (oneCost) {
        lifted = LiftedTableauRow(p, box, r.basis.basic, onePos, work);
    } else if (oneRhs) {
        std::vector<char> wanted(static_cast<std::size_t>(N) + 1, 0);
        wanted[static_cast<std::size_t>(n + only->index)] = 1;
        lifted = LiftedTableau(p, box, r.basis.basic, &wanted, work);
    } else {
        lifted = LiftedTableau(p, box, r.basis.basic, nullptr, work);
    }
    Tableau tab;
    if (lifted) {
        tab = std::move(*lifted);
    } else {
        const std::vector<Q> binv = f.Inverse(r.basis.basic, work);
        // A column's transform multiplies each entry of the inverse by one of
        // the data (a third of an operation on two such numbers, as in the
        // rational simplex).
        long long perColumn = 0;
        for (const Q& e : binv)
            if (sgn(e) != 0) perColumn += ExactCost(Limbs(e));
        perColumn /= 3;
        auto fractions = [&](int j) {
            if (work) Pay(*work, perColumn);
            std::vector<Q> alpha;
            f.Transform(binv, j, alpha);
            std::vector<Fraction> out;
            for (const Q& a : alpha) out.push_back(Fraction{a.get_num(), a.get_den()});
            return out;
        };
        tab.column.assign(static_cast<std::size_t>(N) + 1, {});
        if (!oneRhs)
            for (int j = 1; j <= N; ++j)
                if (position[static_cast<std::size_t>(j)] < 0) tab.column[static_cast<std::size_t>(j)] = fractions(j);
        tab.unit.assign(static_cast<std::size_t>(m) + 1, {});
        if (!oneCost)
            for (int i = 1; i <= m; ++i)
                if (wantedHere(false, i)) tab.unit[static_cast<std::size_t>(i)] = fractions(n + i);
    }
    // q / a as a fraction with a positive denominator; x < y between two such.
    auto over = [](const Q& q, const Fraction& a) {
        Fraction t{q.get_num() * a.den, q.get_den() * a.num};
        if (sgn(t.den) < 0) {
            t.num = -t.num;
            t.den = -t.den;
        }
        return t;
    };
    auto less = [](const Fraction& x, const Fraction& y) { return x.num * y.den < y.num * x.den; };
    auto reduced = [work](const Fraction& x) {
        Q q(x.num, x.den);
        if (work) Pay(*work, ExactCost(Limbs(q)) / 4);  // a gcd
        q.canonicalize();
        return q;
    };
    // A ratio test's products (two for the ratio, two of such ratios for the
    // comparison), charged by the fractions' sizes before the test is done.
    auto payRatios = [&](const std::vector<Fraction>& entries, const std::vector<Q>& numerators) {
        if (!work) return;
        long long units = 0, most = 0;
        for (const Q& v : numerators) most = std::max(most, Limbs(v));
        for (const Fraction& a : entries)
            if (sgn(a.num) != 0) {
                const auto limbs = static_cast<long long>(mpz_size(a.num.get_mpz_t()) + mpz_size(a.den.get_mpz_t()));
                const long long half = (limbs + most + 1) / 2;
                units += 2 * ProductCost((limbs + 1) / 2, (most + 1) / 2) + 2 * ProductCost(half, half);
            }
        Pay(*work, units);
    };
    const bool minimize = p.opt == 1;

    for (int j = 1; j <= n; ++j) {
        if (!wantedHere(true, j)) continue;
        Range& g = out.objective[static_cast<std::size_t>(j)];
        const Q& c = p.c[static_cast<std::size_t>(j)];
        g.current = minimize ? Q(-c) : c;
        // The limits of c_j (maximization form) as offsets from it.
        bool hasLow = false, hasUp = false;
        Q low, up;
        const int pos = position[static_cast<std::size_t>(j)];
        if (pos < 0) {
            const Q& d = r.d[static_cast<std::size_t>(j)];
            if (f.Fixed(j)) {
                // A column fixed by its box stays where it is at any cost.
            } else if (r.basis.atUpper[static_cast<std::size_t>(j)]) {
                hasLow = true;
                low = -d;
            } else {
                hasUp = true;
                up = -d;
            }
        } else {
            Fraction lowT, upT;
            if (work) {
                std::vector<Fraction> row;
                for (int k = 1; k <= N; ++k)
                    if (position[static_cast<std::size_t>(k)] < 0 && !f.Fixed(k))
                        row.push_back(tab.column[static_cast<std::size_t>(k)][static_cast<std::size_t>(pos)]);
                payRatios(row, r.d);
            }
            for (int k = 1; k <= N; ++k) {
                if (position[static_cast<std::size_t>(k)] >= 0 || f.Fixed(k)) continue;
                const Fraction& a = tab.column[static_cast<std::size_t>(k)][static_cast<std::size_t>(pos)];
                if (sgn(a.num) == 0) continue;
                // c_j + delta keeps d_k - delta a of its sign.
                const Fraction t = over(r.d[static_cast<std::size_t>(k)], a);
                const bool atUpper = r.basis.atUpper[static_cast<std::size_t>(k)] != 0;
                if ((sgn(a.num) < 0) != atUpper) {
                    if (!hasUp || less(t, upT)) upT = t, hasUp = true;
                } else {
                    if (!hasLow || less(lowT, t)) lowT = t, hasLow = true;
                }
            }
            if (hasUp) up = reduced(upT);
            if (hasLow) low = reduced(lowT);
        }
        if (minimize) {
            g.noLower = !hasUp;
            if (hasUp) g.lower = -(c + up);
            g.noUpper = !hasLow;
            if (hasLow) g.upper = -(c + low);
        } else {
            g.noLower = !hasLow;
            if (hasLow) g.lower = c + low;
            g.noUpper = !hasUp;
            if (hasUp) g.upper = c + up;
        }
    }

    for (int i = 1; i <= m; ++i) {
        if (!wantedHere(false, i)) continue;
        Range& g = out.rhs[static_cast<std::size_t>(i)];
        const Q& b = p.b[static_cast<std::size_t>(i)];
        g.current = b;
        // b_i + delta moves basic value k by delta times (B^-1 e_i)_k.
        bool hasLow = false, hasUp = false;
        Fraction lowT, upT;
        auto lower = [&](const Fraction& t) {
            if (!hasLow || less(lowT, t)) lowT = t, hasLow = true;
        };
        auto upper = [&](const Fraction& t) {
            if (!hasUp || less(t, upT)) upT = t, hasUp = true;
        };
        payRatios(tab.unit[static_cast<std::size_t>(i)], r.x);
        for (int k = 0; k < m; ++k) {
            const Fraction& a = tab.unit[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            if (sgn(a.num) == 0) continue;
            const int col = r.basis.basic[static_cast<std::size_t>(k)];
            const Q& v = r.x[static_cast<std::size_t>(col)];
            const bool positive = sgn(a.num) > 0;
            if (f.HasUpper(col)) {
                const Fraction t = over(Q(f.Upper(col) - v), a);
                if (positive) upper(t);
                else lower(t);
            }
            if (f.HasLower(col)) {
                const Fraction t = over(Q(f.Lower(col) - v), a);
                if (positive) lower(t);
                else upper(t);
            }
        }
        Q low, up;
        if (hasLow) low = reduced(lowT);
        if (hasUp) up = reduced(upT);
        g.noLower = !hasLow;
        if (hasLow) g.lower = b + low;
        g.noUpper = !hasUp;
        if (hasUp) g.upper = b + up;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Outcome

Outcome::Outcome(Problem problem, Box box, Result result)
    : problem_(std::move(problem)), box_(std::move(box)), result_(std::move(result)) {}

Outcome::Outcome(const TypedLP::TypedProblem& typed, Basis optimal, std::shared_ptr<const ProvedBasis> proved)
    : settled_(false), typed_(typed), optimal_(std::move(optimal)), proved_(std::move(proved)) {}

const Problem& Outcome::problem() const {
    Settle();
    return problem_;
}

const Box& Outcome::box() const {
    Settle();
    return box_;
}

const Result& Outcome::result() const {
    Settle();
    return result_;
}

Work& Outcome::Meter() const {
    if (!budget_) return unlimited_;
    if (budget_->Exhausted()) budget_->Overtime();
    return *budget_;
}

void Outcome::Settle() const {
    if (settled_) return;
    problem_ = FromTyped(typed_);
    box_ = TypedBox(typed_);
    // The basis is proved optimal: its check in integer arithmetic (or the
    // rational simplex, which finds nothing to pivot) only reads its numbers.
    Result r = Decide(problem_, box_, optimal_, Meter());
    if (r.verdict == Verdict::WorkLimit) throw OutOfWork();
    result_ = std::move(r);
    settled_ = true;
}

}  // namespace qv::Exact
