/*
 * One process-wide WebLimits value, read and replaced under one mutex so a thread never copies a
 * half-written value.
 */
#include "web/web_limits.h"

#include <mutex>

namespace caskwell {

namespace {

std::mutex limitsMutex;
WebLimits currentLimits;

} // namespace

WebLimits webLimits() {
    std::lock_guard lock(limitsMutex);
    return currentLimits;
}

void setWebLimits(const WebLimits& limits) {
    std::lock_guard lock(limitsMutex);
    currentLimits = limits;
}

} // namespace caskwell
