/*
 * Checks browserCookies, which takes a host and path without a scheme and returns the cookies of
 * the fixture's shared store for that address. Matching cookies come with the longest path first
 * and HttpOnly ones included. Secure cookies and those on another path are left out, and an
 * unknown host gets empty text.
 */
#include "support/market_fixture.h"

#include "web/browser_cookies.h"

namespace caskwell {
namespace {

class BrowserCookiesTest : public MarketTest {};

TEST_F(BrowserCookiesTest, AreTheStoresForThatAddress) {
    const std::string host = "offer.example.com";
    cookies.setFromResponse("http://" + host + "/", "plain=1");
    cookies.setFromResponse("http://" + host + "/", "hidden=2; HttpOnly");
    cookies.setFromResponse("http://" + host + "/offer/post/", "deep=3; Path=/offer/post");
    cookies.setFromResponse("https://" + host + "/", "tls=4; Secure");
    cookies.setFromResponse("http://" + host + "/", "elsewhere=5; Path=/other");
    EXPECT_EQ(browserCookies(host + "/offer/post/fill_product_info.htm"),
              "deep=3; plain=1; hidden=2");
    EXPECT_EQ(browserCookies("unknown.example.com/"), "");
}

} // namespace
} // namespace caskwell
