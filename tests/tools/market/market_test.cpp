// The marketplace as a running server: the security check, failures and latency on purpose,
// and the request counters. Requests go over plain sockets, one connection each, so that no
// client's retry hides what the server did.
#include "market/market.h"
#include "market/sample_items.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace caskwell::market {
namespace {

// The whole answer (head and body) to `request`, sent as it is; empty when the server closed
// the connection without answering.
std::string sendRaw(const Market& market, const std::string& request) {
    // When socket fails, connect on the bad descriptor fails too, and the answer stays empty.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(market.httpPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[65536];
        ssize_t got = 0;
        // The reply is read until recv returns 0 or an error. Every request sends Connection:
        // close, so the server ending the connection marks the end of the answer.
        while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return answer;
}

// The whole answer to a GET of `target`, with header lines `extraLines` (each ending in "\r\n").
std::string get(const Market& market, const std::string& target,
                const std::string& extraLines = {}) {
    // The extra header lines go between Host and Connection, so they must each end in CRLF.
    return sendRaw(market, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraLines +
                               "Connection: close\r\n\r\n");
}

std::string bodyText(const std::string& answer) {
    // The body begins after the first blank line and is decoded from GBK. A reply with no head,
    // such as an empty one, gives an empty body.
    const std::size_t headEnd = answer.find("\r\n\r\n");
    return headEnd == std::string::npos ? std::string() : fromGbk(answer.substr(headEnd + 4));
}

const std::string checkedItem = "/offer/" + std::string(securityCheckOfferId) + ".html";

TEST(Market, TheCheckedItemAsksForTheSecurityCheckAsOftenAsWanted) {
    MarketOptions options;
    // Two checks are wanted, so the first two requests for the checked item get the check page
    // naming the host, and the third gets the real page.
    options.securityChecks = 2;
    options.securityCheckHost = "sec.caskwell.test";
    Market market(options);

    for (int request = 0; request < 2; ++request) {
        EXPECT_NE(bodyText(get(market, checkedItem)).find("sec.caskwell.test"), std::string::npos);
        // Other items are never checked.
        EXPECT_EQ(bodyText(get(market, "/offer/600000000001.html")).find("sec.caskwell.test"),
                  std::string::npos);
    }
    const std::string page = bodyText(get(market, checkedItem));
    EXPECT_EQ(page.find("sec.caskwell.test"), std::string::npos);
    EXPECT_NE(page.find("。这是波点雪纺连衣裙 收腰的详细页面。"), std::string::npos);

    // requireSecurityChecks re-arms the check for one more request only.
    market.requireSecurityChecks(1);
    EXPECT_NE(bodyText(get(market, checkedItem)).find("sec.caskwell.test"), std::string::npos);
    EXPECT_EQ(bodyText(get(market, checkedItem)).find("sec.caskwell.test"), std::string::npos);
}

TEST(Market, TheSecurityCheckNamesItsOwnCheckFormUnlessTold) {
    MarketOptions options;
    options.securityChecks = 1;
    Market market(options);
    // Without securityCheckHost, the check page points at the market's own /query.htm on localhost
    // and its HTTP port.
    const std::string form =
        "http://localhost:" + std::to_string(market.httpPort()) + "/query.htm?";
    EXPECT_NE(bodyText(get(market, checkedItem)).find(form), std::string::npos);
}

TEST(Market, TheRecurringCheckComesAfterEveryNPagesUntilPassedOrLifted) {
    MarketOptions options;
    options.securityEvery = 2;
    options.securityLiftsAfter = std::chrono::milliseconds(300);
    Market market(options);
    // Whether a request was checked is read from the X-Caskwell-Security-Check header anywhere in
    // the answer.
    const auto checked = [&market](const std::string& extraLines = {}) {
        const std::string answer = get(market, "/offer/600000000001.html", extraLines);
        return answer.find("X-Caskwell-Security-Check") != std::string::npos;
    };
    // With securityEvery at 2, the first two pages pass and the third and fourth are checked.
    EXPECT_FALSE(checked());
    EXPECT_FALSE(checked());
    EXPECT_TRUE(checked());
    EXPECT_TRUE(checked());
    // A client that passed the check carries its cookie and is never checked.
    EXPECT_FALSE(checked("Cookie: a=b; cskw_sec_pass=1\r\n"));

    // Submitting the form ends the check and sets the cookie, then leads back to the page.
    const std::string back = market.httpsBase() + "/offer/600000000001.html";
    const std::string body = "smReturn=" + back;
    // The pass form is posted raw, with Content-Length taken from the body.
    const std::string passed =
        sendRaw(market, "POST /cskw_sec/pass HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    EXPECT_TRUE(passed.starts_with("HTTP/1.1 302"));
    EXPECT_NE(passed.find("Set-Cookie: cskw_sec_pass=1; Path=/"), std::string::npos);
    EXPECT_NE(passed.find("Location: " + back + "\r\n"), std::string::npos);
    // After passing, the count starts again: two unchecked pages, then a checked one.
    EXPECT_FALSE(checked());
    EXPECT_FALSE(checked());

    // Unpassed, it lifts by itself.
    EXPECT_TRUE(checked());
    // Waiting 350 ms outlasts the 300 ms after which an unpassed check lifts.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_FALSE(checked());
}

TEST(Market, TheCheckFormAnswersOnlyBackToThisMarketplace) {
    Market market;
    // The return address carries markup, and the form must neither echo it nor post anywhere but
    // the market's own HTTP base.
    const std::string form = bodyText(get(market, "/query.htm?smReturn=%22%3E%3Cscript%3E"));
    EXPECT_NE(form.find("action=\"" + market.httpBase() + "/cskw_sec/pass\""), std::string::npos);
    EXPECT_EQ(form.find("\"><script>"), std::string::npos);
    const std::string body = "smReturn=https%3A%2F%2Fevil.test%2F";
    const std::string passed =
        sendRaw(market, "POST /cskw_sec/pass HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // A return address on a foreign host is replaced by the root of the market's HTTPS base.
    EXPECT_NE(passed.find("Location: " + market.httpsBase() + "/\r\n"), std::string::npos);
}

TEST(Market, LogsEveryRequestWithItsTime) {
    std::vector<std::string> lines;
    // The mutex guards the vector shared with the log callback.
    std::mutex mutex;
    MarketOptions options;
    options.securityChecks = 1;
    options.requestLog = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    {
        // The market goes out of scope before the lines are read, so both requests are logged by
        // then.
        Market market(options);
        get(market, checkedItem);
        get(market, "/nothing-here");
    }
    ASSERT_EQ(lines.size(), 2u);
    // Each line is digits, the method, the target and the status, with " security-check" appended
    // when the check was shown.
    const std::regex form(R"(\d+ GET (\S+) (\d+)( security-check)?)");
    std::smatch first;
    ASSERT_TRUE(std::regex_match(lines[0], first, form)) << lines[0];
    EXPECT_EQ(first[1], checkedItem);
    EXPECT_EQ(first[3], " security-check");
    std::smatch second;
    ASSERT_TRUE(std::regex_match(lines[1], second, form)) << lines[1];
    EXPECT_EQ(second[2], "404");
    EXPECT_EQ(second[3], "");
}

TEST(Market, FailsTheRequestsItIsToldTo) {
    MarketOptions options;
    // Failing paths match by prefix, and a failed request gets no answer at all.
    options.behaviour.failingPaths = {"/img/", "/cat2.aspx"};
    Market market(options);
    EXPECT_EQ(get(market, "/img/a.jpg"), "");
    EXPECT_EQ(get(market, "/cat2.aspx?cid=50023067"), "");
    EXPECT_NE(get(market, "/offer/600000000001.html"), "");
    EXPECT_NE(get(market, "/cskw_api/mem.php?id=1&cid=2"), "");

    MarketOptions everyThird;
    // With failEvery at 3, the third and sixth requests fail, giving "++-++-".
    everyThird.behaviour.failEvery = 3;
    Market flaky(everyThird);
    std::string answered;
    for (int request = 0; request < 6; ++request)
        answered += get(flaky, "/cskw_api/mem.php?id=1&cid=2").empty() ? "-" : "+";
    EXPECT_EQ(answered, "++-++-");
}

TEST(Market, WaitsTheLatencyBeforeAnswering) {
    MarketOptions options;
    options.behaviour.latency = std::chrono::milliseconds(150);
    Market market(options);
    // The steady clock is used so that a change of wall-clock time cannot shorten the measured
    // wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(get(market, "/cskw_api/mem.php?id=1&cid=2"), "");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST(Market, CountsRequestsByTheStartOfTheirTarget) {
    Market market;
    get(market, "/cskw_api/mem.php?id=600000000013&cid=50023067");
    get(market, "/cskw_api/mem.php?id=600000000015&cid=50023070");
    get(market, "/offer/600000000001.html");
    // Only the two mem.php notices count as notices. requestCount matches by target prefix, and
    // the empty prefix counts every request.
    EXPECT_EQ(market.noticeCount(), 2u);
    EXPECT_EQ(market.requestCount("/cskw_api/mem.php?id=600000000013&"), 1u);
    EXPECT_EQ(market.requestCount("/offer/"), 1u);
    EXPECT_EQ(market.requestCount("/img/"), 0u);
    EXPECT_EQ(market.requestCount(""), market.requestCount());
}

} // namespace
} // namespace caskwell::market
