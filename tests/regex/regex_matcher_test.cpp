/*
 * Tests RegexMatcher, which compiles a pattern once with ignore-case, multiline and global flags.
 * execute then stores the matches of a subject, which count, submatch and replace read. The cases
 * fix the dialect's rules for dots, anchors, classes, escapes and replacement text. An invalid
 * pattern, a subject that is not UTF-8 or runaway backtracking leaves the matcher answering with
 * nothing rather than failing. Compiling drops stored matches, replace leaves them, and moves
 * carry them to the target.
 */
#include "regex/regex_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace caskwell {
namespace {

// Every default is true, so {} in a case means case ignored, ^ and $ at each line, and every
// match; each constant below turns exactly one flag off.
struct Flags {
    bool ignoreCase = true;
    bool multiline = true;
    bool global = true;
};

constexpr Flags kCaseSensitive{false, true, true};
constexpr Flags kSingleLine{true, false, true};
constexpr Flags kFirstOnly{true, true, false};

// Match numbers start at 1 and group 0 is the whole match, so this reads matches 1 through count()
// in order.
std::vector<std::string> wholeMatches(const RegexMatcher& matcher) {
    std::vector<std::string> texts;
    for (int i = 1; i <= matcher.count(); ++i)
        texts.push_back(matcher.submatch(i, 0));
    return texts;
}

TEST(RegexMatcherTest, FindsMatchesInTheScriptingDialect) {
    struct Case {
        const char* name;
        std::string pattern;
        Flags flags;
        std::string subject;
        std::vector<std::string> expected;
    };
    // A dot stops at a line feed but takes a carriage return or a zero byte. \d and \w hold only
    // ASCII, so fullwidth digits and Chinese fall to \D and \W. An unknown letter escape such as
    // \A stands for its letter. A brace not followed by a count is a plain brace.
    const std::vector<Case> cases = {
        {"dot stops at a line feed", "a.b", {}, "a\nb", {}},
        {"dot takes a carriage return", "a.b", {}, "a\rb", {"a\rb"}},
        {"dot takes a zero byte", "b.c", {}, std::string("ab\0c", 4), {std::string("b\0c", 3)}},
        {"dot inside a class is a dot", "a[.]b", {}, "axb a.b", {"a.b"}},
        {"escaped dot is a dot", "a\\.b", {}, "axb a.b", {"a.b"}},
        {"white space or not takes line feeds", "a[\\s\\S]b", {}, "a\nb", {"a\nb"}},
        {"a Chinese character counts one", ".{2}", {}, "中文字", {"中文"}},
        {"letter case ignored", "ABC", {}, "xabcx", {"abc"}},
        {"letter case kept", "ABC", kCaseSensitive, "xabcx", {}},
        {"caret at a line start", "^b", {}, "a\nb", {"b"}},
        {"caret at the text start only", "^b", kSingleLine, "a\nb", {}},
        {"dollar at a line end", "a$", {}, "a\nb", {"a"}},
        {"dollar at the text end only", "a$", kSingleLine, "a\nb", {}},
        {"every match", "\\d", {}, "1 2 3", {"1", "2", "3"}},
        {"first match only", "\\d", kFirstOnly, "1 2 3", {"1"}},
        {"digits are ASCII digits", "\\d+", {}, "１２34", {"34"}},
        {"non-digits in a class", "[\\D]+", {}, "１２34", {"１２"}},
        {"word characters are ASCII", "\\w+", {}, "中文abc_1中", {"abc_1"}},
        {"non-word characters", "\\W+", {}, "ab中文cd", {"中文"}},
        {"code point escape", "\\u4e2d", {}, "文中", {"中"}},
        {"unknown letter escape is the letter", "\\A\\z", {}, "xAz", {"Az"}},
        {"brace that is no quantifier",
         "{\"imageUrl\":\"(.*?)\",\"name\":\"(.*?)\"}",
         {},
         "[{\"imageUrl\":\"a.jpg\",\"name\":\"红\"}]",
         {"{\"imageUrl\":\"a.jpg\",\"name\":\"红\"}"}},
        {"attribute pairs",
         "(.*?):(.*?)，",
         {},
         "颜色:红,蓝，尺码:L，",
         {"颜色:红,蓝，", "尺码:L，"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexMatcher matcher;
        ASSERT_TRUE(
            matcher.compile(c.pattern, c.flags.ignoreCase, c.flags.multiline, c.flags.global));
        // execute returns the number of matches it stored, so it must equal the size of the
        // expected list before the texts are compared.
        EXPECT_EQ(matcher.execute(c.subject), static_cast<int>(c.expected.size()));
        EXPECT_EQ(wholeMatches(matcher), c.expected);
    }
}

TEST(RegexMatcherTest, SubmatchCountsFromOneAndIsEmptyOutOfRange) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.compile("(\\d+)元"));
    ASSERT_EQ(matcher.execute("3元 15元"), 2);
    struct Case {
        int match;
        int group;
        std::string expected;
    };
    // With two matches of one group, a match index outside 1 to count(), including 0 and -1, or a
    // group past the pattern's single one gives an empty string rather than failing.
    const std::vector<Case> cases = {
        {1, 0, "3元"}, {1, 1, "3"}, {2, 0, "15元"}, {2, 1, "15"}, {1, 2, ""},
        {3, 1, ""},    {0, 1, ""},  {-1, 0, ""},    {1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.match << "," << c.group);
        EXPECT_EQ(matcher.submatch(c.match, c.group), c.expected);
    }
}

TEST(RegexMatcherTest, GroupsThatMatchedNothingAreEmpty) {
    struct Case {
        std::string pattern;
        std::string subject;
        std::string expected;
    };
    // On an empty list the alternation takes its empty branch, so group 1 matched but holds
    // nothing. In the last two cases group 1 took no part at all, and both read as empty.
    const std::string children = "childrenFids&quot;:\\[(|.[^\\]]*?)\\]";
    const std::vector<Case> cases = {
        {children, "childrenFids&quot;:[]", ""},
        {children, "childrenFids&quot;:[12,13]", "12,13"},
        {"(a)|b", "b", ""},
        {"x(y)?z", "xz", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        RegexMatcher matcher;
        ASSERT_TRUE(matcher.compile(c.pattern));
        ASSERT_EQ(matcher.execute(c.subject), 1);
        EXPECT_EQ(matcher.submatch(1, 1), c.expected);
    }
}

TEST(RegexMatcherTest, InvalidPatternsGiveNothing) {
    // A pattern of megabytes comes from page text gone wrong.
    const std::vector<std::string> patterns = {"(",  "[",      "a)",   "*a",
                                               "\\", "a{2,1}", "\xff", std::string(100000, 'a')};
    // After a failed compile, every call answers with nothing. The replace result is an empty
    // string, not the subject unchanged, which sets it apart from a valid pattern that simply
    // finds no match.
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE(pattern.substr(0, 10));
        RegexMatcher matcher;
        EXPECT_FALSE(matcher.compile(pattern));
        EXPECT_EQ(matcher.execute("a(b)[c]*\\"), 0);
        EXPECT_EQ(matcher.count(), 0);
        EXPECT_EQ(matcher.submatch(1, 0), "");
        EXPECT_EQ(matcher.replace("abc", "x"), "");
    }
}

TEST(RegexMatcherTest, CompileDiscardsTheLastMatches) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.compile("a"));
    ASSERT_EQ(matcher.execute("aa"), 2);
    EXPECT_TRUE(matcher.compile("b"));
    EXPECT_EQ(matcher.count(), 0);
    EXPECT_EQ(matcher.submatch(1, 0), "");
    ASSERT_EQ(matcher.execute("bb"), 2);
    // A failed compile does not keep the previous pattern: afterwards execute finds nothing even
    // on text the old pattern matched.
    EXPECT_FALSE(matcher.compile("("));
    EXPECT_EQ(matcher.count(), 0);
    EXPECT_EQ(matcher.execute("bb"), 0);
}

TEST(RegexMatcherTest, ReplacesMatches) {
    struct Case {
        const char* name;
        std::string pattern;
        Flags flags;
        std::string subject;
        std::string replacement;
        std::string expected;
    };
    // $ followed by one digit that names a group is replaced, so $10 is group 1 then 0. $0 and $2
    // with one group, a lone $, backslash forms and $& stay text. In the first case the match over
    // addr1\r\n\r\n\r\naddr2 is \n\r\n\r, which leaves a single CR LF.
    const std::vector<Case> cases = {
        {"blank lines between pasted addresses",
         "\\n\\s*\\r",
         {},
         "addr1\r\n\r\n\r\naddr2\r\n \t\r\naddr3\r\n",
         "",
         "addr1\r\naddr2\r\naddr3\r\n"},
        {"groups by number",
         "(\\w+)@(\\w+)",
         {},
         "ann@shop bob@mall",
         "$2:$1",
         "shop:ann mall:bob"},
        {"first match only", "\\d", kFirstOnly, "1 2 3", "#", "# 2 3"},
        {"a number without a group is text", "(a)", {}, "a", "$2$0$", "$2$0$"},
        {"one digit names the group", "(a)", {}, "a", "$10", "a0"},
        {"engine syntax is text", "(a)", {}, "a", "\\1&$&\\$1", "\\1&$&\\a"},
        {"group that took no part", "(x)?b", {}, "ab", "[$1]", "a[]"},
        {"no match keeps the subject", "z", {}, "abc", "x", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexMatcher matcher;
        ASSERT_TRUE(
            matcher.compile(c.pattern, c.flags.ignoreCase, c.flags.multiline, c.flags.global));
        EXPECT_EQ(matcher.replace(c.subject, c.replacement), c.expected);
    }
}

// replace works on its own subject and does not overwrite what execute stored, so count and
// submatch still describe "1 2".
TEST(RegexMatcherTest, ReplaceLeavesTheExecutedMatches) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.compile("(\\d)"));
    ASSERT_EQ(matcher.execute("1 2"), 2);
    EXPECT_EQ(matcher.replace("7", "x"), "x");
    EXPECT_EQ(matcher.count(), 2);
    EXPECT_EQ(matcher.submatch(2, 1), "2");
}

// Each of these byte strings is not valid UTF-8. execute gives 0 and replace gives an empty string
// rather than the subject.
TEST(RegexMatcherTest, SubjectsThatAreNotUtf8GiveNothing) {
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
        RegexMatcher matcher;
        ASSERT_TRUE(matcher.compile("a"));
        EXPECT_EQ(matcher.execute(subject), 0);
        EXPECT_EQ(matcher.replace(subject, "x"), "");
    }
}

// The nested quantifier over 5000 a's with no b gives the engine an enormous number of ways to
// split the text. The result is zero stored matches, not an error or a hang.
TEST(RegexMatcherTest, CatastrophicBacktrackingGivesNoMatches) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.compile("(a+)+b"));
    EXPECT_EQ(matcher.execute(std::string(5000, 'a')), 0);
    EXPECT_EQ(matcher.submatch(1, 0), "");
}

TEST(RegexMatcherTest, MegabytesOfNestedTags) {
    const int depth = 200000;
    std::string page;
    for (int i = 0; i < depth; ++i)
        page += "<div>";
    page += "内容";
    for (int i = 0; i < depth; ++i)
        page += "</div>";

    RegexMatcher matcher;
    ASSERT_TRUE(matcher.compile("<div>(.*?)</div>"));
    ASSERT_EQ(matcher.execute(page), 1);
    // The lazy group stops at the first closing tag, so it holds 199999 opening tags of 5 bytes
    // plus 内容, two 3-byte characters.
    EXPECT_EQ(matcher.submatch(1, 1).size(), (depth - 1) * std::string("<div>").size() + 6);

    ASSERT_TRUE(matcher.compile("<IMG .[^>]*?\"(http.*?)\".*?>"));
    // Over the same megabytes, a pattern with no place to match returns zero matches rather than
    // failing.
    EXPECT_EQ(matcher.execute(page), 0);
}

TEST(RegexMatcherTest, MovingKeepsPatternAndMatches) {
    RegexMatcher first;
    ASSERT_TRUE(first.compile("(\\d)"));
    ASSERT_EQ(first.execute("1 2"), 2);

    // Moving carries both the compiled pattern and the stored matches. The moved-from matcher then
    // behaves like one after a failed compile until it is compiled again.
    RegexMatcher second(std::move(first));
    EXPECT_EQ(second.submatch(2, 1), "2");
    EXPECT_EQ(second.execute("7"), 1);

    RegexMatcher third;
    third = std::move(second);
    EXPECT_EQ(third.submatch(1, 1), "7");

    // A moved-from matcher has nothing but stays usable.
    EXPECT_EQ(first.count(), 0);
    EXPECT_EQ(first.execute("1"), 0);
    EXPECT_EQ(first.submatch(1, 0), "");
    EXPECT_EQ(first.replace("1", "x"), "");
    EXPECT_TRUE(first.compile("1"));
    EXPECT_EQ(first.execute("1"), 1);
}

// The copy job's workers each keep their own matchers and use them at the same time.
TEST(RegexMatcherTest, MatchersOnSeveralThreadsDoNotInterfere) {
    const int workers = 4;
    std::vector<int> found(workers, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([w, &found] {
            const std::string subject =
                "价格:" + std::to_string(w) + "元，标题:杯子" + std::to_string(w);
            for (int round = 0; round < 50; ++round) {
                // Each round builds its own matcher, so the threads share only the found vector,
                // and each thread writes only its own slot.
                RegexMatcher matcher;
                matcher.compile("(\\d+)元");
                if (matcher.execute(subject) == 1 && matcher.submatch(1, 1) == std::to_string(w) &&
                    matcher.replace(subject, "$1") ==
                        "价格:" + std::to_string(w) + "，标题:杯子" + std::to_string(w))
                    ++found[static_cast<std::size_t>(w)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Every round of every worker has to succeed for each slot to reach 50.
    EXPECT_EQ(found, std::vector<int>(workers, 50));
}

} // namespace
} // namespace caskwell
