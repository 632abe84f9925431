#include "web/cookie_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(MergeCookies, Cases) {
    struct Case {
        std::string existing, received, merged;
    };
    const std::vector<Case> cases{
        // Received pairs first and replacing existing ones of the same name.
        {"a=1; b=2", "a=3; c=4", "a=3; c=4; b=2"},
        {"a=1; b=2", "", "a=1; b=2"},
        {"", "a=1", "a=1"},
        // A pair set to "deleted" goes, also one the caller already had.
        {"a=1; b=2", "b=deleted", "a=1"},
        {"a=deleted; b=2", "", "b=2"},
        // Spaces anywhere are removed, values included.
        {"a=x y;  b = 2", "", "a=xy; b=2"},
        // Among existing pairs of one name the first wins; names compare with their case.
        {"a=1; a=2; A=3", "", "a=1; A=3"},
        // Received pairs are not thinned out by name, only exact repeats go.
        {"", "a=1; a=2; a=1", "a=1; a=2"},
        // A pair without "=" is named by its whole text.
        {"flag; flag=1", "", "flag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mergeCookies(c.existing, c.received), c.merged)
            << c.existing << " | " << c.received;
}

TEST(ReceivedCookieText, Cases) {
    struct Case {
        std::string headerBlock, received;
    };
    const std::vector<Case> cases{
        {"HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/; HttpOnly\r\nSET-COOKIE:b=2\r\n"
         "Content-Type: text/html\r\nSet-Cookie: c=3; Domain=.example.com\r\n\r\n",
         "a=1; b=2; c=3"},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", ""},
        {"", ""},
        // The received text still lists a cookie being deleted; merging drops it.
        {"HTTP/1.1 200 OK\r\nSet-Cookie: a=deleted; expires=Thu, 01-Jan-1970 00:00:01 GMT\r\n",
         "a=deleted"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(receivedCookieText(c.headerBlock), c.received) << c.headerBlock;
}

TEST(ReceivedCookieText, ReadsEveryCookieOfALargeHeaderBlock) {
    std::string block = "HTTP/1.1 200 OK\r\n";
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        const std::string pair = "c" + std::to_string(i) + "=" + std::string(40, 'v');
        block += "Set-Cookie: " + pair + "; Path=/\r\n";
        expected += (i ? "; " : "") + pair;
    }
    ASSERT_GT(block.size(), 5000u);
    EXPECT_EQ(receivedCookieText(block), expected);
}

} // namespace
} // namespace caskwell
