/*
 * Checks how a security-check address is taken from a blocked page's text, and which hosts a check
 * covers. securityCheckAddress returns the first URL in the page whose host is exactly the
 * configured check host, with or without a scheme. It returns an empty string when no URL matches
 * or no check host is set. securityCheckSight pairs the blocked address with a check address and
 * lists the item-page hosts that are switched on.
 */
#include "engine/item/security_check_page.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(SecurityCheckPageTest, AddressIsTheOneTheCheckPageNamesOnTheCheckHost) {
    struct Case {
        const char* name;
        std::string checkHost;
        std::string page;
        std::string address;
    };
    // Each case gives the check host, the page text and the expected address. A scheme-less URL
    // gains https and &amp; becomes &. The host must end where the name ends, so a longer host or
    // a longer port is skipped; a bare mention of the name in text does not count.
    const std::vector<Case> cases = {
        {"in a script", "sec.example.test",
         "<script>window.location.href=\"https://sec.example.test/query.htm?a=1\";</script>",
         "https://sec.example.test/query.htm?a=1"},
        {"plain http and a port", "localhost:8080", "<a href='http://localhost:8080/q?x=y'>",
         "http://localhost:8080/q?x=y"},
        {"without a scheme", "sec.example.test", "<a href=\"//sec.example.test/q\">",
         "https://sec.example.test/q"},
        {"entity in the query", "sec.example.test",
         "<a href=\"https://sec.example.test/q?a=1&amp;b=2\">",
         "https://sec.example.test/q?a=1&b=2"},
        {"a longer host that begins with the name is passed over", "sec.example.test",
         "https://sec.example.test.other.test/q https://sec.example.test/right",
         "https://sec.example.test/right"},
        {"a longer port is passed over", "localhost:80", "http://localhost:8080/q", ""},
        {"the name only as text", "sec.example.test", "请访问 sec.example.test 完成验证", ""},
        {"no check host", "", "https://sec.example.test/q", ""},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output, since all cases share one loop.
        SCOPED_TRACE(c.name);
        ServiceHosts hosts;
        hosts.securityCheckHost = c.checkHost;
        EXPECT_EQ(securityCheckAddress(hosts, c.page), c.address);
    }
}

TEST(SecurityCheckPageTest, SightFallsBackOnTheBlockedPageAndLeavesOffHostsSwitchedOff) {
    ServiceHosts hosts;
    hosts.itemDetailHost = "detail.example.test";
    hosts.tmallDetailHost = "";
    hosts.offerPostHost = "OFFER.example.test:8443";
    hosts.spuHost = "offer.example.test:8443";
    hosts.securityCheckHost = "sec.example.test";
    // The text passed as the check page holds no URL on the check host, so the check address falls
    // back to the blocked address.
    const SecurityCheckSight sight =
        securityCheckSight(hosts, "https://detail.example.test/offer/1.html", "sec.example.test");
    EXPECT_EQ(sight.blockedAddress, "https://detail.example.test/offer/1.html");
    EXPECT_EQ(sight.checkAddress, sight.blockedAddress);
    // The empty tmall host is dropped, and the two offer hosts, which differ only in letter case,
    // yield one entry; the check host itself is not a page host.
    EXPECT_EQ(sight.pageHosts,
              (std::vector<std::string>{"detail.example.test", "offer.example.test:8443"}));
}

} // namespace
} // namespace caskwell
