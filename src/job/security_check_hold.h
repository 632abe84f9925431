#pragma once
// The marketplace's security check, once for the whole run. The first worker whose page comes
// back as the check starts the hold and becomes its probe: it alone asks for the blocked page
// again, after growing waits, until a page comes without the check. Meanwhile every other worker
// finishes the request it is in and waits before its next request to the marketplace's page
// hosts; requests to other hosts (pictures, catalogue services) go on. Each request the
// marketplace sees during the check tells it again that a robot is there, so the hold keeps them
// to one per probe.

#include "job/item_engine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The wait before probe number `probe` (1, 2, ...): `first` doubled for each probe up to the
// fifth (2, 4, 8, 16, 32 s for 2 s), then 30 times `first` (every 60 s).
std::chrono::milliseconds securityProbeWait(int probe, std::chrono::milliseconds first);

class SecurityCheckHold {
public:
    // Who meets the check: one value per worker thread.
    using Worker = const void*;
    using Clock = std::chrono::steady_clock;

    explicit SecurityCheckHold(std::chrono::milliseconds firstProbeWait = std::chrono::seconds(2))
        : firstProbeWait_(firstProbeWait) {}

    // `worker`'s page came back as the check. True when no check was in force: the hold begins,
    // holding requests to `sight.pageHosts`, with `worker` as its probe.
    bool meet(Worker worker, const SecurityCheckSight& sight);
    // Waits before `worker` asks for its blocked page again: the probe until its next probe is
    // due (or probeNow()), any other worker until the hold ends. False once stopped.
    bool await(Worker worker);
    // Ends the hold when `worker` is its probe (its page came without the check, or its item
    // ended otherwise): every waiting worker goes on. How long the hold lasted, when it ended it.
    std::optional<Clock::duration> release(Worker worker);
    // Whether a check is in force.
    bool inForce() const { return active_; }
    // Whether the hold keeps a request to `url` from `worker` back now: one to a held host, from
    // a worker that is not the probe.
    bool holdsBack(Worker worker, std::string_view url) const;
    // Waits while the hold keeps that request back. False once stopped.
    bool admit(Worker worker, std::string_view url);

    // The probe goes at once ("继续" during the check).
    void probeNow();
    // Every wait ends, now and later.
    void stop();

private:
    bool holdsLocked(Worker worker, std::string_view url) const;

    const std::chrono::milliseconds firstProbeWait_;
    std::atomic<bool> active_{false}; // read without the lock by admit(), the common path
    mutable std::mutex mutex_;        // guards the fields below and the changes of active_
    std::condition_variable changed_;
    Worker probe_ = nullptr;
    std::vector<std::string> heldHosts_;
    Clock::time_point since_;
    Clock::time_point lastProbe_;
    int probes_ = 0;
    bool probeNow_ = false;
    bool stopped_ = false;
};

} // namespace caskwell
