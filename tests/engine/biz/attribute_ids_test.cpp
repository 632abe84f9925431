#include "engine/biz/attribute_ids.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace caskwell {
namespace {

// An attribute definition line as the offer-publishing page writes it.
std::string definition(const std::string& children, const std::string& id, const std::string& name,
                       const std::string& values) {
    return "{&quot;childrenFids&quot;:[" + children + "],&quot;fid&quot;:" + id +
           ",&quot;name&quot;:&quot;" + name + "&quot;,&quot;values&quot;:[" + values + "]},\n";
}

std::string value(const std::string& name, const std::string& id) {
    return "{&quot;name&quot;:&quot;" + name + "&quot;,&quot;vid&quot;:" + id + "}";
}

// A standard-product answer holding one attribute.
std::string level(const std::string& id, const std::string& name, const std::string& children,
                  const std::string& values) {
    return "jQuery172097093808716732_1472268712951({\"success\":true,\"data\":[{\"fid\":" + id +
           ",\"name\":\"" + name + "\",\"childrenFids\":[" + children + "],\"values\":[" + values +
           "]}]})\n";
}

const std::string offerPage =
    "<div data-props=\"[\n" + definition("", "2176", "品牌", value("甲", "1001")) +
    definition("", "3216", "颜色", value("红", "28320") + "," + value("蓝", "28338")) +
    definition("", "450", "尺码", "") + definition("", "1591", "功率(W)", "") +
    definition("", "1412", "尺寸/规格", "") + definition("", "1777", R"(\[\d)", "") +
    definition("7869", "2177", "手机品牌", value("苹果", "31843") + "," + value("华为", "31844")) +
    "]\"></div>\n";

const std::map<std::string, std::string> levels{
    {"2177%3A31843", level("7869", "型号", "7870",
                           "{\"name\":\"X1\",\"vid\":880001},{\"name\":\"X2\",\"vid\":880002}")},
    {"2177%3A31843%3E7869%3A880001",
     level("7870", "版本", "", "{\"name\":\"国行\",\"vid\":990001}")},
    {"2177%3A31844", level("7869", "型号", "", "{\"name\":\"P1\",\"vid\":880101}")},
};

struct Lookup {
    std::string text;
    std::vector<std::string> requested;
    std::string spuText;
};

Lookup lookUp(const std::vector<std::string>& items, const std::string& answer = offerPage) {
    AttributeText attributes{.text = "，", .items = items};
    for (const std::string& item : items)
        attributes.text += item + "，";
    Lookup lookup;
    lookup.spuText = answer;
    lookup.text = attributeIdText(*shippedRules(), attributes, lookup.spuText,
                                  [&](std::string_view path) -> std::string {
                                      lookup.requested.emplace_back(path);
                                      const auto found = levels.find(std::string(path));
                                      return found == levels.end() ? std::string() : found->second;
                                  });
    return lookup;
}

TEST(AttributeIds, KeysItemsByTheirIdsAndDropsTheUnknown) {
    struct Case {
        std::vector<std::string> items;
        std::string text;
    };
    const std::vector<Case> cases{
        {{"品牌:甲", "颜色:红#1#蓝#1#绿", "尺码:S|M"},
         "，\"\"2176\"\":\"\"甲\"\"，\"\"3216\"\":\"\"红，蓝，绿\"\"，\"\"450\"\":\"\"S|M\"\"，"},
        {{"产地:广州", "品牌:甲", "货号:A1"}, "，\"\"2176\"\":\"\"甲\"\"，"},
        // Names with pattern characters are found as they are written.
        {{"功率(W):24", "尺寸/规格:50*50cm"},
         "，\"\"1591\"\":\"\"24\"\"，\"\"1412\"\":\"\"50*50cm\"\"，"},
        // A backslash in a name is a character like any other.
        {{R"(\[\d:5)", R"((?:\:1)"}, "，\"\"1777\"\":\"\"5\"\"，"},
        // A fifth value part is an item of its own, without a value.
        {{"颜色:红#1#蓝", "绿"}, "，\"\"3216\"\":\"\"红，蓝\"\"，"},
        {{}, "，"},
    };
    for (const Case& c : cases) {
        const Lookup lookup = lookUp(c.items);
        EXPECT_EQ(lookup.text, c.text) << c.items.size();
        EXPECT_TRUE(lookup.requested.empty());
    }
}

TEST(AttributeIds, AttributeWithAChildListAsksTheStandardProductLevels) {
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> requested;
        std::string text;
    };
    const std::vector<Case> cases{
        // The sub-attribute opens a cascade of its own: a second level is asked for, with the
        // value id of the item's own sub-attribute value.
        {{"手机品牌:苹果", "型号:X1", "版本:国行", "颜色:红"},
         {"2177%3A31843", "2177%3A31843%3E7869%3A880001"},
         "，\"\"2177\"\":\"\"苹果\"\"，\"\"7869\"\":\"\"X1\"\"，\"\"7870\"\":\"\"国行\"\"，"
         "\"\"3216\"\":\"\"红\"\"，"},
        {{"手机品牌:华为", "型号:P1"},
         {"2177%3A31844"},
         "，\"\"2177\"\":\"\"华为\"\"，\"\"7869\"\":\"\"P1\"\"，"},
        // A sub-attribute value the level does not list asks with an empty value id.
        {{"手机品牌:苹果", "型号:X9"},
         {"2177%3A31843", "2177%3A31843%3E7869%3A"},
         "，\"\"2177\"\":\"\"苹果\"\"，\"\"7869\"\":\"\"X9\"\"，"},
        // A level request that fails adds nothing: the sub-attribute is not found and dropped.
        {{"手机品牌:小米", "型号:M1"}, {"2177%3A"}, "，\"\"2177\"\":\"\"小米\"\"，"},
    };
    for (const Case& c : cases) {
        const Lookup lookup = lookUp(c.items);
        EXPECT_EQ(lookup.requested, c.requested) << c.items[1];
        EXPECT_EQ(lookup.text, c.text) << c.items[1];
    }
}

// A name is found only whole: 品牌 is not 手机品牌, 颜色 not 颜色分类, 型号 not 手机型号, even
// when the longer name comes first. An empty child list stays empty and asks no level.
TEST(AttributeIds, NamesMatchWholeDefinitionNamesOnly) {
    const std::string longerNamesFirst =
        "<div data-props=\"[\n" + definition("", "2177", "手机品牌", value("苹果", "31843")) +
        definition("", "2176", "品牌", value("甲", "1001")) +
        definition("", "1446", "颜色分类", value("红色", "14460")) +
        definition("", "3216", "颜色", value("红", "28320")) + "]\"></div>\n" +
        level("7868", "手机型号", "", "") + level("7869", "型号", "", "");
    struct Case {
        std::vector<std::string> items;
        std::string text;
    };
    const std::vector<Case> cases{
        {{"品牌:甲", "颜色:红#1#蓝", "手机品牌:苹果"},
         "，\"\"2176\"\":\"\"甲\"\"，\"\"3216\"\":\"\"红，蓝\"\"，\"\"2177\"\":\"\"苹果\"\"，"},
        {{"颜色分类:红色", "型号:X1"}, "，\"\"1446\"\":\"\"红色\"\"，\"\"7869\"\":\"\"X1\"\"，"},
        // A name that only ends a longer one is no attribute of the category.
        {{"分类:红色", "号:X1"}, "，"},
    };
    for (const Case& c : cases) {
        const Lookup lookup = lookUp(c.items, longerNamesFirst);
        EXPECT_EQ(lookup.text, c.text) << c.items[0];
        EXPECT_TRUE(lookup.requested.empty()) << c.items[0];
    }
}

TEST(AttributeIds, AnswersAreAppendedToTheLookupText) {
    const Lookup lookup = lookUp({"手机品牌:苹果", "型号:X1"});
    EXPECT_EQ(lookup.spuText,
              offerPage + levels.at("2177%3A31843") + levels.at("2177%3A31843%3E7869%3A880001"));
}

TEST(AttributeIds, AnswerWithoutDefinitionsDropsEveryItem) {
    for (const std::string& answer : {std::string(), std::string("<html>请登录</html>")}) {
        const Lookup lookup = lookUp({"品牌:甲", "颜色:红#1#蓝", "尺码:S"}, answer);
        EXPECT_EQ(lookup.text, "，") << answer;
        EXPECT_TRUE(lookup.requested.empty());
    }
}

} // namespace
} // namespace caskwell
