#pragma once
// Tests against a sample marketplace running in this process, over real sockets: its CA is
// trusted for the suite, every test gets short limits and a cookie store of its own as the
// shared one.

#include "market/market.h"
#include "web/cookie_store.h"
#include "web/tls_trust.h"
#include "web/web.h"
#include "web/web_limits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace caskwell {

class MarketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        market = std::make_unique<market::Market>();
        ASSERT_TRUE(setExtraCaFile(market->caFile()));
    }
    static void TearDownTestSuite() {
        setExtraCaFile({});
        market.reset();
    }
    void SetUp() override { setSharedCookieStore(&cookies); }
    void TearDown() override { setSharedCookieStore(nullptr); }

    static WebLimits shortLimits() {
        WebLimits limits;
        limits.connect = std::chrono::seconds(5);
        limits.idle = std::chrono::seconds(5);
        limits.fallbackPhase = std::chrono::seconds(5);
        limits.timedDownload = std::chrono::seconds(5);
        limits.retryDelay = std::chrono::milliseconds(5);
        return limits;
    }

    static std::string http(const std::string& path) { return market->httpBase() + path; }
    static std::string https(const std::string& path) { return market->httpsBase() + path; }

    static inline std::unique_ptr<market::Market> market;
    CookieStore cookies;
    // The limits of the test's downloads; a test may change them before it downloads.
    WebLimits limits = shortLimits();
};

// What the echo route answered: the request line, the header lines in order, the body.
struct Echo {
    std::string requestLine;
    std::vector<std::string> headers;
    std::string body;

    // The header lines without the Host line curl always adds.
    std::vector<std::string> headersBesidesHost() const {
        std::vector<std::string> lines;
        for (const std::string& line : headers)
            if (!line.starts_with("Host: "))
                lines.push_back(line);
        return lines;
    }
};

inline Echo readEcho(const std::string& answer) {
    Echo echo;
    const std::size_t headEnd = answer.find("\r\n\r\n");
    std::string head = answer.substr(0, headEnd);
    if (headEnd != std::string::npos)
        echo.body = answer.substr(headEnd + 4);
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end - start);
        if (first)
            echo.requestLine = line;
        else
            echo.headers.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return echo;
}

} // namespace caskwell
