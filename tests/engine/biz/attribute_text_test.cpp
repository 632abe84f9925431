/*
 * Tests that attributeText cuts the attribute run out of a page's meta description and splits it
 * into items, and that attributeItem splits one item into a name and a value. page wraps the
 * attributes between the fixed phrases that mark where the run starts and ends, so each case
 * exercises only the splitting.
 */
#include "engine/biz/attribute_text.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

std::string page(const std::string& attributes) {
    return "<meta content=\"。这是裙子的详细页面。" + attributes + "。我们还为您精选了\">";
}

TEST(AttributeText, JoinsValuePartsAndSplitsItems) {
    struct Case {
        std::string attributes;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases{
        {"颜色:红，蓝，绿，尺码:S", {"颜色:红#1#蓝#1#绿", "尺码:S"}},
        {"品牌:甲，颜色:红,蓝", {"品牌:甲", "颜色:红|蓝"}},
        // Four parts are joined completely; from the fifth part on the commas stay.
        {"颜色:红，橙，黄，绿，蓝，产地:广州", {"颜色:红#1#橙#1#黄#1#绿", "蓝", "产地:广州"}},
        // Two values with parts in one text are both joined.
        {"季节:春，夏，材质:棉，麻，产地:广州", {"季节:春#1#夏", "材质:棉#1#麻", "产地:广州"}},
        {"材质:棉&amp；麻，面积:&le;20㎡，风格:日&middot;韩",
         {"材质:棉&麻", "面积:≤20㎡", "风格:日·韩"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const AttributeText text = attributeText(*shippedRules(), page(c.attributes));
        EXPECT_EQ(text.items, c.items) << c.attributes;
        // The expected text frames every item with full-width commas, a leading one included. With
        // no items it is just two commas, as the empty case checks.
        std::string joined = "，";
        for (const std::string& item : c.items)
            joined += item + "，";
        EXPECT_EQ(text.text, c.items.empty() ? "，，" : joined) << c.attributes;
    }
}

TEST(AttributeText, PageWithoutTheMarkersHasNoItems) {
    EXPECT_TRUE(attributeText(*shippedRules(), "<html>颜色:红</html>").items.empty());
}

TEST(AttributeItem, NameBeforeTheFirstColonValueUpToASecond) {
    struct Case {
        std::string item, name, value;
    };
    const std::vector<Case> cases{
        {"颜色:红#1#蓝", "颜色", "红#1#蓝"},
        {"蓝", "蓝", ""},
        {"时间:10:30", "时间", "10"},
        {"颜色:", "颜色", ""},
        {":红", "", "红"},
        {"", "", ""},
    };
    // The 时间:10:30 case shows that the value stops at a second colon, giving 10, not 10:30.
    for (const Case& c : cases) {
        const AttributeItem item = attributeItem(c.item);
        EXPECT_EQ(item.name, c.name) << c.item;
        EXPECT_EQ(item.value, c.value) << c.item;
    }
}

} // namespace
} // namespace caskwell
