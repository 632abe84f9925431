#pragma once
// A wait that a stop can end early: it sleeps in short slices and asks before each of them, and
// once more at the end, whether to go on.

#include <chrono>
#include <functional>

namespace caskwell {

// Sleeps `wait` in slices of at most 50 ms, calling `goOn` before each slice and after the last
// one. Returns false as soon as `goOn` does (the wait is cut short), else true. Time spent inside
// `goOn` (such as a pause it waits out) does not count towards `wait`.
bool waitInSlices(std::chrono::milliseconds wait, const std::function<bool()>& goOn);

} // namespace caskwell
