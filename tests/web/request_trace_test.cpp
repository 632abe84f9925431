/*
 * Checks request tracing. logAddress rewrites an address for logs, and requestTraceLine turns one
 * RequestTrace into a line of text. A callback given to watchRequests receives one trace per hop
 * of a download, until an empty callback replaces it.
 */
#include "support/market_fixture.h"

#include "web/fetch.h"
#include "web/request_trace.h"

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(RequestTraceTest, LogAddressesLeaveSecretsOut) {
    struct Case {
        std::string url, logged;
    };
    const std::vector<Case> cases{
        {"http://a.example/p?id=1", "http://a.example/p?id=1"},
        {"https://user:pw@a.example:8443/p#part", "https://a.example:8443/p"},
        {"a.example/offer/1.html", "http://a.example/offer/1.html"},
        {"http://a.example/p?_csrf_token=abc&id=2&Session=s&pwd=&q=x=y",
         "http://a.example/p?_csrf_token=***&id=2&Session=***&pwd=***&q=x=y"},
        {"http://a.example/p?access_token", "http://a.example/p?access_token"},
        {"ftp://user:pw@a.example/", "ftp://user:pw@a.example/"}, // never sent, so never traced
    };
    for (const Case& c : cases)
        EXPECT_EQ(logAddress(c.url), c.logged) << c.url;
}

TEST(RequestTraceTest, ALineTellsTheAnswerOrWhyNoneCame) {
    RequestTrace trace{"GET", "http://a.example/p", 200, 1234, std::chrono::milliseconds(12)};
    EXPECT_EQ(requestTraceLine(trace), "GET http://a.example/p 200 1234 字节 12 毫秒");
    trace.status = 0;
    trace.bytes = 0;
    trace.failure = OutcomeKind::NoConnection;
    // Once a failure is set, the line no longer shows the 200 status, but it still ends with the
    // byte count and the duration.
    EXPECT_EQ(requestTraceLine(trace).find("GET http://a.example/p 200"), std::string::npos);
    EXPECT_TRUE(requestTraceLine(trace).ends_with(" 0 字节 12 毫秒"));
}

class RequestTraceWatchTest : public MarketTest {
protected:
    void TearDown() override {
        // Clears the watcher so that its callback, which holds a test's local vector, is not
        // called after the test ends.
        watchRequests({});
        MarketTest::TearDown();
    }
};

TEST_F(RequestTraceWatchTest, EveryHopOfARedirectIsTold) {
    std::vector<RequestTrace> traces;
    watchRequests([&traces](const RequestTrace& trace) { traces.push_back(trace); });
    const std::string start = http("/diag/redirect?code=302&to=/diag/echo");
    const Download answer = fetch(limits, start);
    ASSERT_TRUE(answer.ok());
    // A 302 followed to the echo endpoint gives one trace per hop. The last trace carries the body
    // size and a Done outcome.
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].method, "GET");
    EXPECT_EQ(traces[0].address, start);
    EXPECT_EQ(traces[0].status, 302);
    EXPECT_EQ(traces[1].address, http("/diag/echo"));
    EXPECT_EQ(traces[1].status, 200);
    EXPECT_EQ(traces[1].bytes, answer.body.size());
    EXPECT_EQ(traces[1].failure, OutcomeKind::Done);

    watchRequests({});
    (void)fetch(limits, http("/diag/echo"));
    // After the watcher is cleared, a further fetch adds no trace.
    EXPECT_EQ(traces.size(), 2u);
}

} // namespace
} // namespace caskwell
