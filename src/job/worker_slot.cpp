/*
 * Ties one thread's copy slot to its run's gate and security-check hold, lending the slot during
 * any wait and taking it back before the next request.
 */
#include "job/worker_slot.h"

namespace caskwell {

bool WorkerSlot::takeForItem() {
    // An item begun now would only wait for the check with its first request.
    if (hold_.inForce()) {
        give();
        if (!hold_.await(this))
            return false;
    }
    if (held_ != 0) {
        if (gate_.keepSlot(held_))
            return true;
        // keepSlot already freed it, so clearing held_ keeps give() from freeing a slot another
        // worker may now hold.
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
        // Taken as a returner, since the thread lent its slot in the middle of an item.
        held_ = gate_.takeSlot(true);
        if (held_ == 0)
            return false;
        last_ = held_;
    }
    return gate_.admit();
}

bool WorkerSlot::admitRequest(std::string_view url) {
    while (admit()) {
        if (!hold_.holdsBack(this, url))
            return true;
        give();
        if (!hold_.admit(this, url))
            return false;
    }
    return false;
}

} // namespace caskwell
