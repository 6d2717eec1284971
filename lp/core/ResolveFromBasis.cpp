/*
 * Re-solves a linear program from a given starting basis with a bounded primal simplex in extended
 * precision, on a scaled copy of the problem. The Resolver constructor copies and scales the
 * problem. Run repairs the start basis and builds an explicit inverse by Gauss-Jordan, then
 * repeats a fixed cycle: PhaseCosts, Duals, steepest-edge ChooseEntering, Harris RatioTest, then
 * either a bound flip or a Pivot that updates the inverse and the edge weights. The inverse,
 * values and weights are rebuilt every kRefactorEvery pivots and once more before an Optimal or
 * Infeasible verdict. All arithmetic is charged to the shared Budget, and Finish returns the
 * ending together with the final basis.
 */
#include "lp/core/ResolveFromBasis.h"

#include <algorithm>
#include <cmath>

namespace qv::Exact {

namespace {

// Uses only comparison and unary minus, so the same code serves long double and __float128.
template <class T>
T Abs(T v) {
    return v < 0 ? -v : v;
}

// Tolerances of the scaled problem (entries near 1): feasibility and
// optimality relative to the numbers compared, pivots absolute.
template <class T>
struct Tolerance;
template <>
struct Tolerance<long double> {
    // kFeasible is scaled by 1 + |bound| in FeasTol and kOptimal by min(size, 1) in
    // ChooseEntering; kPivot is an absolute floor in RatioTest and is relative to the column
    // maximum in Invert.
    static constexpr long double kFeasible = 1e-11L, kOptimal = 1e-11L, kPivot = 1e-11L;
    // Every Charge multiplies its multiply-add count by this: an Invert with m = 10 charges 2 *
    // 1000 * 6 = 12000 units.
    static constexpr long long kCost = 6;  // work units per multiply-add (timed against the engine's)
};
template <>
struct Tolerance<__float128> {
    // Tighter tolerances for the wider type, and ten times the cost per multiply-add.
    static constexpr __float128 kFeasible = 1e-24L, kOptimal = 1e-24L, kPivot = 1e-24L;
    static constexpr long long kCost = 60;
};

// How often the factor is formed afresh (and the values and the edge
// weights with it), so that rounding does not pile up.
constexpr int kRefactorEvery = 50;

// Columns 1..n are structural and n+1..n+m are logicals, one unit column per row. Per-column
// vectors are indexed from 1, so index 0 is left empty. A basic_ entry of 0 marks a position with
// no column.
template <class T>
class Resolver {
public:
    Resolver(const TypedLP::TypedProblem& p, Budget& work);
    Resolved Run(const Basis& start);

private:
    using Tol = Tolerance<T>;
    // Example with m = 3 and n = 2: column 4 is the logical of row 0, so Entry(0, 4) = 1 and
    // Entry(1, 4) = 0.
    T Entry(int i, int j) const {  // row i (0..m-1) of column j (1..N)
        return j <= n_ ? a_[static_cast<std::size_t>(i) * n_ + (j - 1)] : T(j - n_ - 1 == i ? 1 : 0);
    }
    T Dot(const T* row, int j) const;  // row (m) times column j
    // Fixed columns are skipped when choosing an entering column, because they have no room to
    // move.
    bool Fixed(int j) const { return hasLo_[j] && hasUp_[j] && lo_[j] == up_[j]; }
    // Example: a bound of 1000 with kFeasible 1e-11 gives a tolerance of about 1.0e-8.
    T FeasTol(T bound) const { return Tol::kFeasible * (1 + Abs(bound)); }
    bool Below(int j) const { return hasLo_[j] && x_[j] < lo_[j] - FeasTol(lo_[j]); }
    bool Above(int j) const { return hasUp_[j] && x_[j] > up_[j] + FeasTol(up_[j]); }
    // The upper bound wins only when atUpper is set and an upper bound exists. Otherwise the lower
    // bound is used, and a free column sits at 0.
    T NonbasicValue(int j) const {
        if (atUpper_[j] && hasUp_[j]) return up_[j];
        if (hasLo_[j]) return lo_[j];
        return hasUp_[j] ? up_[j] : T(0);
    }
    void Charge(long long multiplyAdds) { work_.Charge(multiplyAdds * Tol::kCost); }
    void Refactor();
    // Fills binv_ only on success; dependent and rowUsed tell Refactor which positions to replace
    // and which rows are still free.
    bool Invert(std::vector<char>& dependent, std::vector<char>& rowUsed);
    void ComputeValues();
    void ComputeWeights();
    bool PhaseCosts(std::vector<T>& cost) const;
    void Duals(const std::vector<T>& cost, std::vector<T>& y) const;
    int ChooseEntering(const std::vector<T>& cost, const std::vector<T>& y, int& dir) const;
    bool Room(int k, T rate, bool phase1, T& out, bool& toUpper) const;
    void RatioTest(int dir, const std::vector<T>& alpha, bool phase1, int& leave, bool& leaveUpper, T& step) const;
    void Pivot(int r, int q, const std::vector<T>& alpha);
    Resolved Finish(ResolveEnding e, int rayColumn = 0, int rayDirection = 0);

    Budget& work_;
    // N_ = n_ + m_, the structural columns followed by the logicals.
    int m_ = 0, n_ = 0, N_ = 0;
    std::vector<T> a_;            // m x n, scaled, row-major
    std::vector<T> b_;            // 0..m-1
    std::vector<T> c_;            // 1..N, maximization form
    std::vector<T> lo_, up_;      // 1..N
    std::vector<char> hasLo_, hasUp_;
    std::vector<int> basic_;      // 0..m-1
    std::vector<int> pos_;        // 1..N: basis position, -1 nonbasic
    std::vector<signed char> atUpper_;
    std::vector<T> x_;            // 1..N
    std::vector<T> binv_;         // m x m, row k for basis position k
    // Updated in Pivot and rebuilt in ComputeWeights; an entry is only read while its column is
    // nonbasic.
    std::vector<T> gamma_;        // 1..N: steepest-edge weights 1 + |B^-1 a_j|^2
    long iterations_ = 0;
};

template <class T>
Resolver<T>::Resolver(const TypedLP::TypedProblem& p, Budget& work) : work_(work), m_(p.m), n_(p.n), N_(p.n + p.m) {
    // Row factors r_i, column factors s_j and an objective factor; A, B and C are read 1-based
    // from p.
    const TypedLP::Scaling s = TypedLP::ComputeScaling(p);
    const auto um = static_cast<std::size_t>(m_), uN = static_cast<std::size_t>(N_) + 1;
    a_.assign(um * n_, T(0));
    b_.assign(um, T(0));
    c_.assign(uN, T(0));
    lo_.assign(uN, T(0));
    up_.assign(uN, T(0));
    hasLo_.assign(uN, 1);
    hasUp_.assign(uN, 1);
    // The scaled problem: row i times r_i, x_j = s_j x'_j, the logical of row
    // i times r_i (a unit column again).
    for (int i = 1; i <= m_; ++i) {
        const T r = s.row[static_cast<std::size_t>(i)];
        b_[static_cast<std::size_t>(i - 1)] = T(p.B(i)) * r;
        for (int j = 1; j <= n_; ++j)
            a_[static_cast<std::size_t>(i - 1) * n_ + (j - 1)] = T(p.A(i, j)) * r * T(s.column[static_cast<std::size_t>(j)]);
        const auto u = static_cast<std::size_t>(n_ + i);
        // The logical s of a row keeps a x + s = b. rel 2 drops its upper bound (s >= 0, a "<="
        // row), rel 4 drops its lower bound (s <= 0, a ">=" row), and any other rel leaves s fixed
        // at 0 (an equality).
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 2) hasUp_[u] = 0;
        else if (rel == 4) hasLo_[u] = 0;
    }
    // One more factor on every value, so that the right-hand sides are near 1
    // as a whole: the feasibility tolerance is relative to 1 (scaled rows of
    // 10^150 would otherwise leave right-hand sides of 10^-146 within it).
    double logSum = 0;
    // Only nonzero right-hand sides count, so an all-zero b keeps unit at 1.
    int count = 0;
    for (int i = 1; i <= m_; ++i)
        if (p.B(i) != 0) logSum += std::log2(std::fabs(p.B(i))) + std::log2(s.row[static_cast<std::size_t>(i)]), ++count;
    // unit is the power of two nearest the geometric mean of |b_i r_i|. Example: scaled sides 8
    // and 32 give log2 values 3 + 5 = 8, a mean of 4 and a unit of 16, so b becomes 0.5 and 2.
    // Dividing by a power of two changes only exponents.
    const T unit = count > 0 ? T(std::ldexp(1.0, static_cast<int>(std::lround(logSum / count)))) : T(1);
    // The logicals' bounds stay at 0, so dividing b needs no change to them.
    for (T& v : b_) v /= unit;
    for (int j = 1; j <= n_; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // The bounds are divided by s_j * unit, since the original x_j equals that factor times
        // the scaled value. The costs are not divided by unit, which scales the objective
        // uniformly.
        const T sc = T(s.column[u]) * unit;
        c_[u] = T(p.C(j)) * T(s.column[u]) * T(s.objective);
        // A column without a given lower bound gets 0; an infinite upper bound, or one at or above
        // kNoUpperBound, means none.
        lo_[u] = u < p.lower.size() ? T(p.lower[u]) / sc : T(0);
        hasUp_[u] = u < p.upper.size() && std::isfinite(p.upper[u]) && p.upper[u] < kNoUpperBound;
        if (hasUp_[u]) up_[u] = T(p.upper[u]) / sc;
    }
}

template <class T>
T Resolver<T>::Dot(const T* row, int j) const {
    // A logical's column is a unit vector, so its product is a single entry of row.
    if (j > n_) return row[j - n_ - 1];
    T s = 0;
    for (int i = 0; i < m_; ++i) s += row[i] * a_[static_cast<std::size_t>(i) * n_ + (j - 1)];
    return s;
}

// Gauss-Jordan with partial pivoting, logicals first (each on its own row);
// a position whose column depends on those before it is marked.
template <class T>
bool Resolver<T>::Invert(std::vector<char>& dependent, std::vector<char>& rowUsed) {
    // M holds the basis columns and E starts as the identity. Each pivot turns a column of M into
    // a unit vector on its pivot row, while the same row operations carried out on E build the
    // inverse with its rows permuted; rowOf undoes that permutation at the end.
    const auto um = static_cast<std::size_t>(m_);
    std::vector<T> M(um * um, T(0)), E(um * um, T(0));
    for (int k = 0; k < m_; ++k) {
        const int j = basic_[static_cast<std::size_t>(k)];
        // A position with no column leaves a zero column, which the test below marks as dependent.
        if (j >= 1)
            for (int i = 0; i < m_; ++i) M[static_cast<std::size_t>(i) * um + k] = Entry(i, j);
        E[static_cast<std::size_t>(k) * um + k] = 1;
    }
    dependent.assign(um, 0);
    rowUsed.assign(um, 0);
    std::vector<int> rowOf(um, -1), order;
    // Logicals go first: each one pivots on its own row with no fill, and the structurals then
    // take the remaining rows.
    for (int k = 0; k < m_; ++k)
        if (basic_[static_cast<std::size_t>(k)] > n_) order.push_back(k);
    for (int k = 0; k < m_; ++k)
        if (basic_[static_cast<std::size_t>(k)] <= n_) order.push_back(k);
    bool any = false;
    for (const int k : order) {
        int r = -1;
        T best = 0, norm = 0;
        for (int i = 0; i < m_; ++i) {
            const T v = Abs(M[static_cast<std::size_t>(i) * um + k]);
            norm = std::max(norm, v);
            if (!rowUsed[static_cast<std::size_t>(i)] && v > best) best = v, r = i;
        }
        // The pivot must exceed kPivot times the largest entry of the column, so a column that is
        // tiny only in its free rows also counts as dependent.
        if (r < 0 || best <= Tol::kPivot * norm || basic_[static_cast<std::size_t>(k)] < 1) {
            dependent[static_cast<std::size_t>(k)] = 1;
            any = true;
            continue;
        }
        rowUsed[static_cast<std::size_t>(r)] = 1;
        rowOf[static_cast<std::size_t>(k)] = r;
        T* mr = &M[static_cast<std::size_t>(r) * um];
        T* er = &E[static_cast<std::size_t>(r) * um];
        const T inv = T(1) / mr[k];
        for (int t = 0; t < m_; ++t) mr[t] *= inv, er[t] *= inv;
        for (int i = 0; i < m_; ++i) {
            if (i == r) continue;
            const T f = M[static_cast<std::size_t>(i) * um + k];
            if (f == 0) continue;
            T* mi = &M[static_cast<std::size_t>(i) * um];
            T* ei = &E[static_cast<std::size_t>(i) * um];
            for (int t = 0; t < m_; ++t) mi[t] -= f * mr[t], ei[t] -= f * er[t];
        }
    }
    // Charged whether or not the inversion succeeds.
    Charge(2LL * m_ * m_ * m_);
    // On failure binv_ keeps its previous contents.
    if (any) return false;
    binv_.assign(um * um, T(0));
    for (int k = 0; k < m_; ++k)
        std::copy_n(&E[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(k)]) * um], m_, &binv_[static_cast<std::size_t>(k) * um]);
    return true;
}

// The basis made valid (repeated or dependent columns give way to the
// logicals of the rows left over) and inverted.
template <class T>
void Resolver<T>::Refactor() {
    // Each failed attempt puts the logical of a still unused row into each dependent position and
    // tries again, up to three times. That logical is never basic already, since every basic
    // logical claimed its own row.
    std::vector<char> dependent, rowUsed;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Invert(dependent, rowUsed)) break;
        int next = 0;
        for (int k = 0; k < m_; ++k) {
            if (!dependent[static_cast<std::size_t>(k)]) continue;
            const int old = basic_[static_cast<std::size_t>(k)];
            if (old >= 1) pos_[static_cast<std::size_t>(old)] = -1;
            while (rowUsed[static_cast<std::size_t>(next)]) ++next;
            rowUsed[static_cast<std::size_t>(next)] = 1;
            basic_[static_cast<std::size_t>(k)] = n_ + next + 1;
            pos_[static_cast<std::size_t>(n_ + next + 1)] = k;
        }
    }
}

template <class T>
void Resolver<T>::ComputeValues() {
    // Solves x_B = B^-1 (b - N x_N), setting each nonbasic value to its bound first; a value of 0
    // adds nothing to the right-hand side.
    std::vector<T> rhs = b_;
    for (int j = 1; j <= N_; ++j) {
        if (pos_[static_cast<std::size_t>(j)] >= 0) continue;
        const T v = NonbasicValue(j);
        x_[static_cast<std::size_t>(j)] = v;
        if (v == 0) continue;
        for (int i = 0; i < m_; ++i) rhs[static_cast<std::size_t>(i)] -= Entry(i, j) * v;
    }
    for (int k = 0; k < m_; ++k) {
        T s = 0;
        const T* row = &binv_[static_cast<std::size_t>(k) * m_];
        for (int i = 0; i < m_; ++i) s += row[i] * rhs[static_cast<std::size_t>(i)];
        x_[static_cast<std::size_t>(basic_[static_cast<std::size_t>(k)])] = s;
    }
    Charge(static_cast<long long>(m_) * (N_ + m_));
}

template <class T>
void Resolver<T>::ComputeWeights() {
    std::vector<T> alpha(static_cast<std::size_t>(m_));
    for (int j = 1; j <= N_; ++j) {
        if (pos_[static_cast<std::size_t>(j)] >= 0) continue;
        // gamma_j = 1 + |B^-1 a_j|^2; for example, B^-1 a_j = (3, 4) gives 26.
        T g = 1;
        for (int k = 0; k < m_; ++k) {
            const T v = Dot(&binv_[static_cast<std::size_t>(k) * m_], j);
            g += v * v;
        }
        gamma_[static_cast<std::size_t>(j)] = g;
    }
    Charge(static_cast<long long>(m_) * m_ * N_);
}

// Position r leaves, q enters; the edge weights follow (Goldfarb and Reid).
template <class T>
void Resolver<T>::Pivot(int r, int q, const std::vector<T>& alpha) {
    // alpha is B^-1 a_q, taken with the factor before this step, and gq = 1 + |alpha|^2 is the
    // entering column's weight.
    const auto um = static_cast<std::size_t>(m_);
    const T arq = alpha[static_cast<std::size_t>(r)];
    T gq = 1;
    for (const T v : alpha) gq += v * v;
    // w = B^-T alpha, with the factor before the step.
    std::vector<T> w(um, T(0));
    for (int k = 0; k < m_; ++k) {
        const T ak = alpha[static_cast<std::size_t>(k)];
        if (ak == 0) continue;
        const T* row = &binv_[static_cast<std::size_t>(k) * um];
        for (int i = 0; i < m_; ++i) w[static_cast<std::size_t>(i)] += ak * row[i];
    }
    // rho, row r of B^-1, gives alpha_rj for each nonbasic j.
    const T* rho = &binv_[static_cast<std::size_t>(r) * um];
    for (int j = 1; j <= N_; ++j) {
        if (pos_[static_cast<std::size_t>(j)] >= 0 || j == q) continue;
        const T arj = Dot(rho, j);
        if (arj == 0) continue;
        const T t = arj / arq;
        T& g = gamma_[static_cast<std::size_t>(j)];
        // The max against 1 + t^2, the weight's lower bound, stops rounding from driving a weight
        // down to zero or below.
        g = std::max(g - 2 * t * Dot(w.data(), j) + t * t * gq, 1 + t * t);
    }
    const int leaving = basic_[static_cast<std::size_t>(r)];
    // The leaving column becomes nonbasic with the weight gq / arq^2, floored at 1.
    gamma_[static_cast<std::size_t>(leaving)] = std::max(gq / (arq * arq), T(1));
    // The factor: row r divided by the pivot, eliminated from the others.
    T* br = &binv_[static_cast<std::size_t>(r) * um];
    for (int i = 0; i < m_; ++i) br[i] /= arq;
    for (int k = 0; k < m_; ++k) {
        const T f = alpha[static_cast<std::size_t>(k)];
        if (k == r || f == 0) continue;
        T* bk = &binv_[static_cast<std::size_t>(k) * um];
        for (int i = 0; i < m_; ++i) bk[i] -= f * br[i];
    }
    pos_[static_cast<std::size_t>(leaving)] = -1;
    pos_[static_cast<std::size_t>(q)] = r;
    basic_[static_cast<std::size_t>(r)] = q;
    // A basic column carries no at-upper flag; Run sets the leaving column's flag before calling
    // Pivot.
    atUpper_[static_cast<std::size_t>(q)] = 0;
    Charge(3LL * m_ * N_ + 3LL * m_ * m_);
}

// The costs of the phase (phase 1 while a basic value lies outside its
// bounds: its cost pushes it towards the bound it breaks); true in phase 1.
template <class T>
bool Resolver<T>::PhaseCosts(std::vector<T>& cost) const {
    // Costs are in maximization form. In phase 1, a basic value below its lower bound gets cost
    // +1, one above its upper bound gets -1, and all other costs are 0.
    bool phase1 = false;
    for (int k = 0; k < m_; ++k) {
        const int j = basic_[static_cast<std::size_t>(k)];
        if (Below(j) || Above(j)) phase1 = true;
    }
    for (int j = 1; j <= N_; ++j) cost[static_cast<std::size_t>(j)] = phase1 ? T(0) : c_[static_cast<std::size_t>(j)];
    if (phase1)
        for (int k = 0; k < m_; ++k) {
            const int j = basic_[static_cast<std::size_t>(k)];
            cost[static_cast<std::size_t>(j)] = Below(j) ? T(1) : Above(j) ? T(-1) : T(0);
        }
    return phase1;
}

// y = c_B B^-1.
template <class T>
void Resolver<T>::Duals(const std::vector<T>& cost, std::vector<T>& y) const {
    // y is accumulated from row k of binv_, weighted by the cost of the column at basis position
    // k.
    std::fill(y.begin(), y.end(), T(0));
    for (int k = 0; k < m_; ++k) {
        const T ck = cost[static_cast<std::size_t>(basic_[static_cast<std::size_t>(k)])];
        if (ck == 0) continue;
        const T* row = &binv_[static_cast<std::size_t>(k) * m_];
        for (int i = 0; i < m_; ++i) y[static_cast<std::size_t>(i)] += ck * row[i];
    }
}

// Steepest edge: the largest rate of improvement per unit length of the
// edge; 0 when no column improves.
template <class T>
int Resolver<T>::ChooseEntering(const std::vector<T>& cost, const std::vector<T>& y, int& dir) const {
    // The reduced cost is d = cost_j - y a_j. A column at its lower bound may only rise (d > tol)
    // and one at its upper bound may only fall (d < -tol), while a free column may move either
    // way. The score is d^2 / gamma_j.
    int q = 0;
    T best = 0;
    for (int j = 1; j <= N_; ++j) {
        if (pos_[static_cast<std::size_t>(j)] >= 0 || Fixed(j)) continue;
        // The tolerance relative to the terms of c_j - y a_j: a column
        // whose terms are all tiny has a tiny reduced cost that counts.
        T d = cost[static_cast<std::size_t>(j)], size = Abs(d);
        if (j > n_) {
            d -= y[static_cast<std::size_t>(j - n_ - 1)];
            size += Abs(y[static_cast<std::size_t>(j - n_ - 1)]);
        } else {
            for (int i = 0; i < m_; ++i) {
                const T t = y[static_cast<std::size_t>(i)] * a_[static_cast<std::size_t>(i) * n_ + (j - 1)];
                d -= t;
                size += Abs(t);
            }
        }
        // Example: a column whose terms sum to size 1e-6 gets tol 1e-17 in long double, where size
        // 1 or more gets 1e-11.
        const T tol = Tol::kOptimal * std::min(size, T(1));
        const bool up = atUpper_[static_cast<std::size_t>(j)] != 0;
        const bool free = !hasLo_[static_cast<std::size_t>(j)] && !hasUp_[static_cast<std::size_t>(j)];
        int dj = 0;
        if (d > tol && (!up || free)) dj = 1;
        else if (d < -tol && (up || free)) dj = -1;
        if (dj == 0) continue;
        const T score = d * d / gamma_[static_cast<std::size_t>(j)];
        if (score > best) best = score, q = j, dir = dj;
    }
    return q;
}

// How far basic position k may move at `rate` per unit step, and the bound
// that stops it; false when nothing does.
template <class T>
bool Resolver<T>::Room(int k, T rate, bool phase1, T& out, bool& toUpper) const {
    // rate is the change of this basic value per unit step of the entering column. In phase 1 a
    // value outside its bounds is not limited while it moves further away, and it stops at the
    // broken bound when it moves back. Example: x = -2, lo = 0 and rate 0.5 give a room of 2.
    const int j = basic_[static_cast<std::size_t>(k)];
    const auto u = static_cast<std::size_t>(j);
    if (rate < 0) {
        if (phase1 && Below(j)) return false;
        toUpper = phase1 && Above(j);
        if (!toUpper && !hasLo_[u]) return false;
        out = x_[u] - (toUpper ? up_[u] : lo_[u]);
    } else {
        if (phase1 && Above(j)) return false;
        toUpper = !(phase1 && Below(j));
        if (toUpper && !hasUp_[u]) return false;
        out = (toUpper ? up_[u] : lo_[u]) - x_[u];
    }
    return true;
}

// Ratio test in two passes (Harris): the largest step the tolerances allow,
// then the largest pivot within it; leave -1 when no basic value stops the
// entering column.
template <class T>
void Resolver<T>::RatioTest(int dir, const std::vector<T>& alpha, bool phase1, int& leave, bool& leaveUpper, T& step) const {
    // The first pass pads each room by its feasibility tolerance to get limit. The second pass
    // picks, among rows whose exact ratio is within limit, the row with the largest |rate|, which
    // favours stable pivots over the strictly smallest step. A negative room is clamped to 0,
    // giving a step of 0.
    T limit = -1;
    for (int k = 0; k < m_; ++k) {
        const T rate = -dir * alpha[static_cast<std::size_t>(k)];
        if (Abs(rate) <= Tol::kPivot) continue;
        T rm;
        bool toUpper;
        if (!Room(k, rate, phase1, rm, toUpper)) continue;
        const auto u = static_cast<std::size_t>(basic_[static_cast<std::size_t>(k)]);
        const T t = (std::max(rm, T(0)) + FeasTol(toUpper ? up_[u] : lo_[u])) / Abs(rate);
        if (limit < 0 || t < limit) limit = t;
    }
    T pivot = 0;
    // With limit still -1 no row bounds the step, and leave stays as the caller set it.
    for (int k = 0; k < m_ && limit >= 0; ++k) {
        const T rate = -dir * alpha[static_cast<std::size_t>(k)];
        if (Abs(rate) <= Tol::kPivot) continue;
        T rm;
        bool toUpper;
        if (!Room(k, rate, phase1, rm, toUpper)) continue;
        const T t = std::max(rm, T(0)) / Abs(rate);
        if (t <= limit && Abs(rate) > pivot) pivot = Abs(rate), leave = k, step = t, leaveUpper = toUpper;
    }
}

template <class T>
Resolved Resolver<T>::Finish(ResolveEnding e, int rayColumn, int rayDirection) {
    // The at-upper flags are reported for nonbasic columns only; basic entries are 0.
    Resolved out;
    out.ending = e;
    out.iterations = iterations_;
    out.basis.basic = basic_;
    out.basis.atUpper.assign(static_cast<std::size_t>(N_) + 1, 0);
    for (int j = 1; j <= N_; ++j)
        if (pos_[static_cast<std::size_t>(j)] < 0) out.basis.atUpper[static_cast<std::size_t>(j)] = atUpper_[static_cast<std::size_t>(j)];
    out.basis.rayColumn = rayColumn;
    out.basis.rayDirection = rayDirection;
    return out;
}

template <class T>
Resolved Resolver<T>::Run(const Basis& start) {
    const auto um = static_cast<std::size_t>(m_), uN = static_cast<std::size_t>(N_) + 1;
    basic_.assign(um, 0);
    pos_.assign(uN, -1);
    // A column that is out of range or repeated leaves a hole of 0; Invert marks it dependent and
    // Refactor fills it with a logical.
    for (int k = 0; k < m_ && static_cast<std::size_t>(k) < start.basic.size(); ++k) {
        const int j = start.basic[static_cast<std::size_t>(k)];
        if (j < 1 || j > N_ || pos_[static_cast<std::size_t>(j)] >= 0) continue;  // a hole, filled by a logical
        basic_[static_cast<std::size_t>(k)] = j;
        pos_[static_cast<std::size_t>(j)] = k;
    }
    atUpper_.assign(uN, 0);
    for (int j = 1; j <= N_; ++j) {
        const bool want = static_cast<std::size_t>(j) < start.atUpper.size() && start.atUpper[static_cast<std::size_t>(j)] != 0;
        // A column starts at its upper bound only when asked and when the bound exists, or when it
        // has no lower bound; NonbasicValue then gives its upper bound, or 0 if it has none.
        atUpper_[static_cast<std::size_t>(j)] = (want && hasUp_[static_cast<std::size_t>(j)]) || !hasLo_[static_cast<std::size_t>(j)] ? 1 : 0;
    }
    x_.assign(uN, T(0));
    gamma_.assign(uN, T(1));
    Refactor();
    ComputeValues();
    ComputeWeights();
    // Iteration cap: m = 10 and n = 20 give N = 30 and a guard of 20 * 40 + 1000 = 1800.
    const long guard = 20L * (m_ + N_) + 1000;
    std::vector<T> cost(uN), y(um), alpha(um);
    int sinceRefactor = 0;
    bool verified = false;
    while (iterations_ < guard && !work_.Exhausted()) {
        if (sinceRefactor >= kRefactorEvery) {
            Refactor();
            ComputeValues();
            ComputeWeights();
            sinceRefactor = 0;
        }
        const bool phase1 = PhaseCosts(cost);
        Duals(cost, y);
        int dir = 0;
        const int q = ChooseEntering(cost, y, dir);
        Charge(static_cast<long long>(m_) * (n_ + m_));
        // Without an improving column, a rebuilt factor is tried first. If there is still none, a
        // remaining bound violation means Infeasible, and otherwise the basis is Optimal.
        if (q == 0) {
            if (!verified) {
                // Once more on a fresh factor before the verdict.
                Refactor();
                ComputeValues();
                ComputeWeights();
                sinceRefactor = 0;
                verified = true;
                continue;
            }
            return Finish(phase1 ? ResolveEnding::Infeasible : ResolveEnding::Optimal);
        }
        verified = false;
        for (int k = 0; k < m_; ++k) alpha[static_cast<std::size_t>(k)] = Dot(&binv_[static_cast<std::size_t>(k) * um], q);
        Charge(static_cast<long long>(m_) * m_);
        int leave = -1;
        bool leaveUpper = false;
        T step = 0;
        RatioTest(dir, alpha, phase1, leave, leaveUpper, step);
        const auto uq = static_cast<std::size_t>(q);
        const bool ranged = hasLo_[uq] && hasUp_[uq];
        // A column with both bounds whose span is at most the step, or which no row stops, moves
        // straight to its other bound with no basis change. Example: lo 0, up 2 and step 5 give a
        // flip with step 2.
        const bool flip = ranged && (leave < 0 || up_[uq] - lo_[uq] <= step);
        if (leave < 0 && !flip) {
            // An unbounded phase-1 direction ends as Stopped; in phase 2 the entering column and
            // direction are returned as the ray.
            if (phase1) return Finish(ResolveEnding::Stopped);
            return Finish(ResolveEnding::Unbounded, q, dir);
        }
        ++iterations_;
        if (flip) step = up_[uq] - lo_[uq];
        for (int k = 0; k < m_; ++k)
            x_[static_cast<std::size_t>(basic_[static_cast<std::size_t>(k)])] -= dir * step * alpha[static_cast<std::size_t>(k)];
        if (flip) {
            atUpper_[uq] = dir > 0 ? 1 : 0;
            // A flip leaves the factor alone, so it does not count toward the next refactor.
            x_[uq] = NonbasicValue(q);
            continue;
        }
        x_[uq] += dir * step;
        const int out = basic_[static_cast<std::size_t>(leave)];
        const auto uo = static_cast<std::size_t>(out);
        // The leaving value sits on the bound it reached.
        atUpper_[uo] = leaveUpper ? 1 : 0;
        Pivot(leave, q, alpha);
        x_[uo] = NonbasicValue(out);
        ++sinceRefactor;
    }
    // Reached when the iteration guard or the Budget runs out.
    return Finish(ResolveEnding::Stopped);
}

}  // namespace

// precise selects __float128, with tighter tolerances and ten times the work charge; otherwise
// long double is used.
Resolved ResolveFromBasis(const TypedLP::TypedProblem& p, const Basis& start, Budget& work, bool precise) {
    if (precise) return Resolver<__float128>(p, work).Run(start);
    return Resolver<long double>(p, work).Run(start);
}

}  // namespace qv::Exact
