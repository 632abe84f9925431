#pragma once
// The request gate of a thread whose work can only be called off: its requests go until it is
// aborted, and the abort ends a transfer in flight.

#include "web/request_gate.h"

#include <atomic>

namespace caskwell {

class AbortGate : public RequestGate {
public:
    void abort() { aborted_ = true; }

    bool admit() override { return !aborted_.load(); }
    bool cancelled() const override { return aborted_.load(); }

private:
    std::atomic<bool> aborted_{false};
};

} // namespace caskwell
