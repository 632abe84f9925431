#include "regex/literal_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

constexpr std::size_t none = std::string_view::npos;

TEST(LiteralFinderTest, FindsTheNextOccurrence) {
    struct Case {
        std::string literal;
        bool ignoreCase;
        std::string text;
        std::size_t from;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"canBookCount", false, "x canBookCount", 0, 2},
        {"canBookCount", false, "x CANBOOKCOUNT", 0, none},
        {"canBookCount", true, "x CANBOOKCOUNT", 0, 2},
        {"canbookcount", true, "canBookCoun canBookCount", 1, 12},
        {"aba", true, "abababa", 1, 2},
        {"aba", true, "abab", 2, none},
        {"\":\"红色\"", true, "\":\"红\":\"红色\"", 0, 6},
        {"x", true, "", 0, none},
        {"end", true, "the END", 4, 4},
        {"end", false, "the end", 5, none},
        {"", true, "abc", 1, 1},
        {"ab\":\"12\"CD", true, "x\":\"12\"ab\":\"12\"cd", 0, 7},
        {"ab\":\"12\"CD", true, "ab\":\"12\"c", 0, none},
        {"\":\"12\"", true, "\":\"1\":\"12\"", 1, 4},
        // Only letters meet their other case: "{" is not "[" nor "`" "@".
        {"[x]", true, "{X} [X]", 0, 4},
        {"`a", true, "@A `A", 0, 3},
        // Long texts are searched in blocks; a match may start in one and end in the next, or
        // lie in the bytes after the last whole block.
        {"canbookcount\":", true, std::string(40, 'c') + "CanBookCount\":", 0, 40},
        {"canbookcount\":", true, std::string(10, 'x') + "canBOOKcount\":", 0, 10},
        {"<img ", true, std::string(30, '<') + "<IMG", 0, none},
        {"<img ", true, std::string(31, '<') + "<Img x", 5, 31},
        {"c\":", true, std::string(33, 'c') + "c\":", 0, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal + " in " + c.text);
        EXPECT_EQ(LiteralFinder(c.literal, c.ignoreCase).find(c.text, c.from), c.expected);
    }
}

TEST(LiteralFinderTest, KelvinSignAndLongSNeedThePattern) {
    EXPECT_FALSE(LiteralFinder("kg", true).covers(RegexSubject("5\u212Ag")));
    EXPECT_FALSE(LiteralFinder("sku", true).covers(RegexSubject("\u017Fku")));
    EXPECT_TRUE(LiteralFinder("kg", true).covers(RegexSubject("5kg")));
    EXPECT_TRUE(LiteralFinder("kg", false).covers(RegexSubject("5\u212Ag")));
    EXPECT_TRUE(LiteralFinder("颜色", true).covers(RegexSubject("\u212A")));
}

} // namespace
} // namespace caskwell
