#pragma once
// One worker thread's place at its run's work gate: the copy slot it holds, if any. Installed as
// the thread's request gate, so that a wait before a retry lends the slot to another worker and
// the thread's next request takes one again. Its requests to the marketplace's page hosts also
// wait out the run's security-check hold.

#include "job/security_check_hold.h"
#include "job/work_gate.h"

namespace caskwell {

class WorkerSlot : public RequestGate {
public:
    WorkerSlot(WorkGate& gate, SecurityCheckHold& hold) : gate_(gate), hold_(hold) {}
    ~WorkerSlot() override { give(); }
    WorkerSlot(const WorkerSlot&) = delete;
    WorkerSlot& operator=(const WorkerSlot&) = delete;

    // Takes a slot to start an item, keeping the one held when it may (WorkGate::keepSlot), once
    // no security check holds the run; false once the run was stopped.
    bool takeForItem();
    // Gives a held slot back.
    void give();
    // The number of the slot held, or held last (0 before the first).
    int number() const { return last_; }

    // Takes a slot back when the thread lent its own, then waits out a pause.
    bool admit() override;
    // As admit(); a request the security-check hold keeps back waits for it with the slot lent.
    bool admitRequest(std::string_view url) override;
    bool cancelled() const override { return gate_.cancelled(); }
    void beforeWait() override { give(); }

private:
    WorkGate& gate_;
    SecurityCheckHold& hold_;
    int held_ = 0;
    int last_ = 0;
};

} // namespace caskwell
