/*
 * Checks the three other download functions against the fixture's echo server. Each sends its own
 * fixed header lines in its own order. Only timedDownload draws cookies from the shared store. The
 * two fallback functions keep cookies only across the redirects of one exchange and refuse a
 * server whose certificate is not trusted.
 */
#include "support/market_fixture.h"

#include "web/fallback_fetch.h"
#include "web/timed_download.h"

#include <functional>

namespace caskwell {
namespace {

// The Accept line sent by both imageRefetch and timedDownload.
const std::string pictureAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

class FallbackFetchTest : public MarketTest {};

TEST_F(FallbackFetchTest, EachPathSendsItsOwnHeaderLines) {
    // A cookie in the shared store, which only timedDownload should send.
    cookies.setFromResponse(http("/"), "shared=1");
    struct Case {
        std::string name;
        std::function<Download(std::string_view)> download;
        std::string url;
        std::vector<std::string> lines; // besides Host, in order
    };
    const std::vector<Case> cases{
        {"fallbackFetch",
         [this](std::string_view url) { return fallbackFetch(limits, url); },
         https("/diag/echo"),
         {"Accept: */*", "Referer: " + https("/diag/echo"), "Accept-Language: zh-cn",
          "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
          "Content-Type: application/x-www-form-urlencoded"}},
        {"imageRefetch",
         [this](std::string_view url) { return imageRefetch(limits, url); },
         https("/diag/echo"),
         {"User-Agent: Mozilla/4.0 (compatible; Win32; WinHttp.WinHttpRequest.5)",
          "Referer: " + https("/diag/echo"), pictureAccept, "Accept-Language: zh-cn",
          "Content-Type: application/x-www-form-urlencoded"}},
        // The only one of them that uses the shared store.
        {"timedDownload",
         [this](std::string_view url) { return timedDownload(limits, url); },
         http("/diag/echo"),
         {"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", pictureAccept,
          "Referer: " + http("/diag/echo"), "Accept-Language: zh-cn", "Cookie: shared=1"}},
    };
    for (const Case& c : cases) {
        // The echo route answers with the request it received, which readEcho splits into a
        // request line and header lines.
        const Echo echo = readEcho(c.download(c.url).body);
        EXPECT_EQ(echo.requestLine, "GET /diag/echo HTTP/1.1") << c.name;
        EXPECT_EQ(echo.headersBesidesHost(), c.lines) << c.name;
    }
}

TEST_F(FallbackFetchTest, FallbackPathsKeepTheirOwnCookies) {
    // Their cookies hold across the redirects of one exchange and go no further.
    for (auto* download : {fallbackFetch, imageRefetch}) {
        // The login route sets a cookie and then redirects to the members page. Reaching it shows
        // the cookie was sent on the redirect hop.
        EXPECT_EQ(download(limits, http("/diag/login?next=/diag/members")).body, "welcome member");
        // The shared store must stay empty after that exchange.
        EXPECT_TRUE(cookies.list().empty());
        // A fresh call without the login is turned away, so the cookie did not outlive the
        // exchange.
        EXPECT_EQ(download(limits, http("/diag/members")).body, "please log in");
    }
}

TEST_F(FallbackFetchTest, FallbackPathsVerifyCertificates) {
    // A second market whose certificate the fixture's limits do not trust.
    market::Market stranger;
    // A refused certificate gives an empty body.
    EXPECT_EQ(fallbackFetch(limits, stranger.httpsBase() + "/diag/echo").body, "");
    EXPECT_EQ(imageRefetch(limits, stranger.httpsBase() + "/diag/echo").body, "");
}

} // namespace
} // namespace caskwell
