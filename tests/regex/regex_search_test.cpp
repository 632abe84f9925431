/*
 * Tests RegexSearch, which compiles a pattern with a case flag and lists every match of a subject
 * as records of byte offsets per group. The static groupText cuts a group's text back out of the
 * subject, and replaceAll replaces every match. A dot here takes line breaks, ^ holds only at the
 * text start, and $0 names the whole match in a replacement. A failed compile, an invalid subject
 * and runaway backtracking all yield no records and an empty replacement result.
 */
#include "regex/regex_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace caskwell {
namespace {

// compile's second argument asks for case sensitivity, so passing this false means letter case is
// ignored.
constexpr bool kIgnoreCase = false;

// Records hold offsets, not text, so each group is cut out of the same subject the search ran on.
std::vector<std::string> groupTexts(const std::vector<RegexMatchRecord>& matches,
                                    std::string_view subject, int group) {
    std::vector<std::string> texts;
    for (const RegexMatchRecord& match : matches)
        texts.push_back(RegexSearch::groupText(match, subject, group));
    return texts;
}

TEST(RegexSearchTest, SearchesAllMatches) {
    const std::string listPage =
        "<LI class=title><A title=x href=\"http://a.test/1.html\" target=_blank>杯子</A>\r\n"
        "<DIV class=attributes></DIV>\r\n"
        "<li CLASS=TITLE><a href=\"http://a.test/2.html\" target=_blank>碗</a> <b>\r\n"
        "<div class=attributes></div>\r\n";
    // The pattern spells CR LF literally and writes tags in upper case; with case ignored it
    // matches both the upper-case and the lower-case list entries.
    const std::string itemPattern =
        "class=title.*? href=\"(.*?)\" target=_blank>(.*?)</A>.*?\r\n<DIV class=attributes";
    struct Case {
        const char* name;
        std::string pattern;
        bool caseSensitive;
        std::string subject;
        int group;
        std::vector<std::string> expected;
    };
    // Matches never overlap, so aXaXa yields only aXa. An empty match moves the search on by one
    // character, so x* on ab matches at 0, 1 and 2.
    const std::vector<Case> cases = {
        {"dot takes line breaks", "a.b", true, "a\nb a\rb", 0, {"a\nb", "a\rb"}},
        {"dot takes a zero byte",
         "b.c",
         true,
         std::string("ab\0c", 4),
         0,
         {std::string("b\0c", 3)}},
        {"a Chinese character counts one", ".{2}", true, "中文字", 0, {"中文"}},
        {"letter case kept", "<A", true, "<a", 0, {}},
        {"letter case ignored", "<A(.+?)>", kIgnoreCase, "<a href=x>", 1, {" href=x"}},
        {"list page addresses",
         itemPattern,
         kIgnoreCase,
         listPage,
         1,
         {"http://a.test/1.html", "http://a.test/2.html"}},
        {"list page titles", itemPattern, kIgnoreCase, listPage, 2, {"杯子", "碗"}},
        {"price with a line feed, spaces and a tab",
         "\">&yen;</span>\n        \t<em>(.*?)</em>",
         kIgnoreCase,
         "<span class=\"p\">&yen;</span>\n        \t<em>12.50</em>",
         1,
         {"12.50"}},
        {"matches do not overlap", "a.a", true, "aXaXa", 0, {"aXa"}},
        {"empty matches advance", "x*", true, "ab", 0, {"", "", ""}},
        {"digits are ASCII digits", "\\d+", true, "１２34", 0, {"34"}},
        {"caret at the text start only", "^b", true, "a\nb", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexSearch search;
        ASSERT_TRUE(search.compile(c.pattern, c.caseSensitive));
        EXPECT_EQ(groupTexts(search.searchAll(c.subject), c.subject, c.group), c.expected);
    }
}

TEST(RegexSearchTest, RecordsHoldByteOffsets) {
    RegexSearch search;
    ASSERT_TRUE(search.compile("文(字)(x)?"));
    const std::vector<RegexMatchRecord> matches = search.searchAll("中文字");
    ASSERT_EQ(matches.size(), 1u);
    const auto& groups = matches[0].groups;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].matched);
    // 中 and 文 take three bytes each in UTF-8, so the match 文字 starts at byte 3 and is 6 bytes
    // long. Group 2 took no part and is marked unmatched.
    EXPECT_EQ(groups[0].start, 3u);
    EXPECT_EQ(groups[0].length, 6u);
    EXPECT_TRUE(groups[1].matched);
    EXPECT_EQ(groups[1].start, 6u);
    EXPECT_EQ(groups[1].length, 3u);
    EXPECT_FALSE(groups[2].matched);
}

TEST(RegexSearchTest, GroupTextIsEmptyForGroupsWithoutText) {
    RegexSearch search;
    ASSERT_TRUE(search.compile("(a)|(b)"));
    const std::string subject = "xb";
    const std::vector<RegexMatchRecord> matches = search.searchAll(subject);
    ASSERT_EQ(matches.size(), 1u);
    struct Case {
        int group;
        std::string_view subject;
        std::string expected;
    };
    // Group 2 holds b and group 1 took no part. Groups 3 and -1 do not exist. Subject x is too
    // short for the record's offset of 1, so it too gives empty text.
    const std::vector<Case> cases = {
        {0, subject, "b"}, {1, subject, ""},  {2, subject, "b"},
        {3, subject, ""},  {-1, subject, ""}, {2, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " in " << c.subject);
        EXPECT_EQ(RegexSearch::groupText(matches[0], c.subject, c.group), c.expected);
    }
}

TEST(RegexSearchTest, ReplacesAllMatches) {
    struct Case {
        const char* name;
        std::string pattern;
        bool caseSensitive;
        std::string subject;
        std::string replacement;
        std::string expected;
    };
    // $ takes the longest run of digits that names a group: $12 with one group is $1 then 2, while
    // with twelve groups it is group 12. Numbers naming no group, a lone $, backslash and & stay
    // text. Empty matches receive the replacement before each character and at the end.
    const std::vector<Case> cases = {
        {"joining value parts", "(:.[^:]*?)(，)(.[^:]*?，)", true, ";颜色:红，蓝，绿，;尺码:L，",
         "$1#1#$3", ";颜色:红#1#蓝，绿，;尺码:L，"},
        {"removing link tags", "<a(.+?)>|</a>", kIgnoreCase, "<A\nhref=x><img src=y></a>", "",
         "<img src=y>"},
        {"replacing link targets", "href=\"\"([\\s\\S]*?)\"\"", kIgnoreCase,
         "<a HREF=\"\"http://x/\n1\"\">", "href=\"\"http://mine\"\"",
         "<a href=\"\"http://mine\"\">"},
        {"whole match", "b+", true, "abbc", "[$0]", "a[bb]c"},
        {"backslash, ampersand and lone dollars are text", "(b)", true, "abc", "\\&$x$",
         "a\\&$x$c"},
        {"longest number that names a group", "(b)", true, "abc", "$12", "ab2c"},
        {"two-digit group", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", true, "abcdefghijkl", "$12$1",
         "la"},
        {"number of no group is text", "(b)", true, "abc", "$5", "a$5c"},
        {"group that took no part", "(x)?b", true, "abc", "<$1>", "a<>c"},
        {"no match keeps the subject", "z", true, "abc", "y", "abc"},
        {"empty matches", "x*", true, "ab", "-", "-a-b-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexSearch search;
        ASSERT_TRUE(search.compile(c.pattern, c.caseSensitive));
        EXPECT_EQ(search.replaceAll(c.subject, c.replacement), c.expected);
    }
}

// The Business Assistant path runs the joining three times: up to four parts of a value are
// joined, from the fifth on the separators stay.
TEST(RegexSearchTest, RepeatedJoiningJoinsFourParts) {
    RegexSearch search;
    ASSERT_TRUE(search.compile("(:.[^:]*?)(，)(.[^:]*?，)"));
    std::string text = ";颜色:红，蓝，绿，白，黑，;尺码:L，";
    // Matches cannot overlap and each starts at a colon, so a pass joins one more part per value:
    // 红#1#蓝 after the first pass, then 绿, then 白, while 黑 keeps its separator.
    for (int pass = 0; pass < 3; ++pass)
        text = search.replaceAll(text, "$1#1#$3");
    EXPECT_EQ(text, ";颜色:红#1#蓝#1#绿#1#白，黑，;尺码:L，");
}

TEST(RegexSearchTest, WithoutAPatternNothingIsFound) {
    const std::vector<std::string> patterns = {"(", "[", "a)", "*a", "\\", "a{2,1}", "\xff"};
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE(pattern);
        RegexSearch search;
        ASSERT_TRUE(search.compile("a"));
        // A failed compile also drops the earlier pattern. searchAll then finds nothing and
        // replaceAll returns an empty string, just as for an object never compiled.
        EXPECT_FALSE(search.compile(pattern));
        EXPECT_TRUE(search.searchAll("a(b)[c]*\\").empty());
        EXPECT_EQ(search.replaceAll("abc", "x"), "");
    }
    const RegexSearch neverCompiled;
    EXPECT_TRUE(neverCompiled.searchAll("abc").empty());
    EXPECT_EQ(neverCompiled.replaceAll("abc", "x"), "");
}

TEST(RegexSearchTest, SubjectsThatAreNotUtf8GiveNothing) {
    const std::vector<std::string> subjects = {
        "ab\xff"
        "cd",
        "ab\xe4",
        "\x80"
        "ab",
        "a\xed\xa0\x80",
        "a\xc0\xaf",
    };
    for (const std::string& subject : subjects) {
        SCOPED_TRACE(testing::PrintToString(subject));
        RegexSearch search;
        ASSERT_TRUE(search.compile("a"));
        // Each of these byte strings is not valid UTF-8, so searchAll returns no records and
        // replaceAll returns an empty string instead of the subject.
        EXPECT_TRUE(search.searchAll(subject).empty());
        EXPECT_EQ(search.replaceAll(subject, "x"), "");
    }
}

TEST(RegexSearchTest, CatastrophicBacktrackingGivesNothing) {
    RegexSearch search;
    ASSERT_TRUE(search.compile("(a+)+b"));
    // The nested quantifier over 5000 a's with no b ends with no records rather than an error or a
    // hang.
    EXPECT_TRUE(search.searchAll(std::string(5000, 'a')).empty());
}

TEST(RegexSearchTest, MegabytesOfNestedTags) {
    const int depth = 200000;
    std::string page;
    for (int i = 0; i < depth; ++i)
        page += "<a href=x>";
    page += "图";
    for (int i = 0; i < depth; ++i)
        page += "</a>";

    RegexSearch search;
    ASSERT_TRUE(search.compile("<a(.+?)>|</a>", kIgnoreCase));
    // Each lazy <a(.+?)> stops at its own closing bracket, and each </a> is removed, so only 图 is
    // left of 200000 nested link tags.
    EXPECT_EQ(search.replaceAll(page, ""), "图");
}

TEST(RegexSearchTest, MovingKeepsThePattern) {
    RegexSearch first;
    ASSERT_TRUE(first.compile("b"));
    // The move carries the compiled pattern, so the new object replaces at once without compiling
    // again.
    RegexSearch second(std::move(first));
    EXPECT_EQ(second.replaceAll("abc", "x"), "axc");
    RegexSearch third;
    third = std::move(second);
    EXPECT_EQ(third.searchAll("bb").size(), 2u);

    // A moved-from object has no pattern but stays usable.
    EXPECT_TRUE(first.searchAll("b").empty());
    EXPECT_EQ(first.replaceAll("b", "x"), "");
    EXPECT_TRUE(first.compile("b"));
    EXPECT_EQ(first.replaceAll("b", "x"), "x");
}

} // namespace
} // namespace caskwell
