#pragma once
// Pause and stop for the workers of one run. A worker passes the gate before every request, log
// line, row and list change: while paused it waits, once stopped it goes no further. The gate's
// lock also orders those outputs against a stop, so nothing a worker writes can follow the stop.

#include "web/request_gate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace caskwell {

class WorkGate : public RequestGate {
public:
    enum class Phase { Running, Ending, Stopped };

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

    std::mutex mutex_;
    std::condition_variable resumed_;
    bool paused_ = false;
    Phase phase_ = Phase::Running;
    std::atomic<bool> stopped_{false};
};

} // namespace caskwell
