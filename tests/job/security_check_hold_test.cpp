/*
 * Checks SecurityCheckHold, which coordinates workers once one of them meets a security check. The
 * first worker to meet a check becomes its probe and owns it until it releases it. Meanwhile admit
 * holds other workers' requests to the check's hosts, and await blocks other workers until release
 * and the probe for its timed turn. probeNow cuts the probe's wait short, and stop ends every wait
 * with false. Blocking calls run through std::async so the test thread can see whether they are
 * still held.
 */
#include "job/security_check_hold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Two workers: `probe` meets the check first, `other` is any other one.
const int probeWorker = 1;
const int otherWorker = 2;
// Workers are told apart only by address, so any two distinct objects serve.
const SecurityCheckHold::Worker probe = &probeWorker;
const SecurityCheckHold::Worker other = &otherWorker;

// The page URL, the check's URL and the hosts whose requests are held. A host may carry a port,
// and the port is part of the match.
const SecurityCheckSight sight{
    "https://item.test/offer/1.html", "https://sec.test/q", {"item.test", "offer.test:8443"}};

// Whether `wait` is still waiting after a while.
bool stillWaiting(const std::future<bool>& wait) {
    // A result not ready within 50 ms counts as still blocked.
    return wait.wait_for(50ms) == std::future_status::timeout;
}

TEST(SecurityCheckHoldTest, ProbeWaitsGrowThenStayAtAMinute) {
    // Each probe doubles the wait from the 2 s base: 2, 4, 8, 16 and 32 s. The sixth would be 64 s
    // and is capped at 60 s, as is every later one.
    const std::vector<std::pair<int, std::chrono::milliseconds>> waits = {
        {1, 2s}, {2, 4s}, {3, 8s}, {4, 16s}, {5, 32s}, {6, 60s}, {20, 60s}};
    for (const auto& [probe, wait] : waits)
        EXPECT_EQ(securityProbeWait(probe, 2s), wait) << probe;
}

TEST(SecurityCheckHoldTest, OnlyTheFirstWorkerToMeetTheCheckProbesIt) {
    SecurityCheckHold hold;
    EXPECT_TRUE(hold.meet(probe, sight));
    EXPECT_FALSE(hold.meet(other, sight));
    EXPECT_FALSE(hold.meet(probe, sight)); // its next sight is the same check
    // Only the probe can release a check, and only once.
    EXPECT_FALSE(hold.release(other));
    EXPECT_TRUE(hold.release(probe));
    EXPECT_FALSE(hold.release(probe));
    EXPECT_TRUE(hold.meet(other, sight)); // a new check
}

TEST(SecurityCheckHoldTest, HoldsOtherWorkersRequestsToThePageHostsOnly) {
    SecurityCheckHold hold;
    EXPECT_TRUE(hold.admit(other, "https://item.test/offer/2.html")); // no check yet
    hold.meet(probe, sight);
    struct Case {
        SecurityCheckHold::Worker worker;
        const char* url;
        bool held;
    };
    const std::vector<Case> cases = {
        {other, "https://item.test/offer/2.html", true},
        {other, "https://ITEM.test/offer/2.html", true},
        {other, "https://offer.test:8443/post", true},
        {other, "https://offer.test/post", false}, // another port, another service
        {other, "https://img.test/a.jpg", false},
        {probe, "https://item.test/offer/1.html", false},
    };
    std::vector<std::future<bool>> held;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The lambda reads c by reference, which holds because cases outlives every task. A future
        // from std::async blocks in its destructor until its task ends, so held futures are kept
        // in a vector until release frees them, not dropped inside the loop.
        auto admitted = std::async(std::launch::async, [&] { return hold.admit(c.worker, c.url); });
        if (c.held) {
            EXPECT_TRUE(stillWaiting(admitted));
            held.push_back(std::move(admitted));
        } else {
            EXPECT_TRUE(admitted.get());
        }
    }
    hold.release(probe);
    for (auto& admitted : held)
        EXPECT_TRUE(admitted.get());
}

TEST(SecurityCheckHoldTest, OtherWorkersAwaitTheEndOfTheCheck) {
    // The argument is the probe's base wait. At 10 ms it ends long before the 50 ms check, so the
    // other worker is shown to wait for release, not for a timer.
    SecurityCheckHold hold(10ms);
    hold.meet(probe, sight);
    auto waiting = std::async(std::launch::async, [&] { return hold.await(other); });
    EXPECT_TRUE(stillWaiting(waiting)); // longer than the probe's wait
    hold.release(probe);
    EXPECT_TRUE(waiting.get());
    EXPECT_TRUE(hold.await(other)); // no check: at once
}

TEST(SecurityCheckHoldTest, TheProbeWaitsItsTurn) {
    SecurityCheckHold hold(100ms);
    hold.meet(probe, sight);
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(hold.await(probe));
    // The probe's first turn comes after one base wait, as securityProbeWait(1, base) equals the
    // base.
    EXPECT_GE(Clock::now() - start, 100ms);
}

TEST(SecurityCheckHoldTest, ContinueLetsTheProbeGoAtOnce) {
    SecurityCheckHold hold(1h);
    hold.meet(probe, sight);
    auto turn = std::async(std::launch::async, [&] { return hold.await(probe); });
    EXPECT_TRUE(stillWaiting(turn));
    // probeNow ends the probe's one-hour wait at once; the 10 s bound keeps a broken hold from
    // hanging the test.
    hold.probeNow();
    ASSERT_EQ(turn.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(turn.get());
}

TEST(SecurityCheckHoldTest, StopEndsEveryWaitForGood) {
    SecurityCheckHold hold(1h);
    hold.meet(probe, sight);
    auto probing = std::async(std::launch::async, [&] { return hold.await(probe); });
    auto awaiting = std::async(std::launch::async, [&] { return hold.await(other); });
    auto requesting =
        std::async(std::launch::async, [&] { return hold.admit(other, "https://item.test/x"); });
    EXPECT_TRUE(stillWaiting(requesting));
    hold.stop();
    EXPECT_FALSE(probing.get());
    EXPECT_FALSE(awaiting.get());
    EXPECT_FALSE(requesting.get());
    // Once stopped, the hold refuses new checks as well.
    EXPECT_FALSE(hold.meet(other, sight));
}

} // namespace
} // namespace caskwell
