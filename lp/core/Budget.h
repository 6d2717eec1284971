#pragma once
// The work of one Solve, counted in units against one limit: the floating
// engine, the integer search and every piece of exact work charge the same
// meter, so a Solve ends at its limit whichever of them spent it.
//
// A unit is about 0.4 ns of the floating engine's work; exact work is charged
// by the size of the numbers it works on (ExactCost), so the count follows
// time on long fractions as well. The count is deterministic: tests see the
// same outcome under any build. The program's Solve adds a deadline in seconds
// as a backstop for whatever the count misses, and a poll of its progress,
// which may ask it to stop; both are looked at every few milliseconds of work
// and at every node of a search.
#include <chrono>

#include "lp/core/SolveProgress.h"

namespace qv {

class Budget {
public:
    Budget() = default;
    // limit 0: none.
    explicit Budget(long long limit, long long used = 0) : limit_(limit), used_(used) {}
    // seconds 0: no deadline; poll empty: nobody watches.
    Budget(long long limit, double seconds, ProgressPoll poll);

    void Charge(long long units) {
        used_ += units;
        if (used_ >= nextLook_) Look();
    }
    bool Exhausted() const { return ended_ || (limit_ > 0 && used_ > limit_); }
    long long used() const { return used_; }
    long long limit() const { return limit_; }
    // The user asked the Solve to stop (Exhausted then holds).
    bool Stopped() const { return stopped_; }
    // Reads the clock and lets the watcher look at `progress`; a search calls it
    // at every node, so that what the watcher sees follows the nodes exactly.
    void Look();
    // What the Solve tells of itself; the engine keeps it up to date.
    SolveProgress progress;
    // Once the limit is met (or Stop pressed) with an answer in hand: a last
    // allowance of a twentieth of the limit and of the time, to work out what is
    // shown of that answer. Given once; a Stop is not undone.
    void Overtime();
    // Seconds since the Solve began (0 without a deadline or watcher).
    double Seconds() const;
    // For the exact numbers a window works out once the Solve has ended: the
    // same limit afresh and the same deadline, nobody watching.
    Budget Afterwards() const;

private:
    static constexpr long long kLookEvery = 1LL << 22;  // about 2 ms of work
    long long limit_ = 0;
    long long used_ = 0;
    long long nextLook_ = static_cast<long long>(1) << 62;
    double seconds_ = 0;
    ProgressPoll poll_;
    std::chrono::steady_clock::time_point start_{};
    bool ended_ = false, stopped_ = false, overtime_ = false;
};

// What one exact operation (a -= f b, say) costs in units, on numbers of
// `limbs` machine words (numerator and denominator together, or one integer).
// Measured on GMP's rationals with unrelated denominators, whose gcds dominate:
// about 0.25 us at 2 limbs, 12 us at 20, 80 us at 100 and 1 ms at 600, which
// grows about as limbs^1.4 once GMP's subquadratic algorithms take over. The
// counts it multiplies are of the operations a step performs (an entry that
// is zero is skipped and not counted), so a unit stays about 0.45 ns on long
// fractions as on the floating engine (bench/solve_limit_bench.cpp,
// BM_BudgetKept).
long long ExactCost(long long limbs);
// A product of integers of a and b machine words (no gcd): the call, and
// GMP's schoolbook multiply at about 0.45 ns a product of two words, which
// its subquadratic ones beat from about 100 words (4.6 us at 100 x 100, 92 us
// at 1000 x 1000).
long long ProductCost(long long a, long long b);

}  // namespace qv
