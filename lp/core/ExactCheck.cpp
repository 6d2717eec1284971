#include "lp/core/ExactCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace qv::Exact {

Form::Form(const Problem& p, const Box& box) : p_(p) {
    const auto size = static_cast<std::size_t>(p.n + p.m) + 1;
    lo_.assign(size, &zero_);
    up_.assign(size, &zero_);
    hasLo_.assign(size, 1);
    hasUp_.assign(size, 1);
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (u < box.lower.size()) lo_[u] = &box.lower[u];
        hasUp_[u] = u < box.upperFinite.size() && box.upperFinite[u] != 0;
        if (hasUp_[u]) up_[u] = &box.upper[u];
    }
    // s_i = b_i - a_i x: "<" s >= 0, ">" s <= 0, "=" s = 0.
    for (int i = 1; i <= p.m; ++i) {
        const auto u = static_cast<std::size_t>(p.n + i);
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 2) hasUp_[u] = 0;
        else if (rel == 4) hasLo_[u] = 0;
    }
}

Q Form::NonbasicValue(int j, bool atUpper) const {
    if (atUpper && HasUpper(j)) return Upper(j);
    if (HasLower(j)) return Lower(j);
    return HasUpper(j) ? Upper(j) : Q(0);
}

std::vector<signed char> Form::FixedAtUpper(const std::vector<signed char>& atUpper) const {
    std::vector<signed char> out(static_cast<std::size_t>(N()) + 1, 0);
    for (int j = 1; j <= N(); ++j) {
        const bool want = static_cast<std::size_t>(j) < atUpper.size() && atUpper[static_cast<std::size_t>(j)] != 0;
        out[static_cast<std::size_t>(j)] = (want && HasUpper(j)) || !HasLower(j) ? 1 : 0;
    }
    return out;
}

void Form::SubtractColumn(std::vector<Q>& rhs, int j, const Q& v) const {
    if (j > p_.n) {
        rhs[static_cast<std::size_t>(j - p_.n - 1)] -= v;
        return;
    }
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, j); sgn(a) != 0) rhs[static_cast<std::size_t>(i - 1)] -= a * v;
}

Q Form::Dot(const std::vector<Q>& y, int j) const {
    if (j > p_.n) return y[static_cast<std::size_t>(j - p_.n)];
    Q s = 0;
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, j); sgn(a) != 0 && sgn(y[static_cast<std::size_t>(i)]) != 0) s += y[static_cast<std::size_t>(i)] * a;
    return s;
}

Q Form::RowDot(const Q* row, int k) const {
    if (k > p_.n) return row[k - p_.n - 1];
    Q s = 0;
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, k); sgn(a) != 0 && sgn(row[i - 1]) != 0) s += row[i - 1] * a;
    return s;
}

void Form::Transform(const std::vector<Q>& binv, int j, std::vector<Q>& alpha) const {
    const int m = p_.m;
    alpha.assign(static_cast<std::size_t>(m), Q(0));
    if (j > p_.n) {
        const int i = j - p_.n - 1;
        for (int r = 0; r < m; ++r) alpha[static_cast<std::size_t>(r)] = binv[static_cast<std::size_t>(r) * m + i];
        return;
    }
    for (int r = 0; r < m; ++r) {
        Q s = 0;
        for (int i = 1; i <= m; ++i) {
            const Q& a = p_.A(i, j);
            const Q& e = binv[static_cast<std::size_t>(r) * m + (i - 1)];
            if (sgn(a) != 0 && sgn(e) != 0) s += e * a;
        }
        alpha[static_cast<std::size_t>(r)] = s;
    }
}

std::vector<Q> Form::Eliminate(const std::vector<int>& basic, std::vector<char>& dependent,
                               std::vector<char>* rowFree, Work* work) const {
    const int m = p_.m, n = p_.n;
    const auto um = static_cast<std::size_t>(m);
    // M = B (column k for position k), E = I; row operations on both.
    std::vector<Q> M(um * um, Q(0)), E(um * um, Q(0));
    for (int k = 0; k < m; ++k) {
        const int j = basic[static_cast<std::size_t>(k)];
        if (j > n)
            M[static_cast<std::size_t>(j - n - 1) * um + k] = 1;
        else
            for (int i = 1; i <= m; ++i) M[static_cast<std::size_t>(i - 1) * um + k] = p_.A(i, j);
        E[static_cast<std::size_t>(k) * um + k] = 1;
    }
    dependent.assign(um, 0);
    std::vector<int> rowOf(um, -1);
    std::vector<char> used(um, 0);
    // Logicals first, each on its own row: they cost nothing and leave the
    // rows no structural column takes to the logicals of the repair.
    std::vector<int> order;
    for (int k = 0; k < m; ++k)
        if (basic[static_cast<std::size_t>(k)] > n) order.push_back(k);
    for (int k = 0; k < m; ++k)
        if (basic[static_cast<std::size_t>(k)] <= n) order.push_back(k);
    // A row operation costs by the longest of its numbers; charged before
    // the row is done, so that the meter never lags a row behind.
    auto pay = [&](const Q& f, const Q* mr, const Q* er) {
        if (!work) return;
        const long long lf = Limbs(f);
        long long units = 0;
        for (int c = 0; c < m; ++c) {
            if (sgn(mr[c]) != 0) units += ExactCost(std::max(lf, Limbs(mr[c])));
            if (sgn(er[c]) != 0) units += ExactCost(std::max(lf, Limbs(er[c])));
        }
        Pay(*work, units);
    };
    for (int k : order) {
        int r = -1;
        for (int i = 0; i < m && r < 0; ++i)
            if (!used[static_cast<std::size_t>(i)] && sgn(M[static_cast<std::size_t>(i) * um + k]) != 0) r = i;
        if (r < 0) {
            dependent[static_cast<std::size_t>(k)] = 1;
            continue;
        }
        used[static_cast<std::size_t>(r)] = 1;
        rowOf[static_cast<std::size_t>(k)] = r;
        Q* mr = &M[static_cast<std::size_t>(r) * um];
        Q* er = &E[static_cast<std::size_t>(r) * um];
        if (mr[k] != 1) {
            const Q inv = 1 / mr[k];
            pay(inv, mr, er);
            for (int c = 0; c < m; ++c) {
                if (sgn(mr[c]) != 0) mr[c] *= inv;
                if (sgn(er[c]) != 0) er[c] *= inv;
            }
        }
        for (int i = 0; i < m; ++i) {
            if (i == r) continue;
            Q* mi = &M[static_cast<std::size_t>(i) * um];
            if (sgn(mi[k]) == 0) continue;
            const Q f = mi[k];
            Q* ei = &E[static_cast<std::size_t>(i) * um];
            pay(f, mr, er);
            for (int c = 0; c < m; ++c) {
                if (sgn(mr[c]) != 0) mi[c] -= f * mr[c];
                if (sgn(er[c]) != 0) ei[c] -= f * er[c];
            }
        }
    }
    std::vector<Q> binv(um * um, Q(0));
    for (int k = 0; k < m; ++k) {
        const int r = rowOf[static_cast<std::size_t>(k)];
        if (r < 0) continue;
        std::copy_n(&E[static_cast<std::size_t>(r) * um], um, &binv[static_cast<std::size_t>(k) * um]);
    }
    if (rowFree) {
        rowFree->assign(um, 0);
        for (int i = 0; i < m; ++i) (*rowFree)[static_cast<std::size_t>(i)] = !used[static_cast<std::size_t>(i)];
    }
    return binv;
}

std::vector<int> Form::RepairedBasis(const std::vector<int>& in, Work* work, std::vector<Q>* inverse) const {
    const int m = p_.m, N = this->N();
    std::vector<int> basic(static_cast<std::size_t>(m), 0);
    std::vector<char> seen(static_cast<std::size_t>(N) + 1, 0);
    for (int k = 0; k < m; ++k) {
        const int j = static_cast<std::size_t>(k) < in.size() ? in[static_cast<std::size_t>(k)] : 0;
        if (j >= 1 && j <= N && !seen[static_cast<std::size_t>(j)]) {
            seen[static_cast<std::size_t>(j)] = 1;
            basic[static_cast<std::size_t>(k)] = j;
        }
    }
    // Empty positions hold a logical for now (any one not yet basic); the
    // elimination below replaces it if it depends on the others.
    for (int k = 0; k < m; ++k) {
        if (basic[static_cast<std::size_t>(k)] != 0) continue;
        for (int i = 1; i <= m; ++i)
            if (!seen[static_cast<std::size_t>(p_.n + i)]) {
                seen[static_cast<std::size_t>(p_.n + i)] = 1;
                basic[static_cast<std::size_t>(k)] = p_.n + i;
                break;
            }
    }
    std::vector<char> dependent, rowFree;
    std::vector<Q> binv = Eliminate(basic, dependent, &rowFree, work);
    if (std::find(dependent.begin(), dependent.end(), 1) == dependent.end()) {
        if (inverse) *inverse = std::move(binv);
        return basic;
    }
    if (inverse) inverse->clear();
    // The independent columns, and the logicals of the rows they leave: the
    // elimination took logicals first, each on its own row, and a structural
    // column only a row no logical had, so the logicals of the rows no column
    // took are not basic and complete the set.
    std::size_t next = 0;
    for (int k = 0; k < m; ++k) {
        if (!dependent[static_cast<std::size_t>(k)]) continue;
        while (next < rowFree.size() && !rowFree[next]) ++next;
        basic[static_cast<std::size_t>(k)] = p_.n + static_cast<int>(next) + 1;
        ++next;
    }
    return basic;
}

std::vector<Q> Form::Inverse(const std::vector<int>& basic, Work* work) const {
    std::vector<char> dependent;
    return Eliminate(basic, dependent, nullptr, work);
}

// ---------------------------------------------------------------------------
// The check of a basis in integer arithmetic
//
// The rows are scaled to integers (decimal data: by powers of ten), the basis
// is factored modulo a prime, and the two systems B x = r and y B = c_B are
// solved by p-adic lifting (Dixon): each step solves modulo p and divides the
// exact residual by p, so numbers stay small until the end, where the
// solution is read back as fractions and checked exactly against the rows.
// Nothing is taken on trust: a basis the check cannot finish goes to the
// rational simplex.

namespace {

constexpr std::uint64_t kPrime = 2147483647;  // 2^31 - 1
// Units of work per counted operation of the lifting (a multiply-add of a
// machine word, with its share of the loop).
constexpr long long kUnitsPerOp = 4;
constexpr double kLog2Prime = 30.999999999;

std::uint64_t ModP(std::int64_t v) {
    const std::int64_t r = v % static_cast<std::int64_t>(kPrime);
    return static_cast<std::uint64_t>(r < 0 ? r + static_cast<std::int64_t>(kPrime) : r);
}
// Modulo 2^31 - 1 by folding 31-bit pieces.
std::uint64_t FoldP(unsigned __int128 u) {
    while (u >> 62) u = (u & kPrime) + (u >> 31);
    std::uint64_t x = static_cast<std::uint64_t>(u);
    x = (x & kPrime) + (x >> 31);
    x = (x & kPrime) + (x >> 31);
    return x >= kPrime ? x - kPrime : x;
}
std::uint64_t ModP(__int128 v) {
    if (v >= 0) return FoldP(static_cast<unsigned __int128>(v));
    const std::uint64_t r = FoldP(static_cast<unsigned __int128>(-v));
    return r == 0 ? 0 : kPrime - r;
}
// v / p for a v that p divides: times the inverse of p modulo 2^128.
__int128 DivExactP(__int128 v) {
    static const unsigned __int128 inverse = [] {
        unsigned __int128 x = kPrime;  // Newton: each step doubles the bits right
        for (int i = 0; i < 7; ++i) x *= 2 - static_cast<unsigned __int128>(kPrime) * x;
        return x;
    }();
    return static_cast<__int128>(static_cast<unsigned __int128>(v) * inverse);
}
// The same for a v within 64 bits.
std::int64_t DivExactP64(std::int64_t v) {
    static const std::uint64_t inverse = [] {
        std::uint64_t x = kPrime;
        for (int i = 0; i < 6; ++i) x *= 2 - kPrime * x;
        return x;
    }();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) * inverse);
}
std::uint64_t MulP(std::uint64_t a, std::uint64_t b) { return a * b % kPrime; }
std::uint64_t InvP(std::uint64_t a) {
    std::uint64_t r = 1, e = kPrime - 2;
    while (e) {
        if (e & 1) r = MulP(r, a);
        a = MulP(a, a);
        e >>= 1;
    }
    return r;
}

// acc += x e (e may be negative).
void AddMul(mpz_class& acc, const mpz_class& x, std::int64_t e) {
    if (e >= 0)
        mpz_addmul_ui(acc.get_mpz_t(), x.get_mpz_t(), static_cast<unsigned long>(e));
    else
        mpz_submul_ui(acc.get_mpz_t(), x.get_mpz_t(), static_cast<unsigned long>(-e));
}

// The same for an entry beyond 64 bits.
void AddMul(mpz_class& acc, const mpz_class& x, const mpz_class& e) { mpz_addmul(acc.get_mpz_t(), x.get_mpz_t(), e.get_mpz_t()); }
std::uint64_t ModP(const mpz_class& v) { return mpz_fdiv_ui(v.get_mpz_t(), kPrime); }
// log2 |v| (0 for 0).
double Log2Abs(std::int64_t v) { return v == 0 ? 0 : std::log2(std::fabs(static_cast<double>(v))); }
double Log2Abs(const mpz_class& v) {
    if (sgn(v) == 0) return 0;
    long e = 0;
    const double d = mpz_get_d_2exp(&e, v.get_mpz_t());
    return std::log2(std::fabs(d)) + static_cast<double>(e);
}

bool FitsInt64(const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 2) <= 61; }
bool FitsInt128(const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 2) <= 118; }

__int128 ToInt128(const mpz_class& v) {
    mpz_class a = abs(v);
    mpz_class lo = a & mpz_class("18446744073709551615");
    mpz_class hi = a >> 64;
    const __int128 r = (static_cast<__int128>(hi.get_ui()) << 64) | static_cast<__int128>(lo.get_ui());
    return sgn(v) < 0 ? -r : r;
}

// A k x k integer matrix, its LU factors modulo the prime, and solves by
// lifting. Int is std::int64_t for the usual entries, mpz_class for rows
// whose entries span more than 64 bits (fifteen-digit decimals of many
// magnitudes side by side).
template <class Int>
class Lifted {
public:
    static constexpr bool kWide = std::is_same_v<Int, mpz_class>;

    Lifted(int k, std::vector<Int> a) : k_(k), a_(std::move(a)) {
        for (const Int& v : a_) log2Max_ = std::max(log2Max_, Log2Abs(v));
        if constexpr (!kWide)
            for (const std::int64_t v : a_) maxAbs_ = std::max(maxAbs_, std::fabs(static_cast<double>(v)));
        else
            for (const mpz_class& v : a_) limbs_ += static_cast<long long>(mpz_size(v.get_mpz_t()));
    }

    // False when the matrix is singular modulo the prime.
    bool Factor() {
        const auto uk = static_cast<std::size_t>(k_);
        lu_.resize(uk * uk);
        for (std::size_t t = 0; t < uk * uk; ++t) lu_[t] = ModP(a_[t]);
        perm_.resize(uk);
        for (std::size_t i = 0; i < uk; ++i) perm_[i] = static_cast<int>(i);
        for (int c = 0; c < k_; ++c) {
            int r = -1;
            for (int i = c; i < k_ && r < 0; ++i)
                if (lu_[static_cast<std::size_t>(i) * uk + c] != 0) r = i;
            if (r < 0) return false;
            if (r != c) {
                for (int t = 0; t < k_; ++t) std::swap(lu_[static_cast<std::size_t>(r) * uk + t], lu_[static_cast<std::size_t>(c) * uk + t]);
                std::swap(perm_[static_cast<std::size_t>(r)], perm_[static_cast<std::size_t>(c)]);
            }
            const std::uint64_t inv = InvP(lu_[static_cast<std::size_t>(c) * uk + c]);
            const std::uint64_t* rc = &lu_[static_cast<std::size_t>(c) * uk];
            for (int i = c + 1; i < k_; ++i) {
                std::uint64_t* ri = &lu_[static_cast<std::size_t>(i) * uk];
                if (ri[c] == 0) continue;
                const std::uint64_t f = MulP(ri[c], inv);
                ri[c] = f;
                const std::uint64_t nf = kPrime - f;
                for (int t = c + 1; t < k_; ++t) ri[t] = (ri[t] + nf * rc[t]) % kPrime;
            }
        }
        invDiag_.resize(uk);
        ut_.resize(uk * uk);
        at_.resize(uk * uk);
        for (std::size_t i = 0; i < uk; ++i) {
            invDiag_[i] = InvP(lu_[i * uk + i]);
            for (std::size_t t = 0; t < uk; ++t) {
                ut_[t * uk + i] = lu_[i * uk + t];
                at_[t * uk + i] = a_[i * uk + t];
            }
        }
        return true;
    }

    // x = A^-1 v (or A^-T v) modulo the prime. Sums of products are reduced
    // once per entry (each product is below 2^62).
    void SolveModP(const std::vector<std::uint64_t>& v, std::vector<std::uint64_t>& x, bool transposed) const {
        const auto uk = static_cast<std::size_t>(k_);
        x.assign(uk, 0);
        std::vector<std::uint64_t>& w = work_;
        w.resize(uk);
        auto minus = [](std::uint64_t a, unsigned __int128 sum) {
            const std::uint64_t r = FoldP(sum);
            return a >= r ? a - r : a + kPrime - r;
        };
        if (!transposed) {
            // P A = L U: L w = P v, U x = w.
            for (std::size_t i = 0; i < uk; ++i) {
                const std::uint64_t* ri = &lu_[i * uk];
                unsigned __int128 sum = 0;
                for (std::size_t t = 0; t < i; ++t) sum += static_cast<unsigned __int128>(ri[t] * w[t]);
                w[i] = minus(v[static_cast<std::size_t>(perm_[i])], sum);
            }
            for (std::size_t i = uk; i-- > 0;) {
                const std::uint64_t* ri = &lu_[i * uk];
                unsigned __int128 sum = 0;
                for (std::size_t t = i + 1; t < uk; ++t) sum += static_cast<unsigned __int128>(ri[t] * x[t]);
                x[i] = MulP(minus(w[i], sum), invDiag_[i]);
            }
        } else {
            // A^T = U^T L^T P: U^T u = v, L^T w = u, x = P^T w (columns read from ut_).
            for (std::size_t i = 0; i < uk; ++i) {
                const std::uint64_t* ci = &ut_[i * uk];
                unsigned __int128 sum = 0;
                for (std::size_t t = 0; t < i; ++t) sum += static_cast<unsigned __int128>(ci[t] * w[t]);
                w[i] = MulP(minus(v[i], sum), invDiag_[i]);
            }
            for (std::size_t i = uk; i-- > 0;) {
                const std::uint64_t* ci = &ut_[i * uk];
                unsigned __int128 sum = 0;
                for (std::size_t t = i + 1; t < uk; ++t) sum += static_cast<unsigned __int128>(ci[t] * w[t]);
                w[i] = minus(w[i], sum);
            }
            for (std::size_t i = 0; i < uk; ++i) x[static_cast<std::size_t>(perm_[i])] = w[i];
        }
    }

    // The exact solution of A x = rhs (A^T x = rhs when transposed) as
    // numerators over one denominator; false when the lifting could not end in
    // a solution that checks.
    // With `multiple`, a denominator already known for this matrix (one that
    // divides its determinant): the numerators over it need half the lifting
    // and no reconstruction; false when it is not a denominator of this
    // solution (the caller then solves without it).
    // With a meter, the lifting in big integers charges it step by step (the
    // operations are then not counted in `ops`) and gives up once it is spent:
    // on integers of thousands of digits one solve may take seconds.
    void Meter(Work* work) { meter_ = work; }

    bool Solve(const std::vector<mpz_class>& rhs, bool transposed, std::vector<mpz_class>& num, mpz_class& den,
               long long& ops, const mpz_class* multiple = nullptr) {
        const auto uk = static_cast<std::size_t>(k_);
        // Hadamard's bound on the determinant and on Cramer's numerators.
        double logDet = 0, logRhs = 0;
        for (std::size_t c = 0; c < uk; ++c) {
            if constexpr (kWide) {
                // |column| <= sqrt(k) times its largest entry.
                double most = 0;
                for (std::size_t i = 0; i < uk; ++i) most = std::max(most, Log2Abs(transposed ? a_[c * uk + i] : a_[i * uk + c]));
                logDet += most + 0.5 * std::log2(static_cast<double>(uk));
            } else {
                double sum = 0;
                for (std::size_t i = 0; i < uk; ++i) {
                    const double v = static_cast<double>(transposed ? a_[c * uk + i] : a_[i * uk + c]);
                    sum += v * v;
                }
                logDet += 0.5 * std::log2(std::max(sum, 1.0));
            }
        }
        {
            double sum = 0;
            for (const mpz_class& v : rhs) {
                long e = 0;
                const double d = mpz_get_d_2exp(&e, v.get_mpz_t());
                sum = std::max(sum, std::log2(std::fabs(d) + 1e-300) + static_cast<double>(e));
            }
            logRhs = sum + 0.5 * std::log2(static_cast<double>(uk) + 1);
        }
        const double logNum = logDet + std::max(logRhs, 0.0) + 2;
        // |multiple x| <= |det x| < 2^logNum: the lifting need only tell
        // numerators of that size apart.
        const int steps = static_cast<int>(std::ceil((logNum + (multiple ? 2 : logDet + 4)) / kLog2Prime)) + 1;
        std::vector<std::uint64_t> digits(static_cast<std::size_t>(steps) * uk), v(uk), z;
        if constexpr (kWide) {
            // The residual in big integers: each step subtracts A z and divides by p.
            // A step: the solve modulo p and a multiply-add per entry (a call,
            // then a pass over the entry's limbs), then the division.
            const long long stepOps = 6 * static_cast<long long>(uk * uk) + limbs_ / 3;
            std::vector<mpz_class> r(rhs);
            const Int* mat = transposed ? at_.data() : a_.data();
            for (int s = 0; s < steps; ++s) {
                if (!Paid(stepOps)) return false;
                for (std::size_t i = 0; i < uk; ++i) v[i] = ModP(r[i]);
                SolveModP(v, z, transposed);
                std::copy(z.begin(), z.end(), digits.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s) * uk));
                for (std::size_t i = 0; i < uk; ++i) {
                    const Int* row = mat + i * uk;
                    for (std::size_t j = 0; j < uk; ++j)
                        if (z[j] != 0) mpz_submul_ui(r[i].get_mpz_t(), row[j].get_mpz_t(), static_cast<unsigned long>(z[j]));
                    mpz_divexact_ui(r[i].get_mpz_t(), r[i].get_mpz_t(), kPrime);
                }
            }
            if (!meter_) ops += steps * stepOps;
        }
        std::vector<__int128> r(kWide ? 0 : uk);
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (!FitsInt128(rhs[i])) return false;
            r[i] = ToInt128(rhs[i]);
        }
        for (int s = 0; s < (kWide ? 0 : steps); ++s) {
            for (std::size_t i = 0; i < uk; ++i) v[i] = ModP(r[i]);
            SolveModP(v, z, transposed);
            std::copy(z.begin(), z.end(), digits.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s) * uk));
            const std::int64_t* mat = nullptr;
            if constexpr (!kWide) mat = transposed ? at_.data() : a_.data();
            // The residual's sums fit 64 bits for the usual entries: each
            // |r| stays below its start / p + k max|a|, each product below
            // max|a| p.
            double rMax = 0;
            for (std::size_t i = 0; i < uk; ++i) rMax = std::max(rMax, std::fabs(static_cast<double>(r[i])));
            if (rMax + static_cast<double>(uk) * maxAbs_ * static_cast<double>(kPrime) < 0x1p62) {
                for (std::size_t i = 0; i < uk; ++i) {
                    std::int64_t acc = static_cast<std::int64_t>(r[i]);
                    const std::int64_t* row = mat + i * uk;
                    for (std::size_t j = 0; j < uk; ++j) acc -= row[j] * static_cast<std::int64_t>(z[j]);
                    r[i] = DivExactP64(acc);
                }
                continue;
            }
            for (std::size_t i = 0; i < uk; ++i) {
                __int128 acc = r[i];
                const std::int64_t* row = mat + i * uk;
                for (std::size_t j = 0; j < uk; ++j) acc -= static_cast<__int128>(row[j]) * static_cast<__int128>(z[j]);
                r[i] = DivExactP(acc);
            }
        }
        if (!(kWide && meter_))
            ops += static_cast<long long>(steps) * 3 * static_cast<long long>(uk * uk) + static_cast<long long>(uk * uk * uk) / 3;
        // The p-adic digits as numbers modulo M = p^steps, then fractions.
        mpz_class M;
        mpz_ui_pow_ui(M.get_mpz_t(), kPrime, static_cast<unsigned long>(steps));
        // Read back entry by entry in numbers of M's size: the digits joined
        // by halves (about two products of half of M's size), and a
        // reconstruction a quadratic gcd.
        const auto sizeM = static_cast<long long>(mpz_size(M.get_mpz_t()));
        const long long entryOps =
            2 * ProductCost(sizeM / 2 + 1, sizeM / 2 + 1) / kUnitsPerOp + (multiple ? 0 : sizeM * sizeM / 4);
        const mpz_class half = M / 2;
        mpz_class numBound;
        mpz_ui_pow_ui(numBound.get_mpz_t(), 2, static_cast<unsigned long>(std::ceil(logNum)));
        num.assign(uk, mpz_class(0));
        den = multiple ? *multiple : mpz_class(1);
        mpz_class x, t;
        // p^(2^l), for the read-back by halves.
        std::vector<mpz_class> pw(1, mpz_class(static_cast<unsigned long>(kPrime)));
        while ((2 << (pw.size() - 1)) < steps) pw.push_back(pw.back() * pw.back());
        for (std::size_t i = 0; i < uk; ++i) {
            if (kWide && !Paid(entryOps)) return false;
            Assemble(digits, uk, i, 0, steps, pw, x);
            t = den * x;
            mpz_mod(t.get_mpz_t(), t.get_mpz_t(), M.get_mpz_t());
            if (t > half) t -= M;
            if (abs(t) <= numBound) {
                num[i] = t;
                continue;
            }
            if (multiple) return false;
            // Rational reconstruction of t: the extra denominator this entry needs.
            mpz_class r0 = M, r1 = t < 0 ? mpz_class(t + M) : t, t0 = 0, t1 = 1, q, tmp;
            while (r1 > numBound) {
                q = r0 / r1;
                tmp = r0 - q * r1;
                r0 = r1;
                r1 = tmp;
                tmp = t0 - q * t1;
                t0 = t1;
                t1 = tmp;
            }
            if (sgn(t1) == 0) return false;
            const mpz_class extra = abs(t1);
            for (std::size_t j = 0; j < i; ++j) num[j] *= extra;
            num[i] = sgn(t1) < 0 ? mpz_class(-r1) : r1;
            den *= extra;
        }
        // The check that makes the result a proof: A num = den rhs exactly.
        if constexpr (kWide) {
            long long numLimbs = 0;
            for (const mpz_class& v : num) numLimbs += static_cast<long long>(mpz_size(v.get_mpz_t()));
            if (!Paid(numLimbs * (limbs_ / static_cast<long long>(uk)) / 3)) return false;
        }
        mpz_class acc;
        for (std::size_t i = 0; i < uk; ++i) {
            acc = 0;
            for (std::size_t j = 0; j < uk; ++j) {
                const Int& e = transposed ? a_[j * uk + i] : a_[i * uk + j];
                if (e != 0) AddMul(acc, num[j], e);
            }
            if (acc != den * rhs[i]) return false;
        }
        return true;
    }

private:
    // Digits lo .. lo+len-1 of entry i (base p, the lowest first) as one
    // number, by halves: a product of the halves' sizes a level, where a pass
    // over the number so far for every digit grows as the square of them.
    static void Assemble(const std::vector<std::uint64_t>& digits, std::size_t uk, std::size_t i, int lo, int len,
                         const std::vector<mpz_class>& pw, mpz_class& out) {
        if (len <= 16) {
            out = 0;
            for (int s = lo + len; s-- > lo;) {
                out *= static_cast<unsigned long>(kPrime);
                out += static_cast<unsigned long>(digits[static_cast<std::size_t>(s) * uk + i]);
            }
            return;
        }
        std::size_t l = 0;  // 2^l < len <= 2^(l+1)
        while ((2 << l) < len) ++l;
        const int h = 1 << l;
        mpz_class high;
        Assemble(digits, uk, i, lo + h, len - h, pw, high);
        Assemble(digits, uk, i, lo, h, pw, out);
        out += high * pw[l];
    }

    bool Paid(long long ops) {
        if (!meter_) return true;
        meter_->Charge(ops * kUnitsPerOp);
        return !meter_->Exhausted();
    }

    Work* meter_ = nullptr;
    int k_;
    double maxAbs_ = 0;               // the largest |entry| (64-bit entries)
    double log2Max_ = 0;              // log2 of the largest |entry|
    long long limbs_ = 0;             // machine words of all entries (big-integer entries)
    std::vector<Int> a_;              // row-major
    std::vector<Int> at_;             // its transpose
    std::vector<std::uint64_t> ut_;   // the factors transposed (column i of LU as row i)
    std::vector<std::uint64_t> invDiag_;
    mutable std::vector<std::uint64_t> work_;
    std::vector<std::uint64_t> lu_;   // L (unit, below) and U modulo the prime
    std::vector<int> perm_;           // row i of P A is row perm_[i] of A
};

mpz_class DenominatorLcm(const std::vector<const Q*>& values) {
    mpz_class l = 1;
    for (const Q* v : values)
        if (v->get_den() != 1) mpz_lcm(l.get_mpz_t(), l.get_mpz_t(), v->get_den_mpz_t());
    return l;
}

// Row i of the problem times scale[i], in integers (m x n, row-major); with
// 64-bit entries, false when a scaled entry is beyond 2^61.
template <class Int>
bool ScaleRows(const Problem& p, std::vector<mpz_class>& scale, std::vector<Int>& A) {
    const int m = p.m, n = p.n;
    scale.assign(static_cast<std::size_t>(m) + 1, mpz_class(1));
    A.assign(static_cast<std::size_t>(m) * n, 0);
    const bool given = p.rowDecimals.size() == static_cast<std::size_t>(m) + 1 &&
                       p.scaledRows.size() == static_cast<std::size_t>(m) * n;
    for (int i = 1; i <= m; ++i) {
        if (given && p.rowDecimals[static_cast<std::size_t>(i)] >= 0) {
            mpz_ui_pow_ui(scale[static_cast<std::size_t>(i)].get_mpz_t(), 10,
                          static_cast<unsigned long>(p.rowDecimals[static_cast<std::size_t>(i)]));
            for (int j = 0; j < n; ++j)
                A[static_cast<std::size_t>(i - 1) * n + j] = Int(static_cast<long>(p.scaledRows[static_cast<std::size_t>(i - 1) * n + j]));
            continue;
        }
        std::vector<const Q*> row;
        for (int j = 1; j <= n; ++j)
            if (sgn(p.A(i, j)) != 0) row.push_back(&p.A(i, j));
        scale[static_cast<std::size_t>(i)] = DenominatorLcm(row);
        const mpz_class& s = scale[static_cast<std::size_t>(i)];
        for (int j = 1; j <= n; ++j) {
            const Q& a = p.A(i, j);
            if (sgn(a) == 0) continue;
            const mpz_class v = a.get_num() * (s / a.get_den());
            if constexpr (std::is_same_v<Int, mpz_class>) {
                A[static_cast<std::size_t>(i - 1) * n + (j - 1)] = v;
            } else {
                if (!FitsInt64(v)) return false;
                A[static_cast<std::size_t>(i - 1) * n + (j - 1)] = v.get_si();
            }
        }
    }
    return true;
}

// B's block (rows R, columns S of the scaled rows A, n columns wide),
// factored; nothing to factor when it is empty. False when it is singular
// modulo the prime.
template <class Int>
bool FactorBlock(const std::vector<Int>& A, int n, const std::vector<int>& R, const std::vector<int>& S,
                 std::optional<Lifted<Int>>& lifted) {
    const std::size_t k = S.size();
    if (k == 0) return true;
    std::vector<Int> Bk(k * k);
    for (std::size_t r = 0; r < k; ++r)
        for (std::size_t c = 0; c < k; ++c) Bk[r * k + c] = A[static_cast<std::size_t>(R[r] - 1) * n + (S[c] - 1)];
    lifted.emplace(static_cast<int>(k), std::move(Bk));
    return lifted->Factor();
}

// What scaling the rows to big integers cost (a gcd and a division an entry,
// on the entry's words); the 64-bit road reads them as typed.
template <class Int>
long long ScalingCost(const std::vector<Int>& A) {
    long long units = 0;
    if constexpr (std::is_same_v<Int, mpz_class>)
        for (const mpz_class& a : A)
            if (sgn(a) != 0) units += ExactCost(static_cast<long long>(mpz_size(a.get_mpz_t()))) / 2;
    return units;
}

// body(scale, A) with the rows scaled to integers (all their columns): in 64
// bits where they fit, else in big integers.
template <class Body>
auto WithScaledRows(const Problem& p, Body&& body) {
    std::vector<mpz_class> scale;
    std::vector<std::int64_t> A;
    if (ScaleRows(p, scale, A)) return body(std::move(scale), std::move(A));
    std::vector<mpz_class> wide;
    ScaleRows(p, scale, wide);
    return body(std::move(scale), std::move(wide));
}

}  // namespace

std::optional<BasisBlock> SplitBasis(int m, int n, const std::vector<int>& basic) {
    const int N = n + m;
    if (static_cast<int>(basic.size()) != m) return std::nullopt;
    BasisBlock b;
    b.position.assign(static_cast<std::size_t>(N) + 1, -1);
    for (int k = 0; k < m; ++k) {
        const int j = basic[static_cast<std::size_t>(k)];
        if (j < 1 || j > N || b.position[static_cast<std::size_t>(j)] >= 0) return std::nullopt;
        b.position[static_cast<std::size_t>(j)] = k;
        if (j <= n) {
            b.S.push_back(j);
            b.Spos.push_back(k);
        }
    }
    for (int i = 1; i <= m; ++i)
        if (b.position[static_cast<std::size_t>(n + i)] < 0) b.R.push_back(i);
    if (b.S.size() != b.R.size()) return std::nullopt;
    return b;
}

namespace {

// The check of one start basis in integer arithmetic, in steps: its values,
// a phase-1 proof where a value breaks its bounds, its prices and reduced
// costs, and the ray or the optimum they show. Each step may find the numbers
// beyond the integer road (nothing is decided then).
template <class Int>
class BasisCheck {
public:
    // scale and A: the rows scaled to integers (ScaleRows).
    BasisCheck(const Problem& p, const Box& box, const Basis& start, const BasisBlock& block, Work& work,
               std::vector<mpz_class> scale, std::vector<Int> A)
        : f(p, box), p(p), start(start), work(work), m(p.m), n(p.n), N(p.n + p.m), position(block.position),
          S(block.S), R(block.R), atUpper(f.FixedAtUpper(start.atUpper)), k(block.S.size()), scale(std::move(scale)),
          A(std::move(A)) {}

    std::optional<Result> Run() {
        // The operations are charged however the check ends: a basis that does
        // not hold has cost as much as one that does.
        struct Charged {
            BasisCheck& c;
            ~Charged() { c.work.Charge(c.ops * kUnitsPerOp * c.Size()); }
        } charged{*this};
        if (const long long units = ScalingCost(A)) work.Charge(units);
        if (!Values()) return std::nullopt;
        y.assign(static_cast<std::size_t>(m) + 1, Q(0));
        d.assign(static_cast<std::size_t>(N) + 1, Q(0));
        res.basis.basic = start.basic;
        res.basis.atUpper = atUpper;
        res.startHeld = true;
        if (!Feasible()) return Infeasible();
        if (!Duals()) return std::nullopt;
        if (!ReducedCosts()) return Ray();
        return Optimum();
    }

private:
    bool Values();
    bool Feasible();
    std::optional<Result> Infeasible();
    bool Duals();
    bool ReducedCosts();
    std::optional<Result> Ray();
    Result Optimum();
    bool LiftDuals(const std::vector<mpz_class>& rhs, const mpz_class& den);
    // In big integers the prices and columns are long fractions: a product of
    // them with a column or row of the data costs by their size (a third of an
    // operation on two such numbers a term, as in the rational simplex). The
    // check gives up once the budget is spent.
    long long DotCost(const std::vector<Q>& v) const {
        long long units = 0;
        if constexpr (Lifted<Int>::kWide)
            for (const Q& e : v)
                if (sgn(e) != 0) units += ExactCost(Limbs(e));
        return units / 3;
    }
    bool Afford(long long units) {
        if (units == 0) return true;
        work.Charge(units);
        return !work.Exhausted();
    }
    // Puts a fraction in lowest terms; in big integers its gcd is a large share
    // of the check, charged by the fraction's size (false: the budget is spent).
    bool Reduce(Q& v) {
        bool afforded = true;
        if constexpr (Lifted<Int>::kWide) afforded = Afford(ExactCost(Limbs(v)) / 4);
        v.canonicalize();
        return afforded;
    }
    // Its integers grow with the basis's determinant: an operation costs more as
    // that grows, which the operation count alone does not tell.
    // (In big integers the lifting charges its own steps, by their entries' size.)
    long long Size() const {
        if constexpr (Lifted<Int>::kWide) return 1;
        return 1 + static_cast<long long>(mpz_size(xden.get_mpz_t())) / 64;
    }

    const Form f;
    const Problem& p;
    const Basis& start;
    Work& work;
    const int m, n, N;
    const std::vector<int>& position;
    const std::vector<int>& S;
    const std::vector<int>& R;
    const std::vector<signed char> atUpper;
    const std::size_t k;
    long long ops = 0;
    std::vector<Q> x, y, d;
    std::vector<mpz_class> scale;  // each row's factor to integers
    std::vector<Int> A;            // scaled rows, row-major
    std::vector<mpz_class> b;
    mpz_class bden, cAll;
    std::vector<mpz_class> xs, ys;
    mpz_class xden = 1, yden = 1;
    std::optional<Lifted<Int>> lifted;
    std::vector<int> push;    // phase 1: the way each basic value must move
    std::vector<int> priced;  // rows whose basic logical keeps the artificial's price
    Result res;
};

template <class Int>
bool BasisCheck<Int>::Values() {
    // Values of the nonbasic columns and each row's right-hand side without them.
    x.assign(static_cast<std::size_t>(N) + 1, Q(0));
    std::vector<Q> rhs(p.b.begin() + 1, p.b.end());
    for (int j = 1; j <= N; ++j) {
        if (position[static_cast<std::size_t>(j)] >= 0) continue;
        x[static_cast<std::size_t>(j)] = f.NonbasicValue(j, atUpper[static_cast<std::size_t>(j)] != 0);
        if (sgn(x[static_cast<std::size_t>(j)]) != 0) f.SubtractColumn(rhs, j, x[static_cast<std::size_t>(j)]);
    }
    b.assign(static_cast<std::size_t>(m) + 1, mpz_class(0));
    // The right-hand sides, scaled with their rows, over one common denominator
    // (kept out of the rows, where it would swell the determinant).
    std::vector<Q> scaledRhs(static_cast<std::size_t>(m) + 1);
    std::vector<const Q*> rs;
    for (int i = 1; i <= m; ++i) {
        scaledRhs[static_cast<std::size_t>(i)] = rhs[static_cast<std::size_t>(i - 1)] * Q(scale[static_cast<std::size_t>(i)]);
        rs.push_back(&scaledRhs[static_cast<std::size_t>(i)]);
    }
    bden = DenominatorLcm(rs);
    for (int i = 1; i <= m; ++i) {
        const Q& r = scaledRhs[static_cast<std::size_t>(i)];
        b[static_cast<std::size_t>(i)] = r.get_num() * (bden / r.get_den());
    }
    ops = static_cast<long long>(m) * n;
    // The objective scaled to integers too.
    std::vector<const Q*> cs;
    for (int j = 1; j <= n; ++j) cs.push_back(&p.c[static_cast<std::size_t>(j)]);
    cAll = DenominatorLcm(cs);
    if (!FactorBlock(A, n, R, S, lifted)) return false;
    if (lifted) lifted->Meter(&work);
    if (k > 0) {
        std::vector<mpz_class> br(k);
        for (std::size_t r = 0; r < k; ++r) br[r] = b[static_cast<std::size_t>(R[r])];
        if (!lifted->Solve(br, false, xs, xden, ops)) return false;
        for (std::size_t c = 0; c < k; ++c) {
            Q v(xs[c], xden * bden);
            if (!Reduce(v)) return false;
            x[static_cast<std::size_t>(S[c])] = v;
        }
    }
    xden *= bden;  // x_S = xs / xden from here on
    // Basic logicals: s_i = r_i - a_i x_S.
    for (int i = 1; i <= m; ++i) {
        if (position[static_cast<std::size_t>(n + i)] < 0) continue;
        mpz_class acc = b[static_cast<std::size_t>(i)] * (xden / bden);
        for (std::size_t c = 0; c < k; ++c) {
            const Int& e = A[static_cast<std::size_t>(i - 1) * n + (S[c] - 1)];
            if (e != 0) AddMul(acc, xs[c], Int(-e));
        }
        Q v(acc, xden * scale[static_cast<std::size_t>(i)]);  // xden holds bden
        if (!Reduce(v)) return false;
        x[static_cast<std::size_t>(n + i)] = v;
    }
    return true;
}

template <class Int>
bool BasisCheck<Int>::Feasible() {
    // Phase 1 while a basic value lies outside its bounds: the costs push each
    // such value towards the bound it breaks.
    push.assign(static_cast<std::size_t>(N) + 1, 0);
    bool feasible = true;
    for (int kpos = 0; kpos < m; ++kpos) {
        const int j = start.basic[static_cast<std::size_t>(kpos)];
        if (f.Below(j, x[static_cast<std::size_t>(j)])) push[static_cast<std::size_t>(j)] = 1, feasible = false;
        else if (f.Above(j, x[static_cast<std::size_t>(j)])) push[static_cast<std::size_t>(j)] = -1, feasible = false;
    }
    return feasible;
}

// y_R from B'^T w = rhs (integers over den): with the rows scaled, y_i = w_r scale_i / den.
template <class Int>
bool BasisCheck<Int>::LiftDuals(const std::vector<mpz_class>& rhs, const mpz_class& den) {
    if (!lifted->Solve(rhs, true, ys, yden, ops)) return false;
    for (std::size_t r = 0; r < k; ++r) {
        Q v(ys[r] * scale[static_cast<std::size_t>(R[r])], yden * den);
        if (!Reduce(v)) return false;
        y[static_cast<std::size_t>(R[r])] = v;
    }
    return true;
}

template <class Int>
std::optional<Result> BasisCheck<Int>::Infeasible() {
    // y_i = push of row i's logical where it is basic; y_R B_RS = push_S -
    // sum over those rows of y_i a_iS.
    std::vector<Q> t(k, Q(0));
    for (std::size_t c = 0; c < k; ++c) {
        t[c] = push[static_cast<std::size_t>(S[c])];
        for (int i = 1; i <= m; ++i)
            if (const int pi = push[static_cast<std::size_t>(n + i)]; pi != 0) t[c] -= pi * p.A(i, S[c]);
    }
    for (int i = 1; i <= m; ++i)
        if (position[static_cast<std::size_t>(n + i)] >= 0) y[static_cast<std::size_t>(i)] = push[static_cast<std::size_t>(n + i)];
    if (k > 0) {
        std::vector<const Q*> tp;
        for (const Q& v : t) tp.push_back(&v);
        const mpz_class tden = DenominatorLcm(tp);
        std::vector<mpz_class> tr(k);
        for (std::size_t c = 0; c < k; ++c) tr[c] = t[c].get_num() * (tden / t[c].get_den());
        if (!LiftDuals(tr, tden)) return std::nullopt;
    }
    // Infeasible when no nonbasic column can move to lessen the breaks.
    const long long dotCost = DotCost(y);
    for (int j = 1; j <= N; ++j) {
        if (position[static_cast<std::size_t>(j)] >= 0 || f.Fixed(j)) continue;
        if (j <= n && !Afford(dotCost)) return std::nullopt;
        const Q dj = -f.Dot(y, j);
        const bool up = atUpper[static_cast<std::size_t>(j)] != 0;
        if ((up && sgn(dj) < 0) || (!up && sgn(dj) > 0)) return std::nullopt;
    }
    work.Charge(static_cast<long long>(m) * n * 8 * Size());
    res.verdict = Verdict::Infeasible;
    res.x = std::move(x);
    res.farkas = std::move(y);
    return res;
}

template <class Int>
bool BasisCheck<Int>::Duals() {
    // Basic logicals at 0 that stand for the engine's artificials keep its price -1,
    // except on a row without a term ("0 = 0"): no column feels its price, and
    // its own price is 0, the price of its basic logical.
    const auto hasTerm = [&](int i) {
        for (int j = 1; j <= n; ++j)
            if (sgn(p.A(i, j)) != 0) return true;
        return false;
    };
    for (int i = 1; i <= m; ++i)
        if (position[static_cast<std::size_t>(n + i)] >= 0 && static_cast<std::size_t>(i) < start.artificial.size() &&
            start.artificial[static_cast<std::size_t>(i)] && p.rel[static_cast<std::size_t>(i)] != 2 &&
            sgn(x[static_cast<std::size_t>(n + i)]) == 0 && hasTerm(i)) {
            priced.push_back(i);
            y[static_cast<std::size_t>(i)] = -1;
        }
    if (k > 0) {
        // y_R B_RS = c_S + sum over the priced rows of a_iS: with the rows
        // scaled, w = y_R / scale solves B'^T w = cAll (that), integers.
        std::vector<mpz_class> cr(k);
        for (std::size_t c = 0; c < k; ++c) {
            const Q& v = p.c[static_cast<std::size_t>(S[c])];
            cr[c] = v.get_num() * (cAll / v.get_den());
        }
        if (!priced.empty()) {
            std::vector<Q> t(k);
            for (std::size_t c = 0; c < k; ++c) {
                t[c] = Q(cr[c]);
                for (int i : priced) t[c] += Q(cAll) * p.A(i, S[c]);
            }
            std::vector<const Q*> tp;
            for (const Q& v : t) tp.push_back(&v);
            const mpz_class tden = DenominatorLcm(tp);
            if (tden != 1) return false;  // rows of other denominators: the rational road
            for (std::size_t c = 0; c < k; ++c) cr[c] = t[c].get_num();
        }
        if (!LiftDuals(cr, cAll)) return false;
    }
    return true;
}

template <class Int>
bool BasisCheck<Int>::ReducedCosts() {
    // Reduced costs of the nonbasic columns, and their signs: with y_i =
    // ys_r scale_i / (yden cAll), d_j = (c_j cAll yden - sum ys_r A'_ij) / (yden cAll).
    const mpz_class dden = yden * cAll;
    mpz_class acc;
    bool optimal = true;
    for (int j = 1; j <= N; ++j) {
        if (position[static_cast<std::size_t>(j)] >= 0) continue;
        Q dj;
        if (j > n) {
            dj = -y[static_cast<std::size_t>(j - n)];
        } else {
            const Q& c = p.c[static_cast<std::size_t>(j)];
            acc = c.get_num() * (cAll / c.get_den()) * yden;
            for (std::size_t r = 0; r < k; ++r)
                if (const Int& e = A[static_cast<std::size_t>(R[r] - 1) * n + (j - 1)]; e != 0) AddMul(acc, ys[r], Int(-e));
            if (sgn(acc) != 0) {
                dj = Q(acc, dden);
                if (!Reduce(dj)) return false;
            }
            for (int i : priced) dj += p.A(i, j);  // y_i = -1
        }
        if (!f.Fixed(j)) {
            const bool up = atUpper[static_cast<std::size_t>(j)] != 0;
            if ((up && sgn(dj) < 0) || (!up && sgn(dj) > 0)) optimal = false;
        }
        d[static_cast<std::size_t>(j)] = std::move(dj);
    }
    return optimal;
}

template <class Int>
std::optional<Result> BasisCheck<Int>::Ray() {
    // Unbounded along the column the start named, if its ray holds exactly.
    const int e = start.rayColumn;
    const int dir = start.rayDirection;
    if (e < 1 || e > N || position[static_cast<std::size_t>(e)] >= 0 || dir == 0) return std::nullopt;
    if (dir * sgn(d[static_cast<std::size_t>(e)]) <= 0 || (dir > 0 ? f.HasUpper(e) : f.HasLower(e))) return std::nullopt;
    // alpha = B^-1 a_e; the ray moves e by dir and basic column k by -dir alpha_k.
    std::vector<Q> ray(static_cast<std::size_t>(N) + 1, Q(0));
    ray[static_cast<std::size_t>(e)] = dir;
    std::vector<Q> alphaS(k, Q(0));
    if (k > 0) {
        std::vector<mpz_class> er(k, mpz_class(0)), as;
        mpz_class aden;
        for (std::size_t r = 0; r < k; ++r) {
            const int i = R[r];
            if (e <= n) er[r] = A[static_cast<std::size_t>(i - 1) * n + (e - 1)];
            else if (e - n == i) er[r] = scale[static_cast<std::size_t>(i)];
        }
        if (!lifted->Solve(er, false, as, aden, ops)) return std::nullopt;
        for (std::size_t c = 0; c < k; ++c) {
            alphaS[c] = Q(as[c], aden);
            if (!Reduce(alphaS[c])) return std::nullopt;
            ray[static_cast<std::size_t>(S[c])] = -dir * alphaS[c];
        }
    }
    const long long dotCost = DotCost(alphaS);
    for (int i = 1; i <= m; ++i) {
        if (position[static_cast<std::size_t>(n + i)] < 0) continue;
        if (!Afford(dotCost)) return std::nullopt;
        // Row i: a_iS alpha_S + alpha_logical = a_ie.
        Q alpha = e <= n ? p.A(i, e) : Q(e - n == i ? 1 : 0);
        for (std::size_t c = 0; c < k; ++c)
            if (sgn(alphaS[c]) != 0) alpha -= p.A(i, S[c]) * alphaS[c];
        ray[static_cast<std::size_t>(n + i)] = -dir * alpha;
    }
    for (int j = 1; j <= N; ++j) {
        const int sg = sgn(ray[static_cast<std::size_t>(j)]);
        if ((sg > 0 && f.HasUpper(j)) || (sg < 0 && f.HasLower(j))) return std::nullopt;
    }
    res.verdict = Verdict::Unbounded;
    res.x = std::move(x);
    res.ray = std::move(ray);
    return res;
}

template <class Int>
Result BasisCheck<Int>::Optimum() {
    work.Charge(static_cast<long long>(R.size()) * n * 8 * Size());
    res.verdict = Verdict::Optimal;
    res.x = std::move(x);
    res.y = std::move(y);
    res.d = std::move(d);
    // c x: the basic part over one denominator, then the nonbasic bounds.
    {
        mpz_class sum = 0;
        for (std::size_t c = 0; c < k; ++c) {
            const Q& cj = p.c[static_cast<std::size_t>(S[c])];
            if (sgn(cj) != 0) sum += cj.get_num() * (cAll / cj.get_den()) * xs[c];
        }
        res.objective = Q(sum, xden * cAll);
        Reduce(res.objective);  // the last step: charged, and done all the same
        for (int j = 1; j <= n; ++j)
            if (position[static_cast<std::size_t>(j)] < 0 && sgn(res.x[static_cast<std::size_t>(j)]) != 0)
                res.objective += p.c[static_cast<std::size_t>(j)] * res.x[static_cast<std::size_t>(j)];
    }
    return res;
}

}  // namespace

std::optional<Result> CheckBasis(const Problem& p, const Box& box, const Basis& start, Work& work) {
    const std::optional<BasisBlock> block = SplitBasis(p.m, p.n, start.basic);
    if (!block) return std::nullopt;
    return WithScaledRows(p, [&](std::vector<mpz_class> scale, auto A) {
        using Int = typename decltype(A)::value_type;
        return BasisCheck<Int>(p, box, start, *block, work, std::move(scale), std::move(A)).Run();
    });
}

}  // namespace qv::Exact

namespace qv::Exact {

// The columns of B^-1 N the ranging reads, by lifting as in CheckBasis: for
// each row i whose logical is not basic, B^-1 e_i at every basis position, and
// for each nonbasic structural column, B^-1 a_k at the structural positions.
namespace {

template <class Int>
std::optional<Tableau> TableauOf(const Problem& p, const BasisBlock& block, const std::vector<mpz_class>& scale,
                                 const std::vector<Int>& A, const std::vector<char>* wanted, Work* work) {
    const int m = p.m, n = p.n, N = n + m;
    const std::vector<int>& position = block.position;
    const std::vector<int>& S = block.S;
    const std::vector<int>& Spos = block.Spos;
    const std::vector<int>& R = block.R;
    const std::size_t k = S.size();
    Tableau t;
    t.column.assign(static_cast<std::size_t>(N) + 1, {});
    std::optional<Lifted<Int>> lifted;
    if (work) Pay(*work, ScalingCost(A));
    if (!FactorBlock(A, n, R, S, lifted)) return std::nullopt;
    if (lifted) lifted->Meter(work);
    long long ops = 0, paid = 0;
    // Every column's denominator divides one of B's: the first solve's is
    // taken as known for the others (each still checked exactly), which
    // halves their lifting.
    std::optional<mpz_class> known;
    // alpha = B^-1 a_j at every position: the structural part by lifting, a
    // basic logical l from its row, a_lj - a_lS alpha_S.
    auto solve = [&](int j) -> bool {
        std::vector<Fraction>& alpha = t.column[static_cast<std::size_t>(j)];
        alpha.assign(static_cast<std::size_t>(m), Fraction{});
        std::vector<mpz_class> num;
        mpz_class den = 1;
        if (k > 0) {
            std::vector<mpz_class> rhs(k, mpz_class(0));
            for (std::size_t r = 0; r < k; ++r) {
                const int i = R[r];
                if (j <= n) rhs[r] = A[static_cast<std::size_t>(i - 1) * n + (j - 1)];
                else if (j - n == i) rhs[r] = scale[static_cast<std::size_t>(i)];
            }
            if (!(known && lifted->Solve(rhs, false, num, den, ops, &*known))) {
                if (!lifted->Solve(rhs, false, num, den, ops)) return false;
                if (!known) known = den;
                else mpz_lcm(known->get_mpz_t(), known->get_mpz_t(), den.get_mpz_t());
            }
            for (std::size_t c = 0; c < k; ++c) alpha[static_cast<std::size_t>(Spos[c])] = Fraction{num[c], den};
        }
        for (int l = 1; l <= m; ++l) {
            const int pos = position[static_cast<std::size_t>(n + l)];
            if (pos < 0) continue;
            // (a'_lj den - A'_lS num) / (den scale_l), a'_lj the scaled entry of j.
            mpz_class acc = 0;
            if (j <= n) acc = mpz_class(A[static_cast<std::size_t>(l - 1) * n + (j - 1)]) * den;
            else if (j - n == l) acc = scale[static_cast<std::size_t>(l)] * den;
            for (std::size_t c = 0; c < k; ++c)
                if (const Int& e = A[static_cast<std::size_t>(l - 1) * n + (S[c] - 1)]; e != 0) AddMul(acc, num[c], Int(-e));
            alpha[static_cast<std::size_t>(pos)] = Fraction{acc, den * scale[static_cast<std::size_t>(l)]};
        }
        return true;
    };
    for (int j = 1; j <= N; ++j) {
        if (position[static_cast<std::size_t>(j)] >= 0 || (wanted && !(*wanted)[static_cast<std::size_t>(j)])) continue;
        const bool solved = solve(j);
        if (work) {
            Pay(*work, (ops - paid) * kUnitsPerOp);
            paid = ops;
        }
        if (!solved) return std::nullopt;
    }
    SetUnitColumns(t, position, n, m);
    return t;
}

// Row `pos` of the tableau, a structural's: y = B^-T e_pos by one lifting
// solve, then y a_j for every nonbasic column j. A single cost range needs no
// more, where the whole tableau solves a column for every nonbasic one.
template <class Int>
std::optional<Tableau> RowOf(const Problem& p, const BasisBlock& block, const std::vector<mpz_class>& scale,
                             const std::vector<Int>& A, int pos, Work* work) {
    const int m = p.m, n = p.n, N = n + m;
    const std::vector<int>& S = block.S;
    const std::vector<int>& R = block.R;
    const std::size_t k = S.size();
    std::size_t c = 0;
    while (c < k && block.Spos[c] != pos) ++c;
    if (c == k) return std::nullopt;
    std::optional<Lifted<Int>> lifted;
    if (work) Pay(*work, ScalingCost(A));
    if (!FactorBlock(A, n, R, S, lifted)) return std::nullopt;
    lifted->Meter(work);
    long long ops = 0;
    std::vector<mpz_class> e(k, mpz_class(0)), y;
    e[c] = 1;
    mpz_class den = 1;
    const bool solved = lifted->Solve(e, true, y, den, ops);
    if (work) Pay(*work, ops * kUnitsPerOp);
    if (!solved) return std::nullopt;
    long long yLimbs = 0;
    for (const mpz_class& v : y) yLimbs = std::max(yLimbs, static_cast<long long>(mpz_size(v.get_mpz_t())));
    Tableau t;
    t.column.assign(static_cast<std::size_t>(N) + 1, {});
    for (int j = 1; j <= N; ++j) {
        if (block.position[static_cast<std::size_t>(j)] >= 0) continue;
        mpz_class acc = 0;
        long long units = 0;
        for (std::size_t r = 0; r < k; ++r) {
            const int i = R[r];
            if (j <= n) {
                const Int& a = A[static_cast<std::size_t>(i - 1) * n + (j - 1)];
                if (a == 0) continue;
                if constexpr (Lifted<Int>::kWide) units += ProductCost(yLimbs, static_cast<long long>(mpz_size(a.get_mpz_t())));
                else units += ProductCost(yLimbs, 1);
                AddMul(acc, y[r], a);
            } else if (j - n == i) {
                units += ProductCost(yLimbs, static_cast<long long>(mpz_size(scale[static_cast<std::size_t>(i)].get_mpz_t())));
                acc = y[r] * scale[static_cast<std::size_t>(i)];
            }
        }
        if (work) Pay(*work, units);
        std::vector<Fraction>& alpha = t.column[static_cast<std::size_t>(j)];
        alpha.assign(static_cast<std::size_t>(m), Fraction{});
        alpha[static_cast<std::size_t>(pos)] = Fraction{std::move(acc), den};
    }
    return t;
}

}  // namespace

void SetUnitColumns(Tableau& t, const std::vector<int>& position, int n, int m) {
    t.unit.assign(static_cast<std::size_t>(m) + 1, {});
    for (int i = 1; i <= m; ++i) {
        const int pos = position[static_cast<std::size_t>(n + i)];
        if (pos < 0) {
            t.unit[static_cast<std::size_t>(i)] = t.column[static_cast<std::size_t>(n + i)];
        } else {
            t.unit[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(m), Fraction{});
            t.unit[static_cast<std::size_t>(i)][static_cast<std::size_t>(pos)].num = 1;
        }
    }
}

std::optional<Tableau> LiftedTableau(const Problem& p, const Box&, const std::vector<int>& basic,
                                     const std::vector<char>* wanted, Work* work) {
    std::optional<BasisBlock> block = SplitBasis(p.m, p.n, basic);
    if (!block) return std::nullopt;
    return WithScaledRows(p, [&](std::vector<mpz_class> scale, auto A) { return TableauOf(p, *block, scale, A, wanted, work); });
}

std::optional<Tableau> LiftedTableauRow(const Problem& p, const Box&, const std::vector<int>& basic, int pos, Work* work) {
    std::optional<BasisBlock> block = SplitBasis(p.m, p.n, basic);
    if (!block) return std::nullopt;
    return WithScaledRows(p, [&](std::vector<mpz_class> scale, auto A) { return RowOf(p, *block, scale, A, pos, work); });
}

}  // namespace qv::Exact
