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
        // An address in the query is no host.
        {"detail.1688.com/offer/1.html?from=http://evil.example/x", "detail.1688.com",
         "detail.1688.com", 80, "/offer/1.html?from=http://evil.example/x", false},
        // A query straight after the host.
        {"http://a.example?x=1", "a.example", "a.example", 80, "/?x=1", false},
        {"http://[::1]:8080/p", "[::1]", "[::1]:8080", 8080, "/p", false},
        // User and password are neither host nor port.
        {"https://user:pw@host/p", "host", "host", 443, "/p", true},
        {"http://user@h.example:81/p#part", "h.example", "h.example:81", 81, "/p", false},
        // A bare host: the path is "/".
        {"shop.example.com", "shop.example.com", "shop.example.com", 80, "/", false},
        // Upper-case https with a port and a query: host lower-cased, path in its own case.
        {"HTTPS://Shop.Example.COM:8443/Item/View.htm?ID=Ab&x=1", "shop.example.com",
         "shop.example.com:8443", 8443, "/Item/View.htm?ID=Ab&x=1", true},
        {"https://s.example.com/a", "s.example.com", "s.example.com", 443, "/a", true},
        {"http://127.0.0.1:8080", "127.0.0.1", "127.0.0.1:8080", 8080, "/", false},
        {"127.0.0.1:8080/x", "127.0.0.1", "127.0.0.1:8080", 8080, "/x", false},
        {"http://h.example.com/a?next=http://other.example.com/b", "h.example.com", "h.example.com",
         80, "/a?next=http://other.example.com/b", false},
        // No address: no host, no port, the path "/", not secure.
        {"", "", "", 0, "/", false},
        {"http://", "", "", 0, "/", false},
        {"http://a.example:99999/", "", "", 0, "/", false},
        {"ftp://files.example/a", "", "", 0, "/", false},
        {"httpsx://h.example/", "", "", 0, "/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlHost(c.url), c.host) << c.url;
        EXPECT_EQ(urlHost(c.url, true), c.hostWithPort) << c.url;
        EXPECT_EQ(urlPort(c.url), c.port) << c.url;
        EXPECT_EQ(urlPath(c.url), c.path) << c.url;
        EXPECT_EQ(isSecureUrl(c.url), c.secure) << c.url;
    }
}

TEST(RequestUrl, Cases) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"detail.1688.com/offer/1.html?from=http://evil.example/x",
         "http://detail.1688.com:80/offer/1.html?from=http://evil.example/x"},
        {"http://a.example?x=1", "http://a.example:80/?x=1"},
        {"http://[::1]:8080/p", "http://[::1]:8080/p"},
        // No user or password on the wire, nor the fragment.
        {"https://user:pw@Host/p#f", "https://host:443/p"},
        // The path and query go as GBK bytes, with spaces escaped.
        {"http://s.example/店 铺?q=女装", "http://s.example:80/%B5%EA%20%C6%CC?q=%C5%AE%D7%B0"},
        {"mailto:x", ""},
        {"", ""},
    };
    for (const auto& [url, wire] : cases)
        EXPECT_EQ(requestUrl(url), wire) << url;
}

} // namespace
} // namespace caskwell
