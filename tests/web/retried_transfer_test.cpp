// Downloads whose outcome is known: transient failures are tried again, persisting ones are
// noted for the item, final answers stay answers, and limits end hostile answers.
#include "market_fixture.h"

#include "web/download_failures.h"
#include "web/fallback_fetch.h"
#include "web/fetch.h"
#include "web/request_gate.h"
#include "web/retried_transfer.h"
#include "web/timed_download.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;

using RetriedTransferTest = MarketTest;

TEST_F(RetriedTransferTest, TransientFailuresAreTriedAgainAndPersistingOnesNoted) {
    struct Case {
        std::string kind;
        int fails;
        std::string body;    // what fetch gives back; "*": whatever arrived
        bool noted;          // a failure is noted for the item
        std::uint64_t tries; // requests the market saw
        std::string reason;  // part of the noted reason
    };
    const std::vector<Case> cases{
        {"reset", 2, "ok", false, 3, ""},
        {"cut", 3, "ok", false, 4, ""},
        {"not-http", 1, "ok", false, 2, ""},
        {"503", 3, "ok", false, 4, ""},
        {"429", 1, "ok", false, 2, ""},
        {"503", 9, "failed 503", true, 4, "HTTP 503"},
        {"reset", 9, "*", true, 4, ""},
        {"cut", 9, "*", true, 4, ""},
        {"not-http", 9, "*", true, 4, ""},
        {"404", 9, "failed 404", false, 1, ""}, // a final answer is not tried again
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " x" + std::to_string(c.fails));
        const std::string target = "/diag/flaky?key=t" + std::to_string(++key) + "&kind=" + c.kind +
                                   "&fails=" + std::to_string(c.fails);
        const DownloadFailureRecord failures;
        const std::string body = fetch(http(target));
        if (c.body != "*") {
            EXPECT_EQ(body, c.body);
        }
        // curl itself sends a request once more when a kept-alive connection was reset.
        EXPECT_GE(market->requestCount(target), c.tries);
        EXPECT_LE(market->requestCount(target), c.tries + (c.kind == "reset" ? 1 : 0));
        ASSERT_EQ(failures.failure().has_value(), c.noted);
        if (c.noted) {
            EXPECT_EQ(failures.failure()->address, http(target));
            EXPECT_NE(failures.failure()->reason.find(c.reason), std::string::npos);
        }
    }
}

TEST_F(RetriedTransferTest, EveryRequestPathTriesAgain) {
    const std::string target = "/diag/flaky?key=paths&kind=reset&fails=1";
    const DownloadFailureRecord failures;
    EXPECT_EQ(imageRefetch(http(target)), "ok");
    EXPECT_EQ(fallbackFetch(http("/diag/flaky?key=paths2&kind=503&fails=2")), "ok");
    EXPECT_EQ(timedDownload(http("/diag/flaky?key=paths3&kind=cut&fails=3")), "ok");
    EXPECT_FALSE(failures.failure());
}

TEST_F(RetriedTransferTest, HostileAnswersFailAtOnceWithoutRetries) {
    WebLimits limits = shortLimits();
    limits.pageBytes = 1 << 20;
    setWebLimits(limits);
    struct Case {
        std::string address;
        std::string reason;
    };
    const std::vector<Case> cases{
        {http("/diag/endless"), "larger than"},
        {http("/diag/big?bytes=3000000"), "larger than"},
        {http("/offer/666000000006.html"), "larger than"}, // announces 8 GiB
        {https("/offer/666000000007.html"), "https to http"},
        {https("/diag/redirect?to=" + http("/diag/echo")), "https to http"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::uint64_t before = market->requestCount();
        const DownloadFailureRecord failures;
        EXPECT_LE(fetch(c.address).size(), limits.pageBytes);
        ASSERT_TRUE(failures.failure());
        EXPECT_NE(failures.failure()->reason.find(c.reason), std::string::npos)
            << failures.failure()->reason;
        EXPECT_EQ(market->requestCount() - before, 1u); // not tried again
    }
}

TEST_F(RetriedTransferTest, AWholeExchangeMeetsItsTotalLimit) {
    WebLimits limits = shortLimits();
    limits.total = 1s;
    limits.pageBytes = std::size_t{1} << 40; // the endless body would never reach it
    setWebLimits(limits);
    const DownloadFailureRecord failures;
    const auto start = std::chrono::steady_clock::now();
    fetch(http("/diag/endless"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(failures.failure());
}

class StoppingGate : public RequestGate {
public:
    bool admit() override { return true; }
    bool cancelled() const override { return stopped.load(); }
    std::atomic<bool> stopped{false};
};

TEST_F(RetriedTransferTest, AStopEndsTheWaitBeforeATry) {
    WebLimits limits = shortLimits();
    limits.retryDelay = 10s;
    setWebLimits(limits);
    StoppingGate gate;
    const ScopedRequestGate scope(&gate);
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        gate.stopped = true;
    });
    const DownloadFailureRecord failures;
    const auto start = std::chrono::steady_clock::now();
    fetch(http("/diag/flaky?key=stop&kind=503&fails=9"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(failures.failure()); // a stopped download is no failure of the item
    stopper.join();
}

// Records the calls a download makes on the thread's gate.
class RecordingGate : public RequestGate {
public:
    bool admit() override {
        calls += "admit ";
        return true;
    }
    bool cancelled() const override { return false; }
    void beforeWait() override { calls += "wait "; }
    std::string calls;
};

TEST_F(RetriedTransferTest, EveryBackOffIsAnnouncedBeforeItsWaitAndEndsWithAnAdmission) {
    // A gate that lends the thread's share during the wait must get it back before the next try.
    RecordingGate gate;
    const ScopedRequestGate scope(&gate);
    EXPECT_EQ(fetch(http("/diag/flaky?key=lend&kind=503&fails=2")), "ok");
    EXPECT_EQ(gate.calls, "admit wait admit wait admit ");
}

TEST(RetryWait, GrowsFromTheFirstWaitWithAQuarterOfJitter) {
    for (int retry = 1; retry <= 3; ++retry) {
        const auto wait = retryWait(500ms, retry);
        const auto base = 500ms * (1 << (retry - 1));
        EXPECT_GE(wait, base);
        EXPECT_LE(wait, base + base / 4);
    }
}

} // namespace
} // namespace caskwell
