#include "web/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(UrlParts, Cases) {
    struct Case {
        std::string url;
        std::string host, hostWithPort;
        int port;
        std::string path;
        bool secure;
    };
    const std::vector<Case> cases{
        // No scheme: an http address.
        {"detail.1688.com/offer/55.html", "detail.1688.com", "detail.1688.com", 80,
         "/offer/55.html", false},
        // A bare host: the path is "/".
        {"shop.example.com", "shop.example.com", "shop.example.com", 80, "/", false},
        // Upper-case https with a port and a query: host lower-cased, path in its own case.
        {"HTTPS://Shop.Example.COM:8443/Item/View.htm?ID=Ab&x=1", "shop.example.com",
         "shop.example.com:8443", 8443, "/Item/View.htm?ID=Ab&x=1", true},
        {"https://s.example.com/a", "s.example.com", "s.example.com", 443, "/a", true},
        {"http://127.0.0.1:8080", "127.0.0.1", "127.0.0.1:8080", 8080, "/", false},
        {"http://h.example.com/a?next=http://other.example.com/b", "h.example.com", "h.example.com",
         80, "/a?next=http://other.example.com/b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlHost(c.url), c.host) << c.url;
        EXPECT_EQ(urlHost(c.url, true), c.hostWithPort) << c.url;
        EXPECT_EQ(urlPort(c.url), c.port) << c.url;
        EXPECT_EQ(urlPath(c.url), c.path) << c.url;
        EXPECT_EQ(isSecureUrl(c.url), c.secure) << c.url;
    }
}

} // namespace
} // namespace caskwell
