/*
 * Checks RequestPacer, which is built from a rate in requests per second and a list of page hosts.
 * paces() decides whether an address is paced at all. pace() waits for the host's next slot and
 * asks its callback whether to keep waiting.
 */
#include "web/request_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;
using Clock = RequestPacer::Clock;

TEST(RequestPacerTest, PacesThePageHostsAndTheHostsOfTheirDomains) {
    // A listed host also covers the other hosts of its registered domain. Entries with a port
    // match only that port, and the mixed-case entry still matches lower-case addresses.
    const RequestPacer pacer(1, {"Detail.1688.com", "127.0.0.1:8443", "", "localhost:9000"});
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://detail.1688.com/offer/1.html", true},
        {"https://shop123.1688.com/page/offerlist.htm", true}, // a shop beside the item pages
        {"http://1688.com/", true},
        {"https://x1688.com/", false},
        {"https://cbu01.alicdn.com/img/1.jpg", false},
        {"https://127.0.0.1:8443/offer/1.html", true},
        {"https://127.0.0.1:9443/offer/1.html", false}, // another service of the same machine
        {"http://localhost:9000/q", true},
        {"http://shop.localhost:9000/q", false}, // no domain anybody registers
        {"not an address", false},
    };
    for (const auto& [url, paced] : cases)
        EXPECT_EQ(pacer.paces(url), paced) << url;
}

TEST(RequestPacerTest, EachHostGetsItsRequestsAtTheRateOverAllThreads) {
    // 100 ms apart, give or take 10; what is measured also holds the threads' own delays.
    RequestPacer pacer(10, {"a.example.com", "b.example.com"});
    std::mutex mutex;
    std::map<std::string, std::vector<Clock::time_point>> sent;
    std::vector<std::thread> threads;
    // Two threads share each host, with five requests each. So each host's ten send times must be
    // at least 60 ms apart, whichever thread sent them.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            const std::string url = t % 2 ? "https://a.example.com/" : "https://b.example.com/";
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(pacer.pace(url, [] { return true; }));
                const std::lock_guard lock(mutex);
                sent[url].push_back(Clock::now());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(sent.size(), 2u);
    for (auto& [url, times] : sent) {
        std::ranges::sort(times);
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_GE(times[i] - times[i - 1], 60ms) << url << " request " << i;
    }
}

TEST(RequestPacerTest, AStopEndsTheWait) {
    // The first request goes out at once; the second would have to wait about 1000 s.
    RequestPacer pacer(0.001, {"a.example.com"}); // one request in 1000 s
    EXPECT_TRUE(pacer.pace("https://a.example.com/", [] { return true; }));
    const Clock::time_point start = Clock::now();
    // A callback that returns false ends the wait, and pace then returns false.
    EXPECT_FALSE(pacer.pace("https://a.example.com/", [] { return false; }));
    EXPECT_LT(Clock::now() - start, 10s);
    // An unpaced host goes through even with a callback that would stop the wait.
    EXPECT_TRUE(pacer.pace("https://elsewhere.test/", [] { return false; })); // not paced
}

} // namespace
} // namespace caskwell
