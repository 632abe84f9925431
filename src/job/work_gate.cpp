#include "job/work_gate.h"

namespace caskwell {

void WorkGate::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WorkGate::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    resumed_.notify_all();
}

bool WorkGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (phase_ != Phase::Running)
            return false;
        phase_ = Phase::Stopped;
        stopped_ = true;
    }
    resumed_.notify_all();
    return true;
}

bool WorkGate::beginEnding() {
    std::lock_guard lock(mutex_);
    if (phase_ != Phase::Running)
        return false;
    phase_ = Phase::Ending;
    return true;
}

bool WorkGate::waitWhilePaused(std::unique_lock<std::mutex>& lock) {
    resumed_.wait(lock, [this] { return !paused_ || phase_ == Phase::Stopped; });
    return phase_ != Phase::Stopped;
}

bool WorkGate::admit() {
    std::unique_lock lock(mutex_);
    return waitWhilePaused(lock);
}

bool WorkGate::cancelled() const {
    return stopped_;
}

} // namespace caskwell
