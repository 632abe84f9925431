#include "job/worker_slot.h"

namespace caskwell {

bool WorkerSlot::takeForItem() {
    if (held_ != 0) {
        if (gate_.keepSlot(held_))
            return true;
        held_ = 0; // given back
    }
    held_ = gate_.takeSlot(false);
    if (held_ != 0)
        last_ = held_;
    return held_ != 0;
}

void WorkerSlot::give() {
    if (held_ != 0)
        gate_.giveSlot(held_);
    held_ = 0;
}

bool WorkerSlot::admit() {
    if (held_ == 0) {
        held_ = gate_.takeSlot(true);
        if (held_ == 0)
            return false;
        last_ = held_;
    }
    return gate_.admit();
}

} // namespace caskwell
