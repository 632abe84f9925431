#include "engine/catalogue/sku_value_ids.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(SkuList, ValueIsReplacedAfterColonWhenItStandsThereElseAfterSemicolon) {
    struct Case {
        std::string sku, value, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"10:1::红;11:2::红;", "红", "1:2", "10:1::1:2;11:2::1:2;"},
        {"11:3::M;红;10:5::S;红;", "红", "1:2", "11:3::M;1:2;10:5::S;1:2;"},
        // Standing after ":" anywhere, the value is not replaced where it follows ";".
        {"11:3::M;L;10:5::L;M;", "M", "x", "11:3::x;L;10:5::L;M;"},
        {"10:1::Red;11:2::RED;12:3::red;", "red", "x", "10:1::x;11:2::x;12:3::x;"},
        {"10:1::Redder;", "Red", "x", "10:1::Redder;"},
        {"", "红", "x", ""},
    };
    for (const Case& c : cases) {
        std::string sku = c.sku;
        replaceSkuValue(sku, c.value, c.replacement);
        EXPECT_EQ(sku, c.expected) << c.sku << " " << c.value;
    }
}

TEST(SkuList, PictureEntriesOfTheValueShowTheReplacement) {
    std::string picture = "a:2:0:Red|;b:2:0:RED|;c:2:0:Redder|;d:1:0:|;";
    replacePictureValue(picture, "red", "1627207:28326");
    EXPECT_EQ(picture, "a:2:0:1627207:28326|;b:2:0:1627207:28326|;c:2:0:Redder|;d:1:0:|;");
}

TEST(SkuList, FinishingDropsMarkedValuesAndRepeatedSingleValueEntries) {
    struct Case {
        std::string sku, skuProps;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"10:1::1:2;", "10:1::1:2;"},
        {"10:1::1:2;11:2::1:2;12:3::1:3;13:4::1:2;14:5::1:3;", "10:1::1:2;12:3::1:3;"},
        // Two-level entries are never treated as repeats.
        {"11:3::M;红;10:5::M;红;", "11:3::M;红;10:5::M;红;"},
        {"11:3::M;aaaa;10:5::S;aaaa;", "11:3::M;10:5::S;"},
        {"11:3::aaaa;红;", "11:3::红;"},
        // An SKU left with no sale value goes as a whole, not glued onto the next one.
        {"10:1::aaaa;11:2::1:2;", "11:2::1:2;"},
        {"10:1::aaaa;aaaa;11:2::M;红;", "11:2::M;红;"},
        {"10:1::;", "10:1::;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finishSkuProps(c.sku), c.skuProps) << c.sku;
}

} // namespace
} // namespace caskwell
