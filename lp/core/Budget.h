#pragma once
// The work of one Solve, counted in units against one limit: the floating
// engine, the integer search and every piece of exact work charge the same
// meter, so a Solve ends at its limit whichever of them spent it.
namespace qv {

class Budget {
public:
    Budget() = default;
    // limit 0: none.
    explicit Budget(long long limit, long long used = 0) : limit_(limit), used_(used) {}

    void Charge(long long units) { used_ += units; }
    bool Exhausted() const { return limit_ > 0 && used_ > limit_; }
    long long used() const { return used_; }
    long long limit() const { return limit_; }

private:
    long long limit_ = 0;
    long long used_ = 0;
};

}  // namespace qv
