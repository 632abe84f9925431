/*
 * Checks patternRequirements, which reads a pattern's text and returns the literal that every
 * match must hold and whether every match stays within one line. An empty literal means none was
 * found, as for alternations at the top, inline flags, lookbehind, backreferences and patterns
 * that do not parse.
 */
#include "regex/pattern_requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(PatternRequirementsTest, FindsTheLiteralEveryMatchHolds) {
    struct Case {
        std::string pattern;
        bool dotAll;
        std::string literal;
        bool withinOneLine;
    };
    // A quantifier breaks the run before the character it governs. In "abc?de" the runs are ab and
    // de, and the earlier of two equal runs wins. Anything that can take a line feed clears
    // withinOneLine: \s, a range spanning it, a dot under dotAll, an anchor, or a negated class
    // such as [^{].
    const std::vector<Case> cases = {
        {R"re((img[^\n]*?)","name":"([^\n]*?)"})re", false, R"re(","name":")re", true},
        {R"re(name_alias":"红色","pid":(\d*?),)re", false, R"re(name_alias":"红色","pid":)re",
         true},
        {R"re("([^"]*?)&gt;([^{]*?)":{[^{]*?canBookCount":([^{]*?),)re", false,
         R"re(canBookCount":)re", false},
        {R"re(\(price\)\.\\x)re", false, R"re((price).\x)re", true},
        {"a|bcd", false, "", true},
        {"(a|b)cd", false, "cd", true},
        {"abc?de", false, "ab", true},
        {"ab+cd", false, "ab", true},
        {"x{2}yz", false, "yz", true},
        {"a{b,c}", false, "a{b,c}", true},
        {"中文?字", false, "中", true},
        {"中文+字", false, "中文", true},
        {"(ab)+cd", false, "cd", true},
        {R"re(a\sbc)re", false, "bc", false},
        {R"re(ab[\x{0}-\x{2F}]c)re", false, "ab", false},
        {"ab[a-z0-9_]c", false, "ab", true},
        {"ab[\t-\r]c", false, "ab", false},
        {R"re(ab[^\n]c)re", false, "ab", true},
        {"ab.c", true, "ab", false},
        {"ab.c", false, "ab", true},
        {"abc$", false, "abc", false},
        {"^abc", false, "abc", false},
        {"ab\ncd", false, "ab\ncd", false},
        {"(?i)abc", false, "", false},
        {"(?<first>a|b)cd", false, "cd", true},
        {"(?P<x_1>ab)+cd(?'y'e)", false, "cd", true},
        {"(?:ab)*cd", false, "cd", true},
        {"(?<=a)bc", false, "", false},
        {"(?<1a>b)cd", false, "", false},
        {R"re(\1abc)re", false, "", false},
        {"(abc", false, "", false},
        {"[abc", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The last argument is the ignore-case flag, kept false here, yet an inline (?i) still
        // empties the literal.
        const PatternRequirements requirements = patternRequirements(c.pattern, c.dotAll, false);
        EXPECT_EQ(requirements.literal, c.literal);
        EXPECT_EQ(requirements.withinOneLine, c.withinOneLine);
    }
}

// With letter case ignored a literal holds only what ASCII folding covers: ASCII and Chinese.
TEST(PatternRequirementsTest, IgnoringCaseKeepsLiteralsAsciiFoldingCovers) {
    struct Case {
        std::string pattern;
        std::string literal;
    };
    const std::vector<Case> cases = {
        {R"re(canBookCount":(\d+))re", R"re(canBookCount":)re"},
        {R"re(name_alias":"红色","pid")re", R"re(name_alias":"红色","pid")re"},
        {"abÄcde", "cde"},
        {"ａｂc", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Letters that ASCII folding cannot match, such as Ä or fullwidth forms, end a run. In
        // abÄcde that leaves ab and cde, and the longer cde is kept.
        EXPECT_EQ(patternRequirements(c.pattern, false, true).literal, c.literal);
    }
}

} // namespace
} // namespace caskwell
