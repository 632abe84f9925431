/*
 * Keeps the current unpack limit in an atomic, starting at the default, so threads can read and
 * set it at the same time.
 */
#include "bytes/unpack_limit.h"

#include <atomic>

namespace caskwell {

namespace {

std::atomic<std::size_t> currentLimit{defaultUnpackLimit};

} // namespace

std::size_t unpackLimit() {
    return currentLimit.load();
}

void setUnpackLimit(std::size_t bytes) {
    currentLimit.store(bytes);
}

} // namespace caskwell
