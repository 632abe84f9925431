#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace caskwell {
namespace {

// The scans take sixteen bytes at a time and the rest one by one: the byte looked for is put
// on both sides of a block's edge, in the tail, and nowhere.
TEST(ByteScan, FindsTheFirstByteOfItsKindAnywhere) {
    struct Case {
        std::size_t length, at, from;
    };
    const Case cases[] = {
        {40, 0, 0},  {40, 15, 0},  {40, 16, 0}, {40, 17, 3},
        {40, 33, 0}, {40, 39, 20}, {5, 4, 0},   {40, 10, 11}, // the only one lies before `from`
    };
    for (const Case& c : cases) {
        const bool found = c.at >= c.from;
        const std::size_t expected = found ? c.at : c.length;

        std::string markup(c.length, 'a');
        markup[c.at] = '\xE4';
        EXPECT_EQ(firstNonAscii(markup, c.from), expected) << c.length << " " << c.at;

        std::string chinese(c.length, '\xE4');
        chinese[c.at] = 'a';
        EXPECT_EQ(firstAscii(chinese, c.from), expected) << c.length << " " << c.at;

        std::string gbk(c.length, '\xC4'); // lead bytes and trail bytes in 0x30-0x39 and 0x40-0x7E
        for (std::size_t i = 0; i < gbk.size(); i += 3)
            gbk[i] = i % 2 == 0 ? '5' : 'Z';
        gbk[c.at] = '<';
        EXPECT_EQ(firstGbkSequenceEnd(gbk, c.from), expected) << c.length << " " << c.at;
    }
}

TEST(ByteScan, GbkSequenceEndsAreTheBytesNoTrailHolds) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        const bool ends = byte < 0x30 || (byte >= 0x3A && byte <= 0x3F);
        EXPECT_EQ(firstGbkSequenceEnd(text, 0), ends ? 0u : 1u) << byte;
        const std::string block(20, static_cast<char>(byte));
        EXPECT_EQ(firstGbkSequenceEnd(block, 0), ends ? 0u : 20u) << byte;
    }
}

TEST(ByteScan, ZeroBytesBecomeSpacesInBlocksAndTail) {
    std::string text(37, 'a');
    for (const std::size_t at : {0, 15, 16, 17, 31, 32, 36})
        text[at] = '\0';
    std::string expected = text;
    std::replace(expected.begin(), expected.end(), '\0', ' ');
    zeroBytesToSpaces(text);
    EXPECT_EQ(text, expected);
}

} // namespace
} // namespace caskwell
