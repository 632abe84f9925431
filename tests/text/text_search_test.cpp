/*
 * Checks the text-search helpers. textBetween takes the text between two markers, and
 * textAfterLast and textBefore cut at a separator. replaceAll replaces with case,
 * replaceAllIgnoreCase without it. splitText, trimText and removeSpaces split and clean text.
 */
#include "text/text_search.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(TextBetween, Cases) {
    struct Case {
        std::string text, left, right;
        std::size_t start;
        bool ignoreCase;
        std::string expected;
    };
    // The right marker is looked for only after the left one, and "#引号" inside a marker stands for
    // a double quote. An empty result is also what a missing marker gives.
    const std::vector<Case> cases{
        {"a[b]c", "[", "]", 0, false, "b"},
        {"title=\"abc\" x", "title=#引号", "#引号", 0, false, "abc"},
        {"x]a[b", "[", "]", 0, false, ""},   // right marker only before the left one
        {"a[b", "[", "]", 0, false, ""},     // right marker missing
        {"[1][2]", "[", "]", 1, false, "2"}, // search from a later start
        {"<TITLE>t</title>", "<title>", "</TITLE>", 0, true, "t"},
        {"<TITLE>t</title>", "<title>", "</TITLE>", 0, false, ""},
        {"[a]", "[", "]", 99, false, ""}, // start beyond the end
        {"商品[名称]", "[", "]", 0, false, "名称"},
        {"a[", "[", "]", 0, false, ""},  // nothing left after the left marker
        {"a[]", "[", "]", 0, false, ""}, // the markers side by side
        {"ab", "", "b", 0, false, "a"},  // an empty left marker is found where the search starts
    };
    for (const auto& c : cases)
        EXPECT_EQ(textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected)
            << c.text;
}

TEST(TextBeforeAndAfterLast, Cases) {
    // Both cuts give an empty string when the separator is absent, and textAfterLast also does so
    // when the separator ends the text.
    EXPECT_EQ(textAfterLast("a::b::c", "::"), "c");
    EXPECT_EQ(textAfterLast("abc", "::"), "");
    EXPECT_EQ(textAfterLast("a::b::", "::"), "");
    EXPECT_EQ(textBefore("a=b=c", "="), "a");
    EXPECT_EQ(textBefore("abc", "="), "");
}

TEST(ReplaceAll, CaseRules) {
    EXPECT_EQ(replaceAll("aAa", "a", "x"), "xAx");
    EXPECT_EQ(replaceAllIgnoreCase("ABC abc Abc", "abc", ""), "  ");
    // An empty pattern leaves the text unchanged rather than inserting the replacement.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

// Empty input gives no pieces, and a single trailing separator adds no empty last piece. Empty
// pieces between separators are kept, so ";" alone gives one empty piece.
TEST(SplitText, Conventions) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(splitText("", ";"), Pieces{});
    EXPECT_EQ(splitText("a;b", ";"), (Pieces{"a", "b"}));
    EXPECT_EQ(splitText("a;;b", ";"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(splitText("a;b;", ";"), (Pieces{"a", "b"}));
    EXPECT_EQ(splitText(";", ";"), (Pieces{""}));
    EXPECT_EQ(splitText("a||b||", "||"), (Pieces{"a", "b"}));
}

// Tabs, carriage returns and line feeds are not trimmed. removeSpaces also drops the spaces inside
// the text.
TEST(TrimText, RemovesOnlySpacesAndIdeographicSpaces) {
    EXPECT_EQ(trimText("  \u3000a b\u3000 "), "a b");
    EXPECT_EQ(trimText("\ta\r\n"), "\ta\r\n");
    EXPECT_EQ(removeSpaces(" a \u3000b "), "ab");
}

} // namespace
} // namespace caskwell
