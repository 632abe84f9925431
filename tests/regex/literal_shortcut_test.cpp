// The search skips text without the literal every match holds, and searches only the lines that
// hold it when no match can cross a line: it must find exactly what the engine alone finds.
#include "support/regex_shortcut_case.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(LiteralShortcutTest, FindsWhatTheEngineAloneFinds) {
    struct Case {
        std::string pattern;
        RegexDialect dialect;
        bool multiline;
        std::string subject;
    };
    const std::vector<Case> cases{
        // A multiline "^" after the CR of a CR LF: the line start lies at the line's end.
        {"k.*?^", RegexDialect::scripting, true, "k\r\n"},
        {"k\\r^", RegexDialect::perl, true, "ak\r\nb"},
        // A class range written with escapes holds the line feed.
        {"k[\\t-\\r]{1,2}", RegexDialect::scripting, false, "k\r\n"},
        {"k$", RegexDialect::perl, true, "k\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const SharedPattern pattern = compilePattern(c.pattern, {c.dialect, false, c.multiline});
        ASSERT_TRUE(pattern);
        const RegexSubject subject(c.subject);
        const auto alone = findMatchesByEngineAlone(*pattern, subject, true);
        ASSERT_TRUE(alone && !alone->empty());
        EXPECT_EQ(
            testing::shortcutDifference({c.pattern, {c.dialect, false, c.multiline}, c.subject}),
            "");
    }
}

// A short run here; fuzz_regex_shortcut runs the same comparison for as long as it is given.
TEST(LiteralShortcutTest, RandomPatternsAndSubjects) {
    std::mt19937 random(29);
    const auto choose = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        const testing::ShortcutCase c = testing::randomShortcutCase(choose);
        ASSERT_EQ(testing::shortcutDifference(c), "");
    }
}

} // namespace
} // namespace caskwell
