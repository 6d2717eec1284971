/*
 * Holds a Problem in bounded form, with bounds on all n+m columns, and does the rational linear
 * algebra on a basis: products of columns with prices or rows, tableau columns, and an explicit
 * inverse of the basis by Gauss-Jordan elimination. RepairedBasis turns any list of columns into m
 * independent ones, Inverse gives B^-1 as an m x m row-major table whose row k belongs to basic
 * position k, and Transform and RowDot read that table to form tableau entries.
 */
#include "lp/core/ExactSolve.h"

#include <algorithm>

namespace qv::Exact {

// Slot 0 is unused. A decision column takes the box's lower bound (0 where the box is shorter) and
// an upper bound only where upperFinite says so. A logical starts fixed at [0,0] and drops one
// side by relation, so an "=" logical stays fixed at 0.
Form::Form(const Problem& p, const Box& box) : p_(p) {
    const auto size = static_cast<std::size_t>(p.n + p.m) + 1;
    lo_.assign(size, Q(0));
    up_.assign(size, Q(0));
    hasLo_.assign(size, 1);
    hasUp_.assign(size, 1);
    for (int j = 1; j <= p.n; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (u < box.lower.size()) lo_[u] = box.lower[u];
        hasUp_[u] = u < box.upperFinite.size() && box.upperFinite[u] != 0;
        if (hasUp_[u]) up_[u] = box.upper[u];
    }
    // s_i = b_i - a_i x: "<" s >= 0, ">" s <= 0, "=" s = 0.
    for (int i = 1; i <= p.m; ++i) {
        const auto u = static_cast<std::size_t>(p.n + i);
        const int rel = p.rel[static_cast<std::size_t>(i)];
        if (rel == 2) hasUp_[u] = 0;
        else if (rel == 4) hasLo_[u] = 0;
    }
}

// A free column (no bound at all) sits at 0. A ">" logical has no lower bound, so it sits at its
// upper bound 0 whichever side is asked.
Q Form::NonbasicValue(int j, bool atUpper) const {
    if (atUpper && HasUpper(j)) return Upper(j);
    if (HasLower(j)) return Lower(j);
    return HasUpper(j) ? Upper(j) : Q(0);
}

// A column sits at its upper bound where one is asked for and exists, and always where it has no
// lower bound. Entries missing from atUpper count as lower.
std::vector<signed char> Form::FixedAtUpper(const std::vector<signed char>& atUpper) const {
    std::vector<signed char> out(static_cast<std::size_t>(N()) + 1, 0);
    for (int j = 1; j <= N(); ++j) {
        const bool want = static_cast<std::size_t>(j) < atUpper.size() && atUpper[static_cast<std::size_t>(j)] != 0;
        out[static_cast<std::size_t>(j)] = (want && HasUpper(j)) || !HasLower(j) ? 1 : 0;
    }
    return out;
}

// rhs is 0-based by row. A logical's column is the unit vector of its row, so only that entry
// changes.
void Form::SubtractColumn(std::vector<Q>& rhs, int j, const Q& v) const {
    if (j > p_.n) {
        rhs[static_cast<std::size_t>(j - p_.n - 1)] -= v;
        return;
    }
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, j); sgn(a) != 0) rhs[static_cast<std::size_t>(i - 1)] -= a * v;
}

// y is 1-based here, so a logical's product is simply y_i. Zero entries are skipped to save
// rational multiplications.
Q Form::Dot(const std::vector<Q>& y, int j) const {
    if (j > p_.n) return y[static_cast<std::size_t>(j - p_.n)];
    Q s = 0;
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, j); sgn(a) != 0 && sgn(y[static_cast<std::size_t>(i)]) != 0) s += y[static_cast<std::size_t>(i)] * a;
    return s;
}

// Same product with a 0-based row, such as a row of B^-1, giving the tableau entry of column k in
// that row.
Q Form::RowDot(const Q* row, int k) const {
    if (k > p_.n) return row[k - p_.n - 1];
    Q s = 0;
    for (int i = 1; i <= p_.m; ++i)
        if (const Q& a = p_.A(i, k); sgn(a) != 0 && sgn(row[i - 1]) != 0) s += row[i - 1] * a;
    return s;
}

// alpha is 0-based by basic position. For a logical it is the matching column of binv, read
// without any products.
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

// Row operations turn M into a permuted identity and E into B^-1 with its rows permuted; rowOf
// records the pivot row of each position. A column with no nonzero in any unused row is dependent,
// and its row of the result stays zero.
std::vector<Q> Form::Eliminate(const std::vector<int>& basic, std::vector<char>& dependent,
                               std::vector<char>* rowFree) const {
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
    for (int k : order) {
        // The pivot is the first unused row with a nonzero entry; exact arithmetic needs no choice
        // by size.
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
            for (int c = 0; c < m; ++c) {
                if (sgn(mr[c]) != 0) mi[c] -= f * mr[c];
                if (sgn(er[c]) != 0) ei[c] -= f * er[c];
            }
        }
    }
    // Position k takes the E row it pivoted on. Example, m = 2, basic = {logical 2, logical 1}:
    // position 0 pivots on row 1, so binv row 0 = (0,1), and B^-1 = [[0,1],[1,0]] = B.
    std::vector<Q> binv(um * um, Q(0));
    for (int k = 0; k < m; ++k) {
        const int r = rowOf[static_cast<std::size_t>(k)];
        if (r < 0) continue;
        std::copy_n(&E[static_cast<std::size_t>(r) * um], um, &binv[static_cast<std::size_t>(k) * um]);
    }
    // Each pivot uses one row, so the free rows are exactly as many as the dependent positions.
    if (rowFree) {
        rowFree->assign(um, 0);
        for (int i = 0; i < m; ++i) (*rowFree)[static_cast<std::size_t>(i)] = !used[static_cast<std::size_t>(i)];
    }
    return binv;
}

// The first occurrence of each column in 1..n+m keeps its position; repeats and out-of-range
// entries leave it empty (0).
std::vector<int> Form::RepairedBasis(const std::vector<int>& in) const {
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
        // The first logical not yet seen fills the position. There are m logicals, so one is
        // always left.
        for (int i = 1; i <= m; ++i)
            if (!seen[static_cast<std::size_t>(p_.n + i)]) {
                seen[static_cast<std::size_t>(p_.n + i)] = 1;
                basic[static_cast<std::size_t>(k)] = p_.n + i;
                break;
            }
    }
    std::vector<char> dependent, rowFree;
    Eliminate(basic, dependent, &rowFree);
    if (std::find(dependent.begin(), dependent.end(), 1) == dependent.end()) return basic;
    // The independent columns, and the logicals of the rows they leave: the
    // elimination took logicals first, each on its own row, and a structural
    // column only a row no logical had, so the logicals of the rows no column
    // took are not basic and complete the set.
    std::size_t next = 0;
    // A basic logical always pivots on its own row, so the logical of a free row is not basic. The
    // free rows match the dependent positions one for one, so next never runs past m.
    for (int k = 0; k < m; ++k) {
        if (!dependent[static_cast<std::size_t>(k)]) continue;
        while (next < rowFree.size() && !rowFree[next]) ++next;
        basic[static_cast<std::size_t>(k)] = p_.n + static_cast<int>(next) + 1;
        ++next;
    }
    return basic;
}

// Dependent positions give zero rows, so a true inverse needs a basis from RepairedBasis.
std::vector<Q> Form::Inverse(const std::vector<int>& basic) const {
    std::vector<char> dependent;
    return Eliminate(basic, dependent);
}

std::optional<Result> CheckBasis(const Problem&, const Box&, const Basis&, Work&) { return std::nullopt; }

}  // namespace qv::Exact
