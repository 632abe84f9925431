/*
 * Checks image naming. imageNameAt gives a 32-hex-digit digest of the GBK bytes of a stamp, a
 * title and an offer id. clockStamp is compared against timeStampText of local time. imageName and
 * imageStamp must never repeat, whether called in a row or from several threads.
 */
#include "engine/item/image_name.h"

#include "text/time_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

namespace caskwell {
namespace {

// A fixed stamp makes the digest reproducible, so any change in byte encoding or field order
// changes this value.
TEST(ImageNameTest, DigestOfTheGbkBytesOfStampTitleAndOfferId) {
    EXPECT_EQ(imageNameAt(-30895123456789, "夏季连衣裙", "556677"),
              "c698a0ec51f08bb32f882bc9e8a17f3f");
}

TEST(ImageNameTest, StampCountsMillisecondsFromTheYear3000) {
    // Not time(), whose coarse clock may still show the previous second.
    const auto now = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    const std::time_t before = now();
    const long long stamp = clockStamp();
    const std::time_t after = now();
    std::tm first{};
    std::tm last{};
    localtime_r(&before, &first);
    localtime_r(&after, &last);
    // The milliseconds are added to the (negative) seconds.
    EXPECT_GE(stamp, std::stoll(timeStampText(first)) * 1000);
    EXPECT_LE(stamp, std::stoll(timeStampText(last)) * 1000 + 999);
}

TEST(ImageNameTest, NamesMadeInARowDiffer) {
    std::set<std::string> names;
    // The calls come in a tight loop, so uniqueness cannot rest on the clock moving between them.
    for (int i = 0; i < 2000; ++i)
        names.insert(imageName("标题", "1"));
    EXPECT_EQ(names.size(), 2000u);
}

TEST(ImageNameTest, WorkersNeverShareAStamp) {
    std::mutex mutex;
    std::set<long long> stamps;
    std::vector<std::thread> workers;
    // Five threads take 500 stamps each. The set reaches 2500 only if no two calls anywhere shared
    // a stamp. The mutex guards only the set.
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                const long long stamp = imageStamp();
                std::lock_guard lock(mutex);
                stamps.insert(stamp);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(stamps.size(), 2500u);
}

} // namespace
} // namespace caskwell
