/*
 * Coordinates a run's workers under one mutex and one condition variable: pause, resume, stop and
 * every freed slot notify it, and each waiter rechecks its own predicate. Slots are taken flags,
 * claimed lowest first. A count of returning waiters makes workers that start items stand back.
 * The phase leaves Running only once, through stop or beginEnding.
 */
#include "job/work_gate.h"

#include <algorithm>

namespace caskwell {

// Clamped to at least one slot: WorkGate(0) or WorkGate(-3) still gets slot 1.
WorkGate::WorkGate(int slots) : slotTaken_(static_cast<std::size_t>(std::max(slots, 1)), false) {}

int WorkGate::takeSlot(bool returning) {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so starting workers see it in their predicate at once.
    if (returning)
        ++returningWaiters_;
    changed_.wait(lock, [&] {
        return phase_ == Phase::Stopped ||
               (!paused_ && freeSlot() != 0 && (returning || returningWaiters_ == 0));
    });
    if (returning) {
        // Starting workers may have stood back for this one only.
        --returningWaiters_;
        changed_.notify_all();
    }
    if (phase_ == Phase::Stopped)
        return 0;
    const int slot = freeSlot();
    // Nonzero here: the predicate required a free slot, and a stopped run has already returned
    // above.
    slotTaken_[static_cast<std::size_t>(slot - 1)] = true;
    return slot;
}

void WorkGate::giveSlot(int slot) {
    {
        std::lock_guard lock(mutex_);
        slotTaken_.at(static_cast<std::size_t>(slot - 1)) = false;
    }
    changed_.notify_all();
}

bool WorkGate::keepSlot(int slot) {
    {
        std::lock_guard lock(mutex_);
        // An Ending or Stopped run, a pause or a waiting returner makes the slot go back.
        if (phase_ == Phase::Running && !paused_ && returningWaiters_ == 0)
            return true;
        slotTaken_.at(static_cast<std::size_t>(slot - 1)) = false;
    }
    changed_.notify_all();
    return false;
}

int WorkGate::freeSlot() const {
    const auto free = std::find(slotTaken_.begin(), slotTaken_.end(), false);
    // Slot numbers are the index plus one, so 0 can mean none: flags {true, false, false} give 2.
    return free == slotTaken_.end() ? 0 : static_cast<int>(free - slotTaken_.begin()) + 1;
}

void WorkGate::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WorkGate::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

bool WorkGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (phase_ != Phase::Running)
            return false;
        phase_ = Phase::Stopped;
        // An atomic copy, so that cancelled() can read it without the lock.
        stopped_ = true;
    }
    changed_.notify_all();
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
    changed_.wait(lock, [this] { return !paused_ || phase_ == Phase::Stopped; });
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
