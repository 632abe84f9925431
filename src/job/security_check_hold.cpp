/*
 * Coordinates worker threads during the marketplace's security check through one mutex and one
 * condition variable. meet() starts a hold, await() paces the probe and parks the other workers,
 * admit() holds back their page requests, and release() or stop() wakes every waiter.
 */
#include "job/security_check_hold.h"

#include "web/url.h"

#include <algorithm>

namespace caskwell {

std::chrono::milliseconds securityProbeWait(int probe, std::chrono::milliseconds first) {
    constexpr int doublings = 5;
    if (probe > doublings)
        return first * 30;
    // A probe number below 1 counts as the first. With a 2 s first wait, probe 3 waits 2 × 4 = 8
    // s, and probe 6 and every later one waits 60 s.
    return first * (1 << (std::max(probe, 1) - 1));
}

bool SecurityCheckHold::meet(Worker worker, const SecurityCheckSight& sight) {
    std::lock_guard lock(mutex_);
    // A check met while a hold is on, or after stop, starts no second hold. A new hold resets the
    // probe count, so the waits grow from the first one again.
    if (active_ || stopped_)
        return false;
    probe_ = worker;
    heldHosts_ = sight.pageHosts;
    since_ = lastProbe_ = Clock::now();
    probes_ = 0;
    probeNow_ = false;
    active_ = true;
    return true;
}

bool SecurityCheckHold::await(Worker worker) {
    std::unique_lock lock(mutex_);
    if (active_ && worker == probe_) {
        // The count is raised first, so the probe's first await uses the first wait.
        const Clock::time_point due = lastProbe_ + securityProbeWait(++probes_, firstProbeWait_);
        changed_.wait_until(lock, due, [&] { return stopped_ || probeNow_; });
        probeNow_ = false;
        lastProbe_ = Clock::now();
    } else {
        changed_.wait(lock, [&] { return stopped_ || !active_; });
    }
    return !stopped_;
}

std::optional<SecurityCheckHold::Clock::duration> SecurityCheckHold::release(Worker worker) {
    std::optional<Clock::duration> lasted;
    {
        std::lock_guard lock(mutex_);
        if (!active_ || worker != probe_)
            return std::nullopt;
        active_ = false;
        probe_ = nullptr;
        lasted = Clock::now() - since_;
    }
    // Waiters are notified after the lock is let go, so a woken waiter does not at once block on
    // it.
    changed_.notify_all();
    return lasted;
}

// Called with mutex_ held; the probe is never held back.
bool SecurityCheckHold::holdsLocked(Worker worker, std::string_view url) const {
    if (!active_ || worker == probe_)
        return false;
    return std::ranges::find(heldHosts_, urlHost(url, true)) != heldHosts_.end();
}

bool SecurityCheckHold::holdsBack(Worker worker, std::string_view url) const {
    if (!active_)
        return false;
    std::lock_guard lock(mutex_);
    return holdsLocked(worker, url);
}

bool SecurityCheckHold::admit(Worker worker, std::string_view url) {
    // active_ is read without the lock only as a fast path; the predicate checked under the lock
    // decides.
    if (!active_)
        return true;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !holdsLocked(worker, url); });
    return !stopped_;
}

void SecurityCheckHold::probeNow() {
    {
        std::lock_guard lock(mutex_);
        probeNow_ = true;
    }
    changed_.notify_all();
}

void SecurityCheckHold::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

} // namespace caskwell
