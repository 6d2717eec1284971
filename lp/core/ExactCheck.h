#pragma once
// The exact check of a basis (in integer arithmetic), the lifted tableau the
// ranging reads, and the exact form's pieces they share with the rational
// simplex: bounds and columns of the n + m columns, and the basis inverse.
#include <optional>
#include <vector>

#include "lp/core/ExactLP.h"

namespace qv::Exact {

// Machine words of a rational (numerator and denominator).
inline long long Limbs(const Q& q) {
    return static_cast<long long>(mpz_size(q.get_num_mpz_t()) + mpz_size(q.get_den_mpz_t()));
}
// Charges exact work as it is done; once the budget is spent the work ends
// (OutOfWork), however far it got: a step on long fractions may take seconds.
inline void Pay(Work& work, long long units) {
    work.Charge(units);
    if (work.Exhausted()) throw OutOfWork();
}

class Form {
public:
    Form(const Problem& p, const Box& box);
    Form(const Form&) = delete;  // it points into itself and into the box
    Form& operator=(const Form&) = delete;

    int m() const { return p_.m; }
    int n() const { return p_.n; }
    int N() const { return p_.n + p_.m; }
    const Problem& problem() const { return p_; }

    bool HasLower(int j) const { return hasLo_[static_cast<std::size_t>(j)] != 0; }
    bool HasUpper(int j) const { return hasUp_[static_cast<std::size_t>(j)] != 0; }
    const Q& Lower(int j) const { return *lo_[static_cast<std::size_t>(j)]; }
    const Q& Upper(int j) const { return *up_[static_cast<std::size_t>(j)]; }
    bool Fixed(int j) const { return HasLower(j) && HasUpper(j) && Lower(j) == Upper(j); }
    bool Below(int j, const Q& v) const { return HasLower(j) && v < Lower(j); }
    bool Above(int j, const Q& v) const { return HasUpper(j) && v > Upper(j); }
    Q Cost(int j) const { return j <= p_.n ? p_.c[static_cast<std::size_t>(j)] : Q(0); }
    // The value of a nonbasic column at the bound it sits at.
    Q NonbasicValue(int j, bool atUpper) const;
    // Which bound each column sits at, made to name a finite bound (1..N).
    std::vector<signed char> FixedAtUpper(const std::vector<signed char>& atUpper) const;

    // rhs (rows 0..m-1) -= a_j v.
    void SubtractColumn(std::vector<Q>& rhs, int j, const Q& v) const;
    // y (1..m) times a_j; row (0..m-1) times a_k.
    Q Dot(const std::vector<Q>& y, int j) const;
    Q RowDot(const Q* row, int k) const;
    // alpha = binv a_j.
    void Transform(const std::vector<Q>& binv, int j, std::vector<Q>& alpha) const;

    // The eliminations below charge `work`, when given, row by row, and throw
    // OutOfWork once it is spent.
    // The basis made valid: entries outside 1..N and repeated columns go, and
    // so does every column that depends on the others; logicals of the rows
    // left over take their places. `inverse`, when given, receives B^-1 where
    // nothing was repaired (the same elimination), and is emptied otherwise.
    std::vector<int> RepairedBasis(const std::vector<int>& basic, Work* work = nullptr,
                                   std::vector<Q>* inverse = nullptr) const;
    // B^-1 (m x m, row-major, row k for basis position k) of a valid basis.
    std::vector<Q> Inverse(const std::vector<int>& basic, Work* work = nullptr) const;

private:
    // Gauss-Jordan on the basis; positions that depend on the others are
    // marked in `dependent` and their rows of the result are left undefined;
    // rowFree, when asked, marks the rows no column took.
    std::vector<Q> Eliminate(const std::vector<int>& basic, std::vector<char>& dependent,
                             std::vector<char>* rowFree, Work* work) const;

    const Problem& p_;
    Q zero_;
    std::vector<const Q*> lo_, up_;  // the box's own numbers, or zero_
    std::vector<char> hasLo_, hasUp_;
};

// A basis as the block solves read it: each column's basis position (1..n+m,
// -1 when nonbasic), the basic decision columns S in basis order with their
// positions, and the rows R whose logical is not basic. B's block is rows R by
// columns S, square. Nothing when the basis is not m distinct columns of
// 1..n+m, or its block is not square.
struct BasisBlock {
    std::vector<int> position;
    std::vector<int> S, Spos, R;
};
std::optional<BasisBlock> SplitBasis(int m, int n, const std::vector<int>& basic);

// The start basis checked in integer arithmetic: its values, dual prices and
// reduced costs exactly. A result when the basis is optimal; nothing when it
// is not (or when the numbers are beyond the fast road), and the rational
// simplex goes on from it.
std::optional<Result> CheckBasis(const Problem& p, const Box& box, const Basis& start, Work& work);

// What the ranging reads of a basis: B^-1 a_j (by basis position) for every
// nonbasic column j (others empty), and B^-1 e_i for every row i (1..m).
// Entries are kept as num / den (den > 0), not reduced: the ratio tests
// compare many of them and keep few.
struct Fraction {
    mpz_class num, den = 1;
};
struct Tableau {
    std::vector<std::vector<Fraction>> column, unit;
};
// The same in integer arithmetic (big integers where a row's pass 64 bits);
// with `wanted` (1..n+m), only the nonbasic columns it marks, and the unit
// columns of the rows whose logical is basic or marked.
// Charged to `work` when given, column by column; OutOfWork once it is spent.
std::optional<Tableau> LiftedTableau(const Problem& p, const Box& box, const std::vector<int>& basic,
                                     const std::vector<char>* wanted = nullptr, Work* work = nullptr);
// B^-1 e_i for every row i from the columns: a nonbasic logical's column (empty
// when it was not solved), a basic logical's the unit vector at its position.
void SetUnitColumns(Tableau& t, const std::vector<int>& position, int n, int m);
// Only the row at basis position `pos` (a structural variable's): in every
// nonbasic column the entry at `pos` alone, the others 0; no unit columns.
std::optional<Tableau> LiftedTableauRow(const Problem& p, const Box& box, const std::vector<int>& basic, int pos,
                                        Work* work = nullptr);

}  // namespace qv::Exact
