/*
 * Tests fetch and its helpers fetchHeaderText and fetchAgent against the fixture's market server.
 * The server's diag routes echo the request, set cookies, redirect, stall or fail. The caller's
 * extra header lines go first, followed by defaults for any names not given exactly. A
 * caller-supplied cookie text replaces the shared store for that call and is updated in place by
 * merging in received cookies; without one, the shared store sends and keeps cookies. A request
 * gate installed for a scope can refuse a request or cancel one in flight.
 */
#include "support/market_fixture.h"

#include "text/gbk_codec.h"
#include "web/fetch.h"
#include "web/request_gate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;

// The User-Agent line sent when the caller gives none.
const std::string defaultAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// The default lines that follow the agent, with the Referer set to the requested URL.
std::vector<std::string> defaultLines(const std::string& url) {
    return {"Accept: */*", "Referer: " + url, "Accept-Language: zh-cn",
            "Content-Type: application/x-www-form-urlencoded"};
}

// The percent-encoded form of a query value.
std::string queryValue(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Keeps letters and digits and writes every other byte as '%' and two upper-case hex
        // digits. For example, "a=1; P" becomes a%3D1%3B%20P.
        if (std::isalnum(static_cast<unsigned char>(c)))
            encoded += c;
        else
            encoded += "%" + std::string(1, "0123456789ABCDEF"[(c >> 4) & 15]) +
                       "0123456789ABCDEF"[c & 15];
    }
    return encoded;
}

TEST(FetchHeaderText, AddsTheDefaultsWhoseExactNamesAreMissing) {
    const std::string url = "http://e.com/p";
    struct Case {
        std::string extra, cookies, headers;
    };
    const std::vector<Case> cases{
        {"", "",
         "Accept: */*\r\nReferer: http://e.com/p\r\nAccept-Language: zh-cn\r\n"
         "Content-Type: application/x-www-form-urlencoded"},
        // The presence tests go by the exact name: a lower-case content-type still gets the
        // default line, a lower-case referer still gets one too.
        {"User-Agent: UA\r\ncontent-type: text/plain\r\nreferer: http://r/", "",
         "User-Agent: UA\r\ncontent-type: text/plain\r\nreferer: http://r/\r\nAccept: */*\r\n"
         "Referer: http://e.com/p\r\nAccept-Language: zh-cn\r\n"
         "Content-Type: application/x-www-form-urlencoded"},
        {"Accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en\r\nContent-Type: a/b", "",
         "Accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en\r\nContent-Type: a/b"},
        // A supplied cookie text is appended even beside a Cookie line of the caller's.
        {"Cookie: x=1", "a=1; b=2",
         "Cookie: x=1\r\nAccept: */*\r\nReferer: http://e.com/p\r\nAccept-Language: zh-cn\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nCookie: a=1; b=2"},
    };
    // Defaults are appended after the caller's lines, and the text has no trailing CRLF.
    for (const Case& c : cases)
        EXPECT_EQ(fetchHeaderText(url, c.extra, c.cookies), c.headers) << c.extra;
}

TEST(FetchAgent, TakesAUserAgentLineInAnyCase) {
    // With no User-Agent line, the default agent is returned.
    EXPECT_EQ(fetchAgent(""), "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    // The name matches in any case, and spaces around the value are trimmed.
    EXPECT_EQ(fetchAgent("Accept: */*\r\nuser-agent:  Tool/2.0 (x) \r\nReferer: r"),
              "Tool/2.0 (x)");
    // A line without a trailing CRLF is still read.
    EXPECT_EQ(fetchAgent("USER-AGENT: Last"), "Last");
}

class FetchTest : public MarketTest {};

TEST_F(FetchTest, PlainGetSendsExactlyTheDefaultLines) {
    for (const std::string& url : {http("/diag/echo"), https("/diag/echo")}) {
        const Echo echo = readEcho(fetch(limits, url).body);
        EXPECT_EQ(echo.requestLine, "GET /diag/echo HTTP/1.1") << url;
        std::vector<std::string> expected{defaultAgent};
        for (const std::string& line : defaultLines(url))
            expected.push_back(line);
        EXPECT_EQ(echo.headersBesidesHost(), expected) << url;
        // Besides these lines only Host is sent, so the transfer adds no headers of its own.
        EXPECT_EQ(echo.headers.size(), expected.size() + 1) << url; // and one Host line
    }
}

TEST_F(FetchTest, AddressesAreReadTheOldWay) {
    struct Case {
        std::string url, requestLine;
    };
    // An address with no scheme.
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(market->httpPort());
    const std::vector<Case> cases{
        // No scheme: http.
        {hostAndPort + "/diag/echo/NoScheme", "GET /diag/echo/NoScheme HTTP/1.1"},
        // Upper-case scheme: https; the path keeps its letter case and its query.
        {"HTTPS://127.0.0.1:" + std::to_string(market->httpsPort()) + "/diag/echo/Mixed?Q=Ab&x=1",
         "GET /diag/echo/Mixed?Q=Ab&x=1 HTTP/1.1"},
        // Characters outside ASCII travel as their escaped GBK bytes; spaces are escaped.
        {http("/diag/echo/商品 a"), "GET /diag/echo/%C9%CC%C6%B7%20a HTTP/1.1"},
    };
    for (const Case& c : cases) {
        const Echo echo = readEcho(fetch(limits, c.url).body);
        EXPECT_EQ(echo.requestLine, c.requestLine) << c.url;
        // The third line after Host is the Referer, which carries the URL as given and converted
        // to GBK, not escaped.
        EXPECT_EQ(echo.headersBesidesHost().at(2), "Referer: " + toGbk(c.url)) << c.url;
    }
}

TEST_F(FetchTest, PostSendsItsTextAsGbkAndNoHeadersOfCurlsOwn) {
    const std::string url = https("/diag/echo");
    const std::string text = "title=男装&price=12.5";
    const std::string extra = "user-agent: Mozilla/5.0 (Windows NT 10.0)\r\ncontent-type: "
                              "application/x-www-form-urlencoded; charset=GBK\r\nReferer: " +
                              url + "/form";
    std::string cookieText = "a=1";
    const Echo echo = readEcho(fetch(limits, url, HttpMethod::Post, text, &cookieText, extra).body);
    EXPECT_EQ(echo.requestLine, "POST /diag/echo HTTP/1.1");
    EXPECT_EQ(echo.body, toGbk(text));
    // The caller's lines keep their own case and come first, followed by the defaults whose exact
    // names are missing and then the supplied cookie text. Content-Length counts the GBK bytes,
    // not the original text.
    const std::vector<std::string> expected{
        "user-agent: Mozilla/5.0 (Windows NT 10.0)",
        "content-type: application/x-www-form-urlencoded; charset=GBK",
        "Referer: " + url + "/form",
        "Accept: */*",
        "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded",
        "Cookie: a=1",
        "Content-Length: " + std::to_string(toGbk(text).size()),
    };
    EXPECT_EQ(echo.headersBesidesHost(), expected);
}

TEST_F(FetchTest, Methods) {
    struct Case {
        HttpMethod method;
        std::string requestLine;
        bool body;
    };
    const std::vector<Case> cases{{HttpMethod::Get, "GET /diag/echo HTTP/1.1", true},
                                  {HttpMethod::Post, "POST /diag/echo HTTP/1.1", true},
                                  {HttpMethod::Head, "", false}};
    for (const Case& c : cases) {
        const std::uint64_t before = market->requestCount();
        const std::string body = fetch(limits, http("/diag/echo"), c.method).body;
        // Each method makes exactly one request to the server.
        EXPECT_EQ(market->requestCount(), before + 1) << static_cast<int>(c.method);
        EXPECT_EQ(readEcho(body).requestLine, c.requestLine) << static_cast<int>(c.method);
        EXPECT_EQ(!body.empty(), c.body) << static_cast<int>(c.method);
    }
}

TEST_F(FetchTest, SuppliedCookiesBypassTheStoreAndAreMerged) {
    cookies.setFromResponse(http("/"), "fromStore=1");
    std::string cookieText = "a=1; b=2";
    (void)fetch(limits, http("/diag/set-cookie?h=" + queryValue("a=3; Path=/") + "&h=c%3D4"),
                HttpMethod::Get, {}, &cookieText);
    // Received pairs come first and replace same-named ones, while the rest keep their order.
    EXPECT_EQ(cookieText, "a=3; c=4; b=2");
    // The shared store gains nothing from a fetch that had a supplied text.
    EXPECT_EQ(cookies.cookieHeaderFor(http("/"), true), "fromStore=1");

    const Echo echo =
        readEcho(fetch(limits, http("/diag/echo"), HttpMethod::Get, {}, &cookieText).body);
    // The supplied text becomes the last header line, and sending it does not change it.
    EXPECT_EQ(echo.headersBesidesHost().back(), "Cookie: a=3; c=4; b=2");
    EXPECT_EQ(cookieText, "a=3; c=4; b=2");

    (void)fetch(limits,
                http("/diag/set-cookie?h=" +
                     queryValue("b=deleted; expires=Thu, 01-Jan-1970 00:00:01 GMT")),
                HttpMethod::Get, {}, &cookieText);
    // A pair received as deleted is dropped from the text.
    EXPECT_EQ(cookieText, "a=3; c=4");

    // An empty text is supplied too: no Cookie line at all, the store stays out.
    std::string empty;
    const Echo bare = readEcho(fetch(limits, http("/diag/echo"), HttpMethod::Get, {}, &empty).body);
    // The agent plus the four defaults, with no Cookie line.
    EXPECT_EQ(bare.headersBesidesHost().size(), 5u);
}

TEST_F(FetchTest, AllOfManyCookiesAreReceived) {
    // The response carries 150 Set-Cookie lines, each with a 40-byte value.
    const std::string url = http("/diag/many-cookies?count=150&size=40"); // about 9000 bytes
    std::string cookieText;
    (void)fetch(limits, url, HttpMethod::Get, {}, &cookieText);
    // Each received pair has one '=', so every cookie was kept.
    EXPECT_EQ(std::ranges::count(cookieText, '='), 150);
    EXPECT_NE(cookieText.find("c149=" + std::string(40, 'v')), std::string::npos);

    (void)fetch(limits, url);
    // The same response without a supplied text fills the shared store instead.
    EXPECT_EQ(cookies.list().size(), 150u);
}

TEST_F(FetchTest, SharedStoreGivesAndKeepsCookies) {
    (void)fetch(limits, http("/diag/set-cookie?h=" + queryValue("s=1; Path=/diag")));
    // A cookie with Path=/diag is sent to /diag/echo.
    EXPECT_EQ(readEcho(fetch(limits, http("/diag/echo")).body).headersBesidesHost().back(),
              "Cookie: s=1");

    // A cookie that arrives from the browser's side is sent as well.
    Cookie fromBrowser;
    fromBrowser.name = "b";
    fromBrowser.value = "2";
    // A cookie set on the store from outside, for the host the fixture serves on, which goes out
    // over https as well.
    fromBrowser.domain = "127.0.0.1";
    cookies.add(fromBrowser);
    EXPECT_EQ(readEcho(fetch(limits, https("/diag/echo")).body).headersBesidesHost().back(),
              "Cookie: s=1; b=2");

    // A cookie set by a redirecting response counts for the next hop.
    EXPECT_EQ(fetch(limits, http("/diag/login?next=/diag/members")).body, "welcome member");
}

TEST_F(FetchTest, RedirectsAreFollowedWithTheRequestsHeaders) {
    struct Case {
        int code;
        std::string requestLine; // at the target
        bool keepsBody;
    };
    // 301, 302 and 303 turn the POST into a GET without a body, while 307 and 308 keep the method
    // and the body.
    const std::vector<Case> cases{{301, "GET /diag/echo HTTP/1.1", false},
                                  {302, "GET /diag/echo HTTP/1.1", false},
                                  {303, "GET /diag/echo HTTP/1.1", false},
                                  {307, "POST /diag/echo HTTP/1.1", true},
                                  {308, "POST /diag/echo HTTP/1.1", true}};
    for (const Case& c : cases) {
        const std::string url =
            http("/diag/redirect?code=" + std::to_string(c.code) + "&to=/diag/echo");
        const Echo echo =
            readEcho(fetch(limits, url, HttpMethod::Post, "k=v", nullptr, "X-Mine: 1").body);
        EXPECT_EQ(echo.requestLine, c.requestLine) << c.code;
        EXPECT_EQ(echo.body, c.keepsBody ? "k=v" : "") << c.code;
        // The caller's extra line survives the hop, right after the agent line.
        EXPECT_EQ(echo.headersBesidesHost().at(1), "X-Mine: 1") << c.code;
        // The Referer stays the first URL, not the redirect target.
        EXPECT_EQ(echo.headersBesidesHost().at(3), "Referer: " + url) << c.code;
    }
}

TEST_F(FetchTest, SuppliedCookiesDoNotFollowARedirectToAnotherHost) {
    struct Case {
        std::string target;
        bool sendsCookie;
    };
    const std::vector<Case> cases{
        {http("/diag/echo"), true},
        {"http://localhost:" + std::to_string(market->httpPort()) + "/diag/echo", false},
    };
    for (const Case& c : cases) {
        std::string cookieText = "account=secret";
        const Echo echo = readEcho(fetch(limits, http("/diag/redirect?to=" + queryValue(c.target)),
                                         HttpMethod::Get, {}, &cookieText, "Cookie: own=1")
                                       .body);
        bool sent = false;
        for (const std::string& line : echo.headers)
            sent = sent || line.starts_with("Cookie:");
        // Neither the supplied text nor the caller's own Cookie line reaches another host.
        EXPECT_EQ(sent, c.sendsCookie) << c.target;
        // The redirect was still followed.
        EXPECT_FALSE(echo.requestLine.empty()) << c.target;
    }
}

TEST_F(FetchTest, HttpRedirectToHttpsIsFollowed) {
    const std::string target = https("/diag/echo/secure");
    const std::string answer = fetch(limits, http("/diag/redirect?to=" + queryValue(target))).body;
    EXPECT_EQ(readEcho(answer).requestLine, "GET /diag/echo/secure HTTP/1.1");
}

TEST_F(FetchTest, UntrustedCertificatesAreRefused) {
    market::Market stranger;
    EXPECT_EQ(fetch(limits, stranger.httpsBase() + "/diag/echo").body, "");
    // Plain http to the same untrusted server still works.
    EXPECT_NE(fetch(limits, stranger.httpBase() + "/diag/echo").body, "");

    // Trust taken back also holds for a server this thread is still connected to.
    ASSERT_NE(fetch(limits, https("/diag/echo")).body, "");
    // An empty path takes back the fixture's extra CA.
    setExtraCaFile({});
    EXPECT_EQ(fetch(limits, https("/diag/echo")).body, "");
    // Restores the fixture's CA so later tests can reach https again.
    ASSERT_TRUE(setExtraCaFile(market->caFile()));
    EXPECT_NE(fetch(limits, https("/diag/echo")).body, "");
}

TEST_F(FetchTest, BodiesWhateverTheStatusAndEmptyOnFailure) {
    EXPECT_EQ(fetch(limits, http("/no/such/page")).body, "not found: /no/such/page");
    // A 3,000,000-byte body arrives whole.
    EXPECT_EQ(fetch(limits, http("/diag/big?bytes=3000000")).body.size(), 3000000u);
    // A failing route gives an empty body.
    EXPECT_EQ(fetch(limits, http("/diag/fail")).body, "");
    const Download nobody = fetch(limits, "http://127.0.0.1:1/"); // nothing listens there
    EXPECT_EQ(nobody.body, "");
    // Besides the empty body, the outcome says why the fetch failed.
    EXPECT_EQ(nobody.outcome.kind, OutcomeKind::NoConnection);

    // Spaces are removed and deleted pairs dropped from the supplied text even when the transfer
    // fails.
    std::string cookieText = "a = 1; b=deleted";
    EXPECT_EQ(fetch(limits, http("/diag/fail"), HttpMethod::Get, {}, &cookieText).body, "");
    EXPECT_EQ(cookieText, "a=1"); // still normalised
}

TEST_F(FetchTest, StalledServersMeetTheIdleLimit) {
    limits.idle = 1s;
    // With no retries, each stall costs one idle period.
    limits.retries = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(limits, http("/diag/stall")).body, "");
    // What arrived before the server went quiet is the body.
    EXPECT_EQ(fetch(limits, http("/diag/stall-body?bytes=5000")).body.size(), 5000u);
    // Both fetches must end within 5 s, which a missing idle limit would break.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(FetchTest, WorkersFetchAtTheSameTime) {
    std::atomic<int> answered{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 5; ++worker)
        workers.emplace_back([&, worker] {
            for (int i = 0; i < 10; ++i) {
                const std::string name = "w" + std::to_string(worker) + "n" + std::to_string(i);
                const std::string path = "/diag/set-cookie?h=" + name + "%3D1";
                // The fetches alternate between http and https, and each sets one cookie with its
                // own distinct name.
                if (fetch(limits, i % 2 ? https(path) : http(path)).body == "cookies set")
                    ++answered;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(answered.load(), 50);
    // All 50 cookies, set from five threads, reach the shared store.
    EXPECT_EQ(cookies.list().size(), 50u);
}

class TestGate : public RequestGate {
public:
    bool admit() override { return admitting.load(); }
    bool cancelled() const override { return cancelling.load(); }
    // The flags are atomic so that another thread can flip them while a fetch runs.
    std::atomic<bool> admitting{true};
    std::atomic<bool> cancelling{false};
};

TEST_F(FetchTest, AGateThatRefusesSendsNothing) {
    TestGate gate;
    gate.admitting = false;
    // Installs the gate for this scope only.
    ScopedRequestGate scope(&gate);
    const std::uint64_t before = market->requestCount();
    std::string cookieText = "a=1;  a=2";
    EXPECT_EQ(fetch(limits, http("/diag/echo"), HttpMethod::Get, {}, &cookieText).body, "");
    // The text is left as given, not normalised, so the cookie handling never ran.
    EXPECT_EQ(cookieText, "a=1;  a=2");
    // No request reached the server.
    EXPECT_EQ(market->requestCount(), before);
}

TEST_F(FetchTest, AGateThatCancelsAbortsATransferInFlight) {
    // The idle limit is 30 s, so only the cancel can end the stalled fetch within 5 s.
    limits.idle = 30s;
    TestGate gate;
    ScopedRequestGate scope(&gate);
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        // Cancels 300 ms after the fetch has started.
        gate.cancelling = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(limits, http("/diag/stall-body?bytes=5000")).body, "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    stopper.join();
}

} // namespace
} // namespace caskwell
