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
#include <string>

namespace caskwell::market {
namespace {

// The whole answer (head and body) to a GET of `target`; empty when the server closed the
// connection without answering.
std::string get(const Market& market, const std::string& target) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(market.httpPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request =
            "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[65536];
        ssize_t got = 0;
        while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return answer;
}

std::string bodyText(const std::string& answer) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    return headEnd == std::string::npos ? std::string() : fromGbk(answer.substr(headEnd + 4));
}

const std::string checkedItem = "/offer/" + std::string(securityCheckOfferId) + ".html";

TEST(Market, TheCheckedItemAsksForTheSecurityCheckAsOftenAsWanted) {
    MarketOptions options;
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

    market.requireSecurityChecks(1);
    EXPECT_NE(bodyText(get(market, checkedItem)).find("sec.caskwell.test"), std::string::npos);
    EXPECT_EQ(bodyText(get(market, checkedItem)).find("sec.caskwell.test"), std::string::npos);
}

TEST(Market, TheSecurityCheckNamesTheUsualHostUnlessTold) {
    MarketOptions options;
    options.securityChecks = 1;
    Market market(options);
    EXPECT_NE(bodyText(get(market, checkedItem)).find("sec.1688.com"), std::string::npos);
}

TEST(Market, FailsTheRequestsItIsToldTo) {
    MarketOptions options;
    options.behaviour.failingPaths = {"/img/", "/cat2.aspx"};
    Market market(options);
    EXPECT_EQ(get(market, "/img/a.jpg"), "");
    EXPECT_EQ(get(market, "/cat2.aspx?cid=50023067"), "");
    EXPECT_NE(get(market, "/offer/600000000001.html"), "");
    EXPECT_NE(get(market, "/cskw_api/mem.php?id=1&cid=2"), "");

    MarketOptions everyThird;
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
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(get(market, "/cskw_api/mem.php?id=1&cid=2"), "");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST(Market, CountsRequestsByTheStartOfTheirTarget) {
    Market market;
    get(market, "/cskw_api/mem.php?id=600000000013&cid=50023067");
    get(market, "/cskw_api/mem.php?id=600000000015&cid=50023070");
    get(market, "/offer/600000000001.html");
    EXPECT_EQ(market.noticeCount(), 2u);
    EXPECT_EQ(market.requestCount("/cskw_api/mem.php?id=600000000013&"), 1u);
    EXPECT_EQ(market.requestCount("/offer/"), 1u);
    EXPECT_EQ(market.requestCount("/img/"), 0u);
    EXPECT_EQ(market.requestCount(""), market.requestCount());
}

} // namespace
} // namespace caskwell::market
