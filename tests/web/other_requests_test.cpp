/*
 * Runs fallbackFetch, imageRefetch and timedDownload against the fixture's market server, along
 * with browserCookies. The echo endpoint reflects each request, so the header lines each path
 * sends can be compared exactly. The login and members endpoints show where each path keeps its
 * cookies: the two fallback paths keep them only within one exchange, and timedDownload keeps them
 * in the fixture's shared store.
 */
#include "market_fixture.h"

#include "web/other_requests.h"

#include <chrono>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;

// The imageRefetch and timedDownload cases both expect this Accept line, each at a different
// position in its list.
const std::string pictureAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

class OtherRequestsTest : public MarketTest {};

TEST_F(OtherRequestsTest, EachPathSendsItsOwnHeaderLines) {
    // This cookie is stored before any download, so only a path that reads the shared store sends
    // it. Of the three cases, only timedDownload expects a Cookie line.
    cookies.setFromResponse(http("/"), "shared=1");
    struct Case {
        std::string name;
        std::string (*download)(std::string_view);
        std::string url;
        std::vector<std::string> lines; // besides Host, in order
    };
    const std::vector<Case> cases{
        {"fallbackFetch",
         fallbackFetch,
         https("/diag/echo"),
         {"Accept: */*", "Referer: " + https("/diag/echo"), "Accept-Language: zh-cn",
          "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
          "Content-Type: application/x-www-form-urlencoded"}},
        {"imageRefetch",
         imageRefetch,
         https("/diag/echo"),
         {"User-Agent: Mozilla/4.0 (compatible; Win32; WinHttp.WinHttpRequest.5)",
          "Referer: " + https("/diag/echo"), pictureAccept, "Accept-Language: zh-cn",
          "Content-Type: application/x-www-form-urlencoded"}},
        // The only one of them that uses the shared store.
        {"timedDownload",
         timedDownload,
         http("/diag/echo"),
         {"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", pictureAccept,
          "Referer: " + http("/diag/echo"), "Accept-Language: zh-cn", "Cookie: shared=1"}},
    };
    for (const Case& c : cases) {
        const Echo echo = readEcho(c.download(c.url));
        // Only the path reaches the request line, so the http and https cases expect the same
        // text.
        EXPECT_EQ(echo.requestLine, "GET /diag/echo HTTP/1.1") << c.name;
        EXPECT_EQ(echo.headersBesidesHost(), c.lines) << c.name;
    }
}

TEST_F(OtherRequestsTest, FallbackPathsKeepTheirOwnCookies) {
    // Their cookies hold across the redirects of one exchange and go no further.
    for (auto* download : {fallbackFetch, imageRefetch}) {
        // The login answer sets a cookie and redirects to members. Getting the member text shows
        // the cookie went out on the next hop of the same call.
        EXPECT_EQ(download(http("/diag/login?next=/diag/members")), "welcome member");
        EXPECT_TRUE(cookies.list().empty());
        // A new call starts without that cookie, so members refuses.
        EXPECT_EQ(download(http("/diag/members")), "please log in");
    }
}

TEST_F(OtherRequestsTest, FallbackPathsVerifyCertificates) {
    market::Market stranger;
    // This is a separate Market that the fixture did not set up. An empty body means the
    // connection was refused.
    EXPECT_EQ(fallbackFetch(stranger.httpsBase() + "/diag/echo"), "");
    EXPECT_EQ(imageRefetch(stranger.httpsBase() + "/diag/echo"), "");
}

TEST_F(OtherRequestsTest, TimedDownloadKeepsCookiesInTheSharedStore) {
    EXPECT_EQ(timedDownload(http("/diag/login?next=/diag/members")), "welcome member");
    // The login cookie that timedDownload received is now in the store for the market's host.
    EXPECT_EQ(cookies.cookieHeaderFor(http("/"), true), "member=yes");
}

TEST_F(OtherRequestsTest, TimedDownloadGivesNothingForHttps) {
    const std::uint64_t before = market->requestCount();
    EXPECT_EQ(timedDownload(https("/diag/echo")), "");
    EXPECT_EQ(timedDownload("HTTPS://127.0.0.1:" + std::to_string(market->httpsPort()) + "/"), "");
    // The count is unchanged, so the refusal happens before any connection, even for an upper-case
    // scheme.
    EXPECT_EQ(market->requestCount(), before);
}

TEST_F(OtherRequestsTest, TimedDownloadEndsAtItsLimitAndLeavesNothingOpen) {
    WebLimits limits = shortLimits();
    // With a 700 ms limit, each download ends by this limit well before the 3 s bound. The 600 ms
    // floor leaves room for timer slack.
    limits.timedDownload = 700ms;
    setWebLimits(limits);
    const int openBefore = market->openConnections();
    // One answer never starts, and the other stalls partway through its body.
    for (const char* path : {"/diag/stall", "/diag/stall-body?bytes=5000"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(timedDownload(http(path)), "") << path;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, 600ms) << path;
        EXPECT_LT(took, 3s) << path;
    }
    // The market sees its side of each connection close once the client has let go.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    // The server may notice the close a little after the client returns, so this polls for up to 3
    // s.
    while (market->openConnections() > openBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(market->openConnections(), openBefore);
}

TEST_F(OtherRequestsTest, BrowserCookiesAreTheStoresForThatAddress) {
    const std::string host = "offer.example.com";
    cookies.setFromResponse("http://" + host + "/", "plain=1");
    cookies.setFromResponse("http://" + host + "/", "hidden=2; HttpOnly");
    cookies.setFromResponse("http://" + host + "/offer/post/", "deep=3; Path=/offer/post");
    cookies.setFromResponse("https://" + host + "/", "tls=4; Secure");
    cookies.setFromResponse("http://" + host + "/", "elsewhere=5; Path=/other");
    // The cookie with the deeper path comes first, and the HttpOnly one is included. The Secure
    // cookie and the one for /other do not match this address.
    EXPECT_EQ(browserCookies(host + "/offer/post/fill_product_info.htm"),
              "deep=3; plain=1; hidden=2");
    EXPECT_EQ(browserCookies("unknown.example.com/"), "");
}

} // namespace
} // namespace caskwell
