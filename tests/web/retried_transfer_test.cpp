// Downloads whose outcome is known: transient failures are tried again, persisting ones are
// told in the outcome, final answers stay answers, and limits end hostile answers.
#include "support/market_fixture.h"

#include "market/sample_pictures.h"
#include "web/fallback_fetch.h"
#include "web/fetch.h"
#include "web/request_gate.h"
#include "web/retried_transfer.h"
#include "web/timed_download.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;

using RetriedTransferTest = MarketTest;

// The flaky endpoint fails the first `fails` requests with the given kind and then answers ok. For
// transient kinds, the cases show at most four requests (one try plus three retries). After that,
// the last failure becomes the outcome.
TEST_F(RetriedTransferTest, TransientFailuresAreTriedAgainAndPersistingOnesTold) {
    struct Case {
        std::string kind;
        int fails;
        std::string body;    // what fetch gives back; "*": whatever arrived
        OutcomeKind outcome; // how the download ended
        std::uint64_t tries; // requests the market saw
        long status;         // the outcome's status
    };
    const std::vector<Case> cases{
        {"reset", 2, "ok", OutcomeKind::Done, 3, 0},
        {"cut", 3, "ok", OutcomeKind::Done, 4, 0},
        {"not-http", 1, "ok", OutcomeKind::Done, 2, 0},
        {"503", 3, "ok", OutcomeKind::Done, 4, 0},
        {"429", 1, "ok", OutcomeKind::Done, 2, 0},
        {"503", 9, "failed 503", OutcomeKind::ServerError, 4, 503},
        {"reset", 9, "*", OutcomeKind::CutBody, 4, 0},
        {"cut", 9, "*", OutcomeKind::CutBody, 4, 0},
        {"not-http", 9, "*", OutcomeKind::NotHttp, 4, 0},
        {"404", 9, "failed 404", OutcomeKind::Done, 1, 0}, // a final answer is not tried again
    };
    // Each case gets its own key, t1 to t10, so the market counts that case's requests apart from
    // the others.
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " x" + std::to_string(c.fails));
        const std::string target = "/diag/flaky?key=t" + std::to_string(++key) + "&kind=" + c.kind +
                                   "&fails=" + std::to_string(c.fails);
        const Download download = fetch(limits, http(target));
        if (c.body != "*") {
            EXPECT_EQ(download.body, c.body);
        }
        // curl itself sends a request once more when a kept-alive connection was reset.
        EXPECT_GE(market->requestCount(target), c.tries);
        EXPECT_LE(market->requestCount(target), c.tries + (c.kind == "reset" ? 1 : 0));
        EXPECT_EQ(download.outcome.kind, c.outcome);
        EXPECT_EQ(download.outcome.status, c.status);
        // A failed download names the address where it ended.
        if (!download.ok()) {
            EXPECT_EQ(download.outcome.address, http(target));
        }
    }
}

TEST_F(RetriedTransferTest, EveryRequestPathTriesAgain) {
    const std::string target = "/diag/flaky?key=paths&kind=reset&fails=1";
    // Each path recovers from a different transient kind within its retries.
    for (const Download& download :
         {imageRefetch(limits, http(target)),
          fallbackFetch(limits, http("/diag/flaky?key=paths2&kind=503&fails=2")),
          timedDownload(limits, http("/diag/flaky?key=paths3&kind=cut&fails=3"))}) {
        EXPECT_EQ(download.body, "ok");
        EXPECT_TRUE(download.ok());
    }
    // Once is once: the failure is told at once.
    const Download once =
        timedDownload(limits, http("/diag/flaky?key=once&kind=503&fails=1"), Tries::Once);
    EXPECT_EQ(once.outcome.kind, OutcomeKind::ServerError);
    EXPECT_EQ(market->requestCount("/diag/flaky?key=once&kind=503&fails=1"), 1u);
}

TEST_F(RetriedTransferTest, HostileAnswersFailAtOnceWithoutRetries) {
    // A 1 MiB limit is crossed by both the 3000000-byte answer and the endless one.
    limits.pageBytes = 1 << 20;
    struct Case {
        std::string address;
        OutcomeKind kind;
    };
    const std::vector<Case> cases{
        {http("/diag/endless"), OutcomeKind::TooLarge},
        {http("/diag/big?bytes=3000000"), OutcomeKind::TooLarge},
        {http("/offer/666000000006.html"), OutcomeKind::TooLarge}, // announces 8 GiB
        {https("/offer/666000000007.html"), OutcomeKind::DowngradeRefused},
        {https("/diag/redirect?to=" + http("/diag/echo")), OutcomeKind::DowngradeRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::uint64_t before = market->requestCount();
        const Download download = fetch(limits, c.address);
        EXPECT_LE(download.body.size(), limits.pageBytes);
        EXPECT_EQ(download.outcome.kind, c.kind);
        // For a too-large answer, the outcome's size is the limit that was crossed. The refused
        // downgrades report 0.
        EXPECT_EQ(download.outcome.size, c.kind == OutcomeKind::TooLarge ? limits.pageBytes : 0u);
        // Size and downgrade failures are final. The redirect to http is refused before its hop is
        // sent, so only one request is counted.
        EXPECT_EQ(market->requestCount() - before, 1u); // not tried again
    }
}

// Every picture path is bounded by the picture limit and takes a picture only whole: one cut
// without a length, whose answer looks whole, is tried again like a cut answer, then told.
TEST_F(RetriedTransferTest, PicturePathsTakeWholePicturesWithinThePictureLimit) {
    // With a 1 MiB picture limit, huge-a.gif crosses it while a.jpg fits.
    limits.pictureBytes = 1 << 20;
    using Path = std::function<Download(const std::string&)>;
    const std::vector<std::pair<std::string, Path>> paths{
        {"fetchPicture", [this](const std::string& url) { return fetchPicture(limits, url); }},
        {"imageRefetch", [this](const std::string& url) { return imageRefetch(limits, url); }},
        {"timed", [this](const std::string& url) {
             return timedDownload(limits, url, Tries::WithRetries, Body::Picture);
         }}};
    struct Case {
        std::string picture;
        OutcomeKind kind;
        std::uint64_t tries;
    };
    const std::vector<Case> cases{
        {"a.jpg", OutcomeKind::Done, 1},
        {"cut-a.jpg", OutcomeKind::PictureNotWhole, 4},
        {"cut-a.png", OutcomeKind::PictureNotWhole, 4},
        {"huge-a.gif", OutcomeKind::TooLarge, 1},
    };
    for (const auto& [pathName, path] : paths)
        for (const Case& c : cases) {
            SCOPED_TRACE(pathName + " " + c.picture);
            // The path name in the query keeps each path's request counts apart at the market.
            const std::string target = "/img/" + c.picture + "?path=" + pathName;
            const Download download = path(http(target));
            EXPECT_EQ(download.outcome.kind, c.kind);
            // A cut picture is requested four times (one try plus three retries) before
            // PictureNotWhole. A too-large one is requested only once.
            EXPECT_EQ(market->requestCount(target), c.tries);
            if (c.kind == OutcomeKind::TooLarge) {
                EXPECT_EQ(download.outcome.size, limits.pictureBytes);
            }
        }
    // A page takes the cut picture as it came: without a length the answer looks whole.
    const Download page = fetch(limits, http("/img/cut-a.jpg?path=page"));
    EXPECT_TRUE(page.ok());
    // The page body is the first half of the picture, which is exactly what the cut answer
    // delivers.
    EXPECT_EQ(page.body, market::jpegPicture("a").substr(0, market::jpegPicture("a").size() / 2));
}

TEST_F(RetriedTransferTest, AWholeExchangeMeetsItsTotalLimit) {
    // With a one-second total and a byte limit the endless body never reaches, only the total
    // limit can end this download.
    limits.total = 1s;
    limits.pageBytes = std::size_t{1} << 40; // the endless body would never reach it
    const auto start = std::chrono::steady_clock::now();
    const Download download = fetch(limits, http("/diag/endless"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(download.outcome.kind, OutcomeKind::TimedOut);
}

// This gate admits every try and reports cancellation once another thread sets stopped.
class StoppingGate : public RequestGate {
public:
    bool admit() override { return true; }
    bool cancelled() const override { return stopped.load(); }
    std::atomic<bool> stopped{false};
};

TEST_F(RetriedTransferTest, AStopEndsTheWaitBeforeATry) {
    // A 10 s retry delay would push the download past the 5 s bound below, unless the stop cuts
    // the wait short.
    limits.retryDelay = 10s;
    StoppingGate gate;
    const ScopedRequestGate scope(&gate);
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        gate.stopped = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Download download = fetch(limits, http("/diag/flaky?key=stop&kind=503&fails=9"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // A stopped download tells of the stop, not of the server's failure.
    EXPECT_EQ(download.outcome.kind, OutcomeKind::Stopped);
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
    EXPECT_EQ(fetch(limits, http("/diag/flaky?key=lend&kind=503&fails=2")).body, "ok");
    // With fails=2 there are three tries. An admission comes before each try, and a wait is
    // announced before each of the two back-offs.
    EXPECT_EQ(gate.calls, "admit wait admit wait admit ");
}

// The wait for retry n is the first wait times 2^(n-1), plus up to a quarter more. For example,
// with 500 ms, retry 3 waits between 2000 and 2500 ms.
TEST(RetryWait, GrowsFromTheFirstWaitWithAQuarterOfJitter) {
    for (int retry = 1; retry <= 3; ++retry) {
        const auto wait = retryWait(500ms, retry);
        const auto base = 500ms * (1 << (retry - 1));
        EXPECT_GE(wait, base);
        EXPECT_LE(wait, base + base / 4);
    }
}

TEST(RetryAfterWait, IsTheWaitA429Or503AsksForWithinItsBound) {
    struct Case {
        const char* name;
        long status;
        bool complete;
        std::string headers;
        std::optional<std::chrono::milliseconds> wait;
    };
    const std::string past = "Retry-After: Wed, 21 Oct 2015 07:28:00 GMT";
    // The header block may hold the status line and other headers. A past date gives zero, and an
    // over-long number gives the bound. Only a complete 429 or 503 answer yields a wait.
    const std::vector<Case> cases = {
        {"seconds", 503, true, "HTTP/1.1 503 No\r\nRetry-After: 2", 2s},
        {"any letter case, spaces", 429, true, "retry-after:   5  \r\nX: y", 5s},
        {"longer than the bound", 503, true, "Retry-After: 120", 60s},
        {"a date gone by", 503, true, past, 0s},
        {"unreadable", 503, true, "Retry-After: soon", std::nullopt},
        {"more digits than a number holds", 503, true, "Retry-After: 99999999999999999999", 60s},
        {"none", 503, true, "Server: x", std::nullopt},
        {"another status", 500, true, "Retry-After: 2", std::nullopt},
        {"no whole answer", 503, false, "Retry-After: 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sent answer built by hand, with the completeness, status and headers set from each
        // case.
        TransferResult result;
        result.sent = true;
        result.complete = c.complete;
        result.status = c.status;
        result.headerBlock = c.headers;
        EXPECT_EQ(retryAfterWait(result, 60s), c.wait);
    }
}

TEST_F(RetriedTransferTest, A503WithRetryAfterWaitsWhatItAsksFor) {
    // With a 5 ms retry delay, a wait of 2 s or more can only come from the Retry-After header.
    limits.retryDelay = 5ms;
    const auto start = std::chrono::steady_clock::now();
    const Download download =
        fetch(limits, http("/diag/flaky?key=after&kind=503&fails=1&retry-after=2"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(download.body, "ok");
    EXPECT_GE(took, 2s);
    EXPECT_LT(took, 10s);

    // A zero bound turns the 30 s that was asked for into no wait, so the download finishes long
    // before 30 s.
    limits.retryAfterMax = 0s; // the bound holds
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(limits, http("/diag/flaky?key=bound&kind=503&fails=1&retry-after=30")).body,
              "ok");
    EXPECT_LT(std::chrono::steady_clock::now() - again, 10s);
}

} // namespace
} // namespace caskwell
