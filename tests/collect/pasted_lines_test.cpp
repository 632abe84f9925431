#include "collect/collect_texts.h"
#include "collect/pasted_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(PastedLines, NormalisingShrinksBlankLinesAndOneLineBreakAtEachEnd) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a\r\nb", "a\r\nb"},
        {"a\r\n\r\n\r\nb\r\n \t \r\nc", "a\r\nb\r\nc"},
        // Unicode spaces count as white space: a line of ideographic spaces goes too.
        {"a\r\n\u3000\u3000\r\nb", "a\r\nb"},
        {"\r\na\r\n", "a"},
        // Only one line break goes from each end: the second one stays as an empty line.
        {"a\r\n\r\n", "a\r\n"},
        {"\r\n\r\na", "\r\na"},
        {"", ""},
        // A lone line feed is a line break only for counting, never removed.
        {"a\nb", "a\nb"},
    };
    for (const auto& [text, normalised] : cases)
        EXPECT_EQ(normaliseLines(text), normalised) << text;
}

TEST(PastedLines, CountsLinesByLineFeeds) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "当前共：[1]行"},      {"a", "当前共：[1]行"},       {"a\r\n\r\nb", "当前共：[3]行"},
        {"a\r\n", "当前共：[2]行"}, {"a\nb\nc", "当前共：[3]行"},
    };
    for (const auto& [text, label] : cases)
        EXPECT_EQ(lineCountLabel(text), label) << text;
}

TEST(PastedLines, AddressesAreTrimmedLinesWithEmptyOnesBeyondTheLastPiece) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"", {""}},
        {" a \r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        // A lone line feed adds to the count but does not split.
        {"a\nb", {"a\nb", ""}},
    };
    for (const auto& [text, addresses] : cases)
        EXPECT_EQ(pastedAddresses(text), addresses) << text;
}

TEST(PastedLines, ConfirmingStoresTheLinesAndShowsThePlaceholder) {
    struct Case {
        std::string box;
        std::string pasted;
        std::string_view addressBox;
    };
    const std::vector<Case> cases{
        {" http://a/\r\n\r\nhttp://b/ ", "http://a/\r\nhttp://b/", collecttext::pastedPlaceholder},
        {"   ", "", "typed"},
        {"", "", "typed"},
        // Of two line breaks at the end one stays, to be met later as an empty line.
        {"http://a/\r\n\r\n", "http://a/\r\n", collecttext::pastedPlaceholder},
    };
    for (const Case& c : cases) {
        const PasteConfirmation result = confirmPastedLines(c.box, "typed");
        EXPECT_EQ(result.pastedLines, c.pasted) << c.box;
        EXPECT_EQ(result.addressBox, c.addressBox) << c.box;
    }
}

} // namespace
} // namespace caskwell
