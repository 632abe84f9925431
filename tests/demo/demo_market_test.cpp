// The sample marketplace as a child process: its ready line, the demo's temporary home pointed
// at it, and its end with the demo.
#include "config/app_home.h"
#include "config/service_hosts.h"
#include "demo/demo_market.h"
#include "demo/market_process.h"
#include "market/market.h"
#include "market/ready_line.h"
#include "web/fetch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>
#include <vector>

namespace caskwell {
namespace {

// The round trip: the ready line a Market writes must parse back into that market's two ports and
// its CA file. It must also give a sample shop address on shop3.localhost at the HTTP port.
TEST(DemoMarketTest, ReadsTheReadyLineTheMarketplaceWrites) {
    const market::Market market;
    const std::optional<MarketAddresses> addresses = readReadyLine(market::readyLine(market));
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->httpPort, market.httpPort());
    EXPECT_EQ(addresses->httpsPort, market.httpsPort());
    EXPECT_EQ(addresses->caFile, market.caFile().string());
    EXPECT_EQ(addresses->sampleShop,
              "http://shop3.localhost:" + std::to_string(market.httpPort()) + "/");
}

TEST(DemoMarketTest, RefusesWhatIsNoReadyLine) {
    // Every line here must be refused. Among them are lines missing the ca or shop field, a
    // non-numeric port, a port of 70000 (above 65535), an empty ca value, fields out of their
    // usual order, and an error message in place of a ready line.
    const std::vector<std::string> lines{
        "",
        "http=1 https=2 ca=/c",
        "http=1 https=2 shop=http://s/",
        "http=x https=2 ca=/c shop=http://s/",
        "http=1 https=70000 ca=/c shop=http://s/",
        "http=1 https=2 ca= shop=http://s/",
        "https=2 http=1 ca=/c shop=http://s/",
        "caskwell-market: cannot bind",
    };
    for (const std::string& line : lines)
        EXPECT_FALSE(readReadyLine(line)) << line;
    // The ca value may hold spaces, so the parser cannot split on every space. The trailing
    // carriage return must not end up in the shop address.
    const auto spaced = readReadyLine("http=1 https=2 ca=/a b/ca.pem shop=http://s/\r");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->caFile, "/a b/ca.pem");
    EXPECT_EQ(spaced->sampleShop, "http://s/");
}

TEST(DemoMarketTest, LooksOnlyInTheProgramsOwnLayout) {
    // Both sides are normalised, so the expected program sits in lib/caskwell beside the given bin
    // folder, however the path is spelled.
    EXPECT_EQ(marketProgramPath("/usr/bin").lexically_normal(),
              std::filesystem::path("/usr/lib/caskwell/caskwell-market"));
    // The program must be found in the layout the tests run from.
    EXPECT_TRUE(findMarketProgram().has_value());
}

// The block below bounds the DemoMarket's life. What it saves is checked again after the
// destructor has run.
TEST(DemoMarketTest, TheDemoHomeUsesTheChildMarketplaceUntilTheDemoEnds) {
    std::filesystem::path folder;
    std::string shop;
    {
        DemoMarket demo;
        folder = demo.folder();
        shop = demo.sampleShopAddress();
        const ServiceHosts hosts = loadServiceHosts(AppHome(demo.home()));
        EXPECT_EQ(hosts.itemDetailHost, "127.0.0.1:" + std::to_string(demo.addresses().httpsPort));
        EXPECT_EQ(hosts.caFile, demo.addresses().caFile);
        EXPECT_FALSE(hosts.offerPostCookies.empty());
        // A non-empty page through the sample shop address shows the child is serving while the
        // demo lives.
        EXPECT_FALSE(fetch(WebLimits{}, shop + "page/offerlist.htm").body.empty());
    }
    // Once the demo ends, its temporary folder is gone and the same page comes back with an empty
    // body.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(fetch(WebLimits{}, shop + "page/offerlist.htm").body.empty());
}

TEST(DemoMarketTest, AProgramThatNeverBecomesReadyIsRefused) {
    // /bin/true exits without a ready line, and a missing program never starts; each must make the
    // constructor throw.
    EXPECT_THROW(MarketProcess("/bin/true", {}), std::runtime_error);
    EXPECT_THROW(MarketProcess("/nonexistent/caskwell-market", {}), std::runtime_error);
}

} // namespace
} // namespace caskwell
