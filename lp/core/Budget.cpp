#include "lp/core/Budget.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

Budget::Budget(long long limit, double seconds, ProgressPoll poll)
    : limit_(limit), seconds_(seconds), poll_(std::move(poll)) {
    if (seconds_ > 0 || poll_) {
        start_ = std::chrono::steady_clock::now();
        nextLook_ = kLookEvery;
    }
}

double Budget::Seconds() const {
    if (seconds_ <= 0 && !poll_) return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Budget::Look() {
    if (seconds_ <= 0 && !poll_) return;
    nextLook_ = used_ + kLookEvery;
    const double t = Seconds();
    if (seconds_ > 0 && t > seconds_) ended_ = true;
    // In the last allowance the Solve no longer asks whether to stop.
    if (poll_ && !overtime_) {
        progress.seconds = t;
        if (poll_(progress)) stopped_ = ended_ = true;
    }
}

Budget Budget::Afterwards() const {
    Budget b(limit_);
    b.seconds_ = seconds_;
    b.start_ = start_;
    if (seconds_ > 0) b.nextLook_ = kLookEvery;
    return b;
}

void Budget::Overtime() {
    if (overtime_) return;
    overtime_ = true;
    if (limit_ > 0) limit_ = used_ + limit_ / 20;
    if (seconds_ > 0) seconds_ = Seconds() + seconds_ / 20;
    ended_ = false;  // Stopped() keeps telling why
}

long long ExactCost(long long limbs) {
    // 400 limbs^1.4, looked up for the usual sizes (an operation is charged
    // once each, so this must cost little beside the cheapest of them).
    static const std::array<long long, 1025> table = [] {
        std::array<long long, 1025> t{};
        for (std::size_t l = 0; l < t.size(); ++l) t[l] = std::llround(400 * std::pow(static_cast<double>(l < 1 ? 1 : l), 1.4));
        return t;
    }();
    if (limbs < 1) limbs = 1;
    if (limbs < static_cast<long long>(table.size())) return table[static_cast<std::size_t>(limbs)];
    return std::llround(400 * std::pow(static_cast<double>(limbs), 1.4));
}

long long ProductCost(long long a, long long b) {
    const double words = static_cast<double>(std::max(a, 1LL)) * static_cast<double>(std::max(b, 1LL));
    // 24 n^1.31 for n x n words, n^2 below about 100.
    return 70 + std::llround(std::min(words, 24 * std::pow(words, 0.655)));
}

}  // namespace qv
