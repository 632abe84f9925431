#include "text/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace caskwell {
namespace {

constexpr std::size_t none = std::string_view::npos;

TEST(ByteSearchTest, FindsTheNextOccurrence) {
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
        EXPECT_EQ(ByteSearch(c.literal, c.ignoreCase).find(c.text, c.from), c.expected);
    }
}

// The screening may pick any two bytes of the needle: on random texts of a few kinds of byte
// the search must agree with a plain comparison at every place.
TEST(ByteSearchTest, AgreesWithAPlainSearchEverywhere) {
    const std::vector<std::string> pieces = {"a", "A", "b", "\"", ":", "中", "\xE4", " "};
    std::mt19937 random(7);
    const auto randomText = [&](std::size_t pieceCount) {
        std::string text;
        for (std::size_t i = 0; i < pieceCount; ++i)
            text += pieces[random() % pieces.size()];
        return text;
    };
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (int round = 0; round < 3000; ++round) {
        const std::string needle = randomText(1 + random() % 4);
        const std::string text = randomText(random() % 80);
        const bool ignoreCase = round % 2 == 0;
        const std::size_t from = text.empty() ? 0 : random() % text.size();
        const auto equal = [&](char x, char y) { return ignoreCase ? fold(x) == fold(y) : x == y; };
        const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                       needle.begin(), needle.end(), equal);
        const std::size_t expected =
            found == text.end() ? none : static_cast<std::size_t>(found - text.begin());
        EXPECT_EQ(ByteSearch(needle, ignoreCase).find(text, from), expected)
            << needle << " in " << text << " from " << from;
    }
}

} // namespace
} // namespace caskwell
