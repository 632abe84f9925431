/*
 * Checks timedDownload against the test marketplace. Cookies set along a redirect land in the
 * fixture's shared cookie store. Https addresses in any letter case give an empty body without
 * reaching the market. Stalled answers end near the configured limit, and every connection is
 * closed afterwards.
 */
#include "support/market_fixture.h"

#include "web/timed_download.h"

#include <chrono>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;

class TimedDownloadTest : public MarketTest {};

TEST_F(TimedDownloadTest, KeepsCookiesInTheSharedStore) {
    EXPECT_EQ(timedDownload(limits, http("/diag/login?next=/diag/members")).body, "welcome member");
    EXPECT_EQ(cookies.cookieHeaderFor(http("/"), true), "member=yes");
}

TEST_F(TimedDownloadTest, GivesNothingForHttps) {
    const std::uint64_t before = market->requestCount();
    EXPECT_EQ(timedDownload(limits, https("/diag/echo")).body, "");
    EXPECT_EQ(
        timedDownload(limits, "HTTPS://127.0.0.1:" + std::to_string(market->httpsPort()) + "/")
            .body,
        "");
    // An unchanged request count shows that neither https call reached the market at all, rather
    // than reaching it and failing.
    EXPECT_EQ(market->requestCount(), before);
}

TEST_F(TimedDownloadTest, EndsAtItsLimitAndLeavesNothingOpen) {
    limits.timedDownload = 700ms;
    const int openBefore = market->openConnections();
    // The first path never answers; the second sends 5000 of its 10000 announced bytes and then
    // waits. Both must end at the same limit.
    for (const char* path : {"/diag/stall", "/diag/stall-body?bytes=5000"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(timedDownload(limits, http(path)).body, "") << path;
        const auto took = std::chrono::steady_clock::now() - start;
        // A lower bound of 600ms, just under the 700ms limit, shows the call waited out its limit
        // rather than giving up early; 3s bounds it from above.
        EXPECT_GE(took, 600ms) << path;
        EXPECT_LT(took, 3s) << path;
    }
    // The market sees its side of each connection close once the client has let go.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (market->openConnections() > openBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(market->openConnections(), openBefore);
}

} // namespace
} // namespace caskwell
