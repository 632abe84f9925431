#include "text/regex_escape.h"

#include "regex/regex_matcher.h"
#include "regex/regex_search.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// Text from pages and catalogues, as an escaped pattern, matches itself and nothing else in
// both facilities; a pattern character in it never opens a set, a group or a repetition.
TEST(RegexEscape, EveryTextMatchesOnlyItself) {
    const std::vector<std::string> texts{
        R"(\[\d)", R"(a\)", "功率(W)", "尺寸/规格", "a+b*c.d[e]f|g", "?^$",
        "{2,}",    "(?=x",  R"(\Q\E)", "x{1}]",     R"(\\\)",        "价格.*",
    };
    for (const std::string& text : texts) {
        const std::string pattern = regexEscape(text);
        const std::string subject = "<" + text + ">";
        RegexMatcher matcher;
        ASSERT_TRUE(matcher.compile(pattern)) << text;
        EXPECT_EQ(matcher.execute(subject), 1) << text;
        EXPECT_EQ(matcher.submatch(1, 0), text);
        EXPECT_EQ(matcher.execute("<" + text.substr(0, text.size() - 1) + ">"), 0) << text;

        RegexSearch search;
        ASSERT_TRUE(search.compile(pattern)) << text;
        const auto matches = search.searchAll(subject);
        ASSERT_EQ(matches.size(), 1u) << text;
        EXPECT_EQ(RegexSearch::groupText(matches[0], subject, 0), text);
    }
}

TEST(RegexEscape, LettersDigitsAndOtherCharactersStay) {
    EXPECT_EQ(regexEscape("abc 123 中文-_,:#\"'"), "abc 123 中文-_,:#\"'");
    EXPECT_EQ(regexEscape(R"(\d)"), R"(\\d)");
}

} // namespace
} // namespace caskwell
