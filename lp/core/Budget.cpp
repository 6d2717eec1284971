#include "lp/core/Budget.h"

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

}  // namespace qv
