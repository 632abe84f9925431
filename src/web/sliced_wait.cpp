/*
 * Sleeps in 50 ms slices, asking goOn before each. A 120 ms wait sleeps 50, 50 and 20 ms, then
 * asks one last time.
 */
#include "web/sliced_wait.h"

#include <algorithm>
#include <thread>

namespace caskwell {

namespace {
constexpr std::chrono::milliseconds waitSlice{50};
} // namespace

bool waitInSlices(std::chrono::milliseconds wait, const std::function<bool()>& goOn) {
    for (std::chrono::milliseconds left = wait;; left -= waitSlice) {
        if (!goOn())
            return false;
        if (left <= std::chrono::milliseconds::zero())
            return true;
        std::this_thread::sleep_for(std::min(left, waitSlice));
    }
}

} // namespace caskwell
