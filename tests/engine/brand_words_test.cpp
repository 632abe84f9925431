/*
 * Tests parseBrandWords, which drops the reply's first byte, reads at most 100000 bytes and splits
 * the rest at commas, keeping empty entries except a final one. It also tests fetchBrandWords,
 * which sends no request when the service host is empty.
 */
#include "engine/brand_words.h"

#include "support/fake_web.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(BrandWords, FirstByteDroppedThenSplitAtCommas) {
    using Words = BrandWordList;
    struct Case {
        std::string reply;
        Words words;
    };
    const std::vector<Case> cases{
        {toGbk(",新款,韩版,Nike"), Words{"新款", "韩版", "Nike"}},
        {toGbk("x新款,,爆款,"), Words{"新款", "", "爆款"}}, // empty entries stay, a final one not
        {"", Words{}},
        {",", Words{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseBrandWords(c.reply), c.words);
}

TEST(BrandWords, AtMostOneHundredThousandBytesAreRead) {
    // The cut at 100000 bytes falls right after the first word (1 + 99999 bytes), so ,tail is
    // never read.
    const std::string reply = "," + std::string(99'999, 'a') + ",tail";
    const BrandWordList words = parseBrandWords(reply);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].size(), 99'999u);
}

TEST(BrandWords, AServiceThatIsOffGivesNoWords) {
    testing::FakeWeb web;
    EXPECT_TRUE(fetchBrandWords(web, ServiceHosts{}).empty());
    EXPECT_TRUE(web.requests().empty());
}

} // namespace
} // namespace caskwell
