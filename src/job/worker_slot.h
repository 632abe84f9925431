#pragma once
// One worker thread's place at its run's work gate: the copy slot it holds, if any. Installed as
// the thread's request gate, so that a wait before a retry lends the slot to another worker and
// the thread's next request takes one again.

#include "job/work_gate.h"

namespace caskwell {

class WorkerSlot : public RequestGate {
public:
    explicit WorkerSlot(WorkGate& gate) : gate_(gate) {}
    ~WorkerSlot() override { give(); }
    WorkerSlot(const WorkerSlot&) = delete;
    WorkerSlot& operator=(const WorkerSlot&) = delete;

    // Takes a slot to start an item, keeping the one held when it may (WorkGate::keepSlot);
    // false once the run was stopped.
    bool takeForItem();
    // Gives a held slot back.
    void give();
    // The number of the slot held, or held last (0 before the first).
    int number() const { return last_; }

    // Takes a slot back when the thread lent its own, then waits out a pause.
    bool admit() override;
    bool cancelled() const override { return gate_.cancelled(); }
    void beforeWait() override { give(); }

private:
    WorkGate& gate_;
    int held_ = 0;
    int last_ = 0;
};

} // namespace caskwell
