/*
 * Checks that attributeListText, using the shipped page rules, takes the attribute text from the
 * page's description meta line and turns it into "name:value;" entries, decoding entities and
 * splitting multi-valued attributes.
 */
#include "engine/item/attribute_list.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// The attributes sit between "的详细页面。" and "。我们还为您精选了", which is where the rules look for them
// inside the meta content.
std::string page(const std::string& attributes) {
    return "<meta name=\"description\" content=\"。这是连衣裙的详细页面。" + attributes +
           "。我们还为您精选了连衣裙\">";
}

TEST(AttributeListTest, EntriesFromTheDescriptionLine) {
    struct Case {
        const char* name;
        std::string page;
        std::string attrText;
    };
    // One name with comma-separated values gives one entry per piece, including an empty piece
    // between adjacent commas. A full-width comma ends an attribute, except right after 包, where
    // it stays in the value. An empty value gives no entry at all.
    const std::vector<Case> cases = {
        {"values split at commas", page("品牌:甲，颜色:红,蓝"), "品牌:甲;颜色:红;颜色:蓝;"},
        {"包，需 stays inside a value", page("储藏方法:1包，需冷藏，产地:浙江"),
         "储藏方法:1包，需冷藏;产地:浙江;"},
        {"semicolon inside a value becomes full-width", page("成分:棉;麻"), "成分:棉；麻;"},
        {"escaped ampersand", page("品牌:A&amp;B"), "品牌:A&B;"},
        {"empty value gives no entry", page("品牌:，颜色:红"), "颜色:红;"},
        {"adjacent commas give an empty piece", page("颜色:红,,蓝"), "颜色:红;颜色:;颜色:蓝;"},
        {"text without a colon is skipped", page("无属性"), ""},
        {"no description line", "<html></html>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attributeListText(*shippedRules(), c.page), c.attrText);
    }
}

} // namespace
} // namespace caskwell
