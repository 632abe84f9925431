/*
 * Builds image names that never repeat: clockStamp reads the clock, imageStamp forces stamps
 * upward across all threads through the shared lastStamp, and imageNameAt hashes the stamp
 * together with the title and offer id.
 */
#include "engine/item/image_name.h"

#include "bytes/md5.h"
#include "text/gbk_codec.h"
#include "text/time_stamp.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace caskwell {

namespace {

std::atomic<long long> lastStamp{std::numeric_limits<long long>::min()};

} // namespace

long long clockStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const long long milliseconds =
        duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Whole seconds come from the local-time text and milliseconds from the epoch count; for
    // example, a count ending in 1234 adds 234.
    return std::stoll(timeStampText(local)) * 1000 + milliseconds % 1000;
}

long long imageStamp() {
    const long long now = clockStamp();
    long long previous = lastStamp.load();
    long long stamp = 0;
    // The compare-exchange retries whenever another thread moved lastStamp meanwhile, reloading
    // previous each time; for example, now 500 after a previous 500 gives 501.
    do {
        stamp = now > previous ? now : previous + 1;
    } while (!lastStamp.compare_exchange_weak(previous, stamp));
    return stamp;
}

std::string imageNameAt(long long stamp, std::string_view title, std::string_view offerId) {
    return md5Hex(toGbk(std::to_string(stamp) + std::string(title) + std::string(offerId)));
}

std::string imageName(std::string_view title, std::string_view offerId) {
    return imageNameAt(imageStamp(), title, offerId);
}

} // namespace caskwell
