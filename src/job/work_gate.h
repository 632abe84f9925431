#pragma once
// Pause and stop for the workers of one run. A worker passes the gate before every request, log
// line, row and list change: while paused it waits, once stopped it goes no further. The gate's
// lock also orders those outputs against a stop, so nothing a worker writes can follow the stop.
// The gate also holds the run's copy slots: a worker copies only while it holds one, so the run
// keeps more worker threads than slots and a worker that waits out a back-off lends its slot.

#include "web/request_gate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace caskwell {

class WorkGate : public RequestGate {
public:
    enum class Phase { Running, Ending, Stopped };

    explicit WorkGate(int slots);

    // Waits out a pause and until a copy slot is free; a worker returning to an item it began
    // (`returning`) goes before one that starts an item, so begun items end first. Returns the
    // slot's number (1 to the slot count), 0 once stopped.
    int takeSlot(bool returning);
    void giveSlot(int slot);
    // Lets a worker keep `slot` for its next item while no worker returning to a begun item
    // waits for one and the run is neither paused nor stopped, so that the same threads, with
    // their open connections, copy item after item; otherwise gives it back. Whether it is kept.
    bool keepSlot(int slot);

    void pause();
    void resume();

    // Running -> Stopped: wakes paused workers and aborts transfers in flight. False when the
    // run had already begun its end or was stopped before.
    bool stop();

    // Running -> Ending, by the last worker. False when the run was stopped.
    bool beginEnding();

    // Runs `output` unless the run was stopped, after waiting out a pause; returns whether it ran.
    template <class Output> bool emit(Output&& output) {
        std::unique_lock lock(mutex_);
        if (!waitWhilePaused(lock))
            return false;
        output();
        return true;
    }

    bool admit() override;
    bool cancelled() const override;

private:
    bool waitWhilePaused(std::unique_lock<std::mutex>& lock);
    int freeSlot() const;

    std::mutex mutex_;
    std::condition_variable changed_; // a resume, a stop, or a slot given back
    std::vector<bool> slotTaken_;
    int returningWaiters_ = 0;
    bool paused_ = false;
    Phase phase_ = Phase::Running;
    std::atomic<bool> stopped_{false};
};

} // namespace caskwell
