/*
 * Tests mapAttributes, which turns an item's attribute text, SKU text and picture list into
 * catalogue ids using the property catalogue in catalogueText. catalogueOf builds that catalogue
 * as compact JSON from Property and Value rows. mapped runs the mapping on one Item with a
 * generator seeded with 7. Where custom ids appear, the tests capture them with idsIn and check
 * only their range with isCustomValueId, never their values. The last test runs the job-level
 * overload, which takes its options from the job's settings and the run context.
 */
#include "engine/catalogue/attribute_mapping.h"
#include "engine/catalogue/custom_value_id.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "text/text_search.h"

#include <gtest/gtest.h>

#include <regex>

namespace caskwell {
namespace {

// A property of a test catalogue: an ordinary item property, a sale property or a colour.
struct Property {
    std::string name;
    std::string pid;
    std::string kind = "item"; // "item", "sale" or "colour"
    // Written as is_input_prop. RequiredSalePropertyWithoutInputCountsOnlyWhenItsPidIsKnown sets
    // it false.
    bool input = true;
    // Written as must; in the standard catalogue only the brand sets it.
    bool must = false;
    // Together with parentVid, ties a property to one value of another property, e.g. 款型 501 under
    // brand 20000 value 222; "0" means no parent.
    std::string parentPid = "0";
    std::string parentVid = "0";
};

// One catalogue value: pid and propertyName name the property it belongs to, and vid is its id.
struct Value {
    std::string pid;
    std::string propertyName;
    std::string vid;
    std::string name;
};

std::string flag(bool on) {
    return on ? "true" : "false";
}

// Escapes "/" as "\/", the way the catalogue JSON writes it;
// BrandOtherResolvesAgainstTheCataloguesOtherValue searches catalogueText in this form.
std::string slashed(std::string_view text) {
    return replaceAll(text, "/", "\\/");
}

// The compact JSON of a property catalogue, members in key order, "/" written "\/".
std::string catalogueOf(const std::vector<Property>& properties, const std::vector<Value>& values) {
    // The cid is fixed; the tests never vary it.
    std::string text = R"({"cid":50010850,"props":[)";
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const Property& p = properties[i];
        // Colour properties count as sale properties, and every sale property is marked multi.
        const bool sale = p.kind != "item";
        text += (i == 0 ? "" : ",") + std::string(R"({"is_color_prop":)") +
                flag(p.kind == "colour") + R"(,"is_enum_prop":true,"is_input_prop":)" +
                flag(p.input) + R"(,"is_item_prop":)" + flag(!sale) +
                R"(,"is_key_prop":false,"is_sale_prop":)" + flag(sale) + R"(,"multi":)" +
                flag(sale) + R"(,"must":)" + flag(p.must) + R"(,"name":")" + slashed(p.name) +
                R"(","parent_pid":)" + p.parentPid + R"(,"parent_vid":)" + p.parentVid +
                R"(,"pid":)" + p.pid + R"(,"sort_order":0,"status":"normal"})";
    }
    text += R"(],"values":[)";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        // sort_order is the value's index in the list.
        text += (i == 0 ? "" : ",") + std::string(R"({"is_parent":false,"name":")") +
                slashed(v.name) + R"(","name_alias":")" + slashed(v.name) + R"(","pid":)" + v.pid +
                R"(,"prop_name":")" + slashed(v.propertyName) + R"(","sort_order":)" +
                std::to_string(i) + R"(,"status":"normal","vid":)" + v.vid + "}";
    }
    return text + "]}";
}

// Brand 20000 is required. The two 款型 and the two 书名 properties share a name and differ only in
// the brand value they hang under, 222 or 333.
const std::vector<Property> standardProperties = {
    {"品牌", "20000", "item", true, true},
    {"颜色分类", "1627207", "colour"},
    {"尺码", "20509", "sale"},
    {"材质", "20021"},
    {"产地", "120000"},
    {"款型", "501", "item", true, false, "20000", "222"},
    {"款型", "502", "item", true, false, "20000", "333"},
    {"书名", "800", "item", true, false, "20000", "222"},
    {"书名", "801", "item", true, false, "20000", "333"},
};

// 其它/other is the brand value that brandOther switches to. X and Y each appear under two
// properties of the same name.
const std::vector<Value> standardValues = {
    {"20000", "品牌", "111", "甲"},
    {"20000", "品牌", "222", "乙"},
    {"20000", "品牌", "333", "丙"},
    {"20000", "品牌", "3228545", "其它/other"},
    {"1627207", "颜色分类", "28326", "红色"},
    {"1627207", "颜色分类", "28341", "黑色"},
    {"1627207", "颜色分类", "28320", "白色"},
    {"20509", "尺码", "28314", "S"},
    {"20509", "尺码", "28315", "M"},
    {"20509", "尺码", "28316", "L"},
    {"20021", "材质", "3323086", "棉"},
    {"501", "款型", "9001", "X"},
    {"502", "款型", "9002", "X"},
    {"800", "书名", "9100", "Y"},
    {"801", "书名", "9101", "Y"},
};

std::string standardCatalogue() {
    return catalogueOf(standardProperties, standardValues);
}

struct Item {
    std::string attrText{};
    std::string skuText{};
    std::string picture{};
    // Every item defaults to the standard catalogue; passing "" maps without any catalogue.
    std::string catalogueText = standardCatalogue();
};

// record.picture is filled from the item because the mapping rewrites the picture list in place.
ItemWork mapped(const Item& item, const AttributeMappingChoices& choices = {}) {
    ItemWork work;
    work.attrText = item.attrText;
    work.skuText = item.skuText;
    work.record.picture = item.picture;
    work.catalogueText = item.catalogueText;
    // With a fixed seed the generator gives the same sequence on every run.
    std::mt19937 generator(7);
    mapAttributes(*shippedRules(), work, choices, generator);
    return work;
}

// The ids a text holds at the places of "(\d+)" in `pattern`; empty when it does not match.
std::vector<std::string> idsIn(const std::string& text, const std::string& pattern) {
    std::smatch match;
    // regex_match must match the whole text, so stray text around the pattern gives no ids.
    if (!std::regex_match(text, match, std::regex(pattern)))
        return {};
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < match.size(); ++i)
        ids.push_back(match[i]);
    return ids;
}

bool isCustomValueId(const std::string& id) {
    const long value = std::stol(id);
    return value >= customValueIdLowest && value <= customValueIdHighest;
}

// Values named in the attribute text become pid:vid pairs in cateProps, SKU entries and pictures.
// S in the second SKU entry stays text, since the attribute text names only M for 尺码. Nothing is
// unlisted, so the input fields stay empty.
TEST(AttributeMapping, ListedValuesBecomeIdsInAttributesSkusAndPictures) {
    const ItemWork work = mapped({"品牌:甲;颜色分类:红色;尺码:M;材质:棉;",
                                  "11:3::M;红色;10:5::S;红色;", "p1:2:0:红色|;p0:1:0:|;"});
    const ItemRecord& r = work.record;
    EXPECT_EQ(r.cateProps, ";20000:111;1627207:28326;20509:28315;20021:3323086;");
    EXPECT_EQ(r.skuProps, "11:3::20509:28315;1627207:28326;10:5::S;1627207:28326;");
    EXPECT_EQ(r.picture, "p1:2:0:1627207:28326|;p0:1:0:|;");
    EXPECT_EQ(r.inputPids, "");
    EXPECT_EQ(r.inputValues, "");
    EXPECT_EQ(r.propAlias, "");
    EXPECT_EQ(r.input_custom_cpv, "");
}

// 材质 is an item property, so 棉 is dropped from each SKU entry rather than mapped there.
TEST(AttributeMapping, ValueOfANonSaleAttributeLeavesTheSkuList) {
    const ItemWork work = mapped({"材质:棉;尺码:M;", "11:3::M;棉;10:5::L;棉;"});
    EXPECT_EQ(work.record.cateProps, ";20021:3323086;20509:28315;");
    EXPECT_EQ(work.record.skuProps, "11:3::20509:28315;10:5::L;");
}

// With brandOther, the brand maps to the other-value's id 3228545, whatever the page brand was.
// Without it, 甲 keeps 111.
TEST(AttributeMapping, BrandOtherResolvesAgainstTheCataloguesOtherValue) {
    struct Case {
        bool brandOther;
        std::string cateProps;
    };
    const std::vector<Case> cases = {
        {true, ";20000:3228545;1627207:28326;"},
        {false, ";20000:111;1627207:28326;"},
    };
    for (const Case& c : cases) {
        const ItemWork work = mapped({"品牌:甲;颜色分类:红色;"}, {.brandOther = c.brandOther});
        EXPECT_EQ(work.record.cateProps, c.cateProps) << c.brandOther;
        // The catalogue's other-value is rewritten only when brandOther is set.
        EXPECT_EQ(contains(work.catalogueText, R"(other\/其他)"), c.brandOther);
        EXPECT_EQ(contains(work.catalogueText, R"(其它\/other)"), !c.brandOther);
    }
}

// 款型 X is listed under 501 (brand value 222) and 502 (brand value 333); the brand that was mapped
// picks which one.
TEST(AttributeMapping, ValueListedUnderSeveralPropertiesFollowsTheParentsValue) {
    struct Case {
        std::string attrText, cateProps;
    };
    const std::vector<Case> cases = {
        {"品牌:丙;款型:X;", ";20000:333;502:9002;"},
        {"品牌:乙;款型:X;", ";20000:222;501:9001;"},
        // A book title takes the first property of its name, whatever the parent.
        {"品牌:丙;书名:Y;", ";20000:333;800:9100;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapped({c.attrText}).record.cateProps, c.cateProps) << c.attrText;
}

// 重量(g) is looked up as 净含量 only when the catalogue has no 重量(g). 500 is a listed net-content
// value. 250 is not, so it gets 573570674 and its pid goes into inputPids.
TEST(AttributeMapping, WeightIsLookedUpAsNetContentWhenTheCategoryHasNoWeight) {
    const std::vector<Property> netContent = {{"净含量", "700"}};
    const std::vector<Property> withWeight = {{"重量(g)", "710"}, {"净含量", "700"}};
    const std::vector<Value> values = {{"700", "净含量", "7001", "500"}};
    struct Case {
        std::vector<Property> properties;
        std::string attrText, cateProps, inputPids;
    };
    const std::vector<Case> cases = {
        {netContent, "重量(g):500;", ";700:7001;", ""},
        {netContent, "重量(g):250;", ";700:573570674;", "700,"},
        {withWeight, "重量(g):250;", ";710:573570674;", "710,"},
    };
    for (const Case& c : cases) {
        const ItemWork work = mapped({c.attrText, "", "", catalogueOf(c.properties, values)});
        EXPECT_EQ(work.record.cateProps, c.cateProps) << c.attrText;
        EXPECT_EQ(work.record.inputPids, c.inputPids) << c.attrText;
    }
}

// 型号, 系列 and 品名 go into inputValues after the brand as name;value pairs, and 20000 enters
// inputPids. In the third case there is no brand, so the brand part is empty, and 产地's unlisted 浙江
// follows it.
TEST(AttributeMapping, ModelSeriesAndProductNameGoWithTheBrandIntoInputValues) {
    struct Case {
        std::string attrText, cateProps, inputPids, inputValues;
    };
    const std::vector<Case> cases = {
        {"品牌:甲;型号:A1;系列:S2;", ";20000:111;", "20000,", "甲;系列;S2;型号;A1,"},
        {"品牌:甲;品名:狗粮;", ";20000:111;", "20000,", "甲;品名;狗粮,"},
        // The brand id is looked for as a whole id, not inside 120000.
        {"产地:浙江;型号:A1;", ";120000:573570674;", "20000,120000,", ";型号;A1,浙江,"},
    };
    for (const Case& c : cases) {
        const ItemRecord r = mapped({c.attrText}).record;
        EXPECT_EQ(r.cateProps, c.cateProps) << c.attrText;
        EXPECT_EQ(r.inputPids, c.inputPids) << c.attrText;
        EXPECT_EQ(r.inputValues, c.inputValues) << c.attrText;
    }
}

// 适用对象 is not in the catalogue, so it gets a pid in the custom range. Its value goes into
// inputValues with a 1 appended when it is exactly 其他, 其它 or 其她, but not for 其他人.
TEST(AttributeMapping, UnknownAttributeBecomesACustomAttribute) {
    struct Case {
        std::string attrText, inputValue;
    };
    const std::vector<Case> cases = {
        {"适用对象:其他;", "其他1,"},
        {"适用对象:其它;", "其它1,"},
        {"适用对象:其她;", "其她1,"},
        {"适用对象:其他人;", "其他人,"},
    };
    for (const Case& c : cases) {
        const ItemRecord r = mapped({c.attrText}).record;
        const auto ids = idsIn(r.cateProps, R"(;(\d+):573570674;)");
        ASSERT_EQ(ids.size(), 1u) << r.cateProps;
        EXPECT_TRUE(isCustomValueId(ids[0])) << ids[0];
        EXPECT_EQ(r.inputPids, ids[0] + ",");
        EXPECT_EQ(r.inputValues, c.inputValue);
    }
}

// With an empty catalogue, both attributes get distinct custom pids, and 红 leaves the SKU entry.
TEST(AttributeMapping, WithoutAnyCatalogueEveryAttributeIsCustomAndLeavesTheSkuList) {
    const ItemRecord r = mapped({"品牌:甲;颜色:红;", "11:3::M;红;", "", ""}).record;
    const auto ids = idsIn(r.cateProps, R"(;(\d+):573570674;(\d+):573570674;)");
    ASSERT_EQ(ids.size(), 2u) << r.cateProps;
    EXPECT_NE(ids[0], ids[1]);
    // inputPids and inputValues list the attributes in reverse order of the text.
    EXPECT_EQ(r.inputPids, ids[1] + "," + ids[0] + ",");
    EXPECT_EQ(r.inputValues, "红,甲,");
    EXPECT_EQ(r.skuProps, "11:3::M;");
}

// Unlisted sale values get custom vids from the generator, recorded as pid:vid:text in
// input_custom_cpv and reused the same way in cateProps, skuProps and picture. Without conversion,
// propAlias stays empty.
TEST(AttributeMapping, UnlistedSaleValuesGetRandomValueIdsWithoutConversion) {
    const ItemRecord r = mapped({"颜色分类:天蓝;颜色分类:粉红;", "10:1::天蓝;11:2::粉红;",
                                 "p1:2:0:天蓝|;p2:2:0:粉红|;"})
                             .record;
    const auto ids = idsIn(r.input_custom_cpv, R"(1627207:(\d+):天蓝;1627207:(\d+):粉红;)");
    ASSERT_EQ(ids.size(), 2u) << r.input_custom_cpv;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_TRUE(isCustomValueId(ids[0]) && isCustomValueId(ids[1]));
    EXPECT_EQ(r.cateProps, ";1627207:" + ids[0] + ";1627207:" + ids[1] + ";");
    EXPECT_EQ(r.skuProps, "10:1::1627207:" + ids[0] + ";11:2::1627207:" + ids[1] + ";");
    EXPECT_EQ(r.picture, "p1:2:0:1627207:" + ids[0] + "|;p2:2:0:1627207:" + ids[1] + "|;");
    EXPECT_EQ(r.propAlias, "");
}

// With saleValueConversion, 红色 keeps its own id 28326. 天蓝 and 浅蓝 take the unused standard colours
// 28341 and 28320, in catalogue order, and are named in propAlias. 深蓝 finds none left and gets a
// custom vid.
TEST(AttributeMapping, ConversionTakesTheFirstUnusedStandardValueUntilNoneIsLeft) {
    const ItemRecord r = mapped({"颜色分类:红色;颜色分类:天蓝;颜色分类:浅蓝;颜色分类:深蓝;",
                                 "10:1::红色;11:2::天蓝;12:3::浅蓝;13:4::深蓝;", "p:2:0:天蓝|;"},
                                {.saleValueConversion = true})
                             .record;
    EXPECT_EQ(r.propAlias, "1627207:28341:天蓝;1627207:28320:浅蓝;");
    EXPECT_EQ(r.picture, "p:2:0:1627207:28341|;");
    const auto ids = idsIn(r.input_custom_cpv, R"(1627207:(\d+):深蓝;)");
    ASSERT_EQ(ids.size(), 1u) << r.input_custom_cpv;
    EXPECT_TRUE(isCustomValueId(ids[0]));
    EXPECT_EQ(r.cateProps, ";1627207:28326;1627207:28341;1627207:28320;1627207:" + ids[0] + ";");
    EXPECT_EQ(r.skuProps, "10:1::1627207:28326;11:2::1627207:28341;12:3::1627207:28320;"
                          "13:4::1627207:" +
                              ids[0] + ";");
}

// The sale property is required but takes no input, and 10 is not its listed value 20, so 10 gets
// a custom vid recorded in input_custom_cpv. The name must still match when it holds regex
// metacharacters.
TEST(AttributeMapping, RequiredSalePropertyWithoutInputCountsOnlyWhenItsPidIsKnown) {
    struct Case {
        std::string name, cateProps, customCpv;
    };
    const std::vector<Case> cases = {
        {"尺寸", R"(;300:(\d+);)", R"(300:(\d+):10;)"},
        // Pattern characters in a name stand for themselves.
        {"尺寸?", R"(;300:(\d+);)", R"(300:(\d+):10;)"},
        {R"(尺寸\[\d)", R"(;300:(\d+);)", R"(300:(\d+):10;)"},
    };
    for (const Case& c : cases) {
        const std::string catalogue =
            catalogueOf({{c.name, "300", "sale", false, true}}, {{"300", c.name, "1", "20"}});
        const ItemRecord r = mapped({c.name + ":10;", "", "", catalogue}).record;
        EXPECT_EQ(idsIn(r.cateProps, c.cateProps).size(), 1u) << c.name << r.cateProps;
        EXPECT_EQ(idsIn(r.input_custom_cpv, c.customCpv).size(), 1u) << r.input_custom_cpv;
    }
}

// Map lines are old==new, separated by CRLF, and renames chain, so 颜色 goes to 色 and then to 颜色分类.
// Values are renamed too: 棉布 becomes 棉 and maps to 材质's id, after which it leaves the SKU entry.
TEST(AttributeMapping, AttributeMapRenamesNamesAndValues) {
    struct Case {
        std::string map, attrText, skuText, cateProps, skuProps;
    };
    const std::vector<Case> cases = {
        {"颜色==颜色分类\r\n", "颜色:红色;", "10:1::红色;", ";1627207:28326;",
         "10:1::1627207:28326;"},
        {"颜色==色\r\n色==颜色分类", "颜色:红色;", "10:1::红色;", ";1627207:28326;",
         "10:1::1627207:28326;"},
        {"x==y\r\n棉布==棉\r\n", "材质:棉布;", "11:1::M;棉布;", ";20021:3323086;", "11:1::M;"},
    };
    for (const Case& c : cases) {
        const ItemRecord r = mapped({c.attrText, c.skuText}, {.attributeMap = c.map}).record;
        EXPECT_EQ(r.cateProps, c.cateProps) << c.map;
        EXPECT_EQ(r.skuProps, c.skuProps) << c.map;
    }
}

// Empty targets, self-renames and two-way loops all end, and the attribute stays unmapped with one
// custom pid. In the last case the value 红 ends up as 颜色 in inputValues.
TEST(AttributeMapping, RenamingThatWouldGoRoundInCirclesEnds) {
    struct Case {
        std::string map, inputValues;
    };
    const std::vector<Case> cases = {
        {"颜色==\r\n", "红,"}, {"颜色==颜色\r\n", "红,"}, {"颜色==色彩\r\n色彩==颜色\r\n", "红,"},
        {"红==红\r\n", "红,"}, {"红==\r\n", "红,"},       {"颜色==红\r\n红==颜色\r\n", "颜色,"},
    };
    for (const Case& c : cases) {
        const ItemRecord r = mapped({"颜色:红;"}, {.attributeMap = c.map}).record;
        EXPECT_EQ(idsIn(r.cateProps, R"(;(\d+):573570674;)").size(), 1u) << c.map << r.cateProps;
        EXPECT_EQ(r.inputValues, c.inputValues) << c.map;
    }
}

// The catalogue has no 尺码, so 鞋码 stands in for it, and the value 40 maps to vid 28.
TEST(AttributeMapping, ShoeSizeInTheCatalogueServesTheSizeAttribute) {
    const std::string catalogue =
        catalogueOf({{"鞋码", "20549", "sale"}}, {{"20549", "鞋码", "28", "40"}});
    const ItemWork work = mapped({"尺码:40;", "10:1::40;", "", catalogue});
    EXPECT_EQ(work.record.cateProps, ";20549:28;");
    EXPECT_EQ(work.record.skuProps, "10:1::20549:28;");
}

// 无冒号 has no colon and stays in cateProps as written, and the trailing ";;" is kept. 尺码:M:L:XL
// gets a custom vid, and input_custom_cpv records only M:L, without the XL after the last colon.
TEST(AttributeMapping, EntriesWithoutOrWithSeveralColons) {
    const ItemRecord r = mapped({"无冒号;尺码:M:L:XL;;"}).record;
    const auto ids = idsIn(r.cateProps, R"(;无冒号;20509:(\d+);;)");
    ASSERT_EQ(ids.size(), 1u) << r.cateProps;
    EXPECT_EQ(r.input_custom_cpv, "20509:" + ids[0] + ":M:L;");
}

// Province and city are read from the page text, and valid_thru and features are emptied whatever
// they held.
TEST(AttributeMapping, LocationComesFromThePageAndTwoFieldsAreCleared) {
    ItemWork work;
    work.pageText = R"(var a;province=浙江;city=杭州";)";
    work.record.valid_thru = "7";
    work.record.features = "x";
    std::mt19937 generator(1);
    mapAttributes(*shippedRules(), work, {}, generator);
    EXPECT_EQ(work.record.location_state, "浙江");
    EXPECT_EQ(work.record.location_city, "杭州");
    EXPECT_EQ(work.record.valid_thru, "");
    EXPECT_EQ(work.record.features, "");
}

// The job overload reads attributeMapText from the job's settings and brandOther from env.options,
// so this case maps like the brandOther and renaming tests above.
TEST(AttributeMapping, PhaseFollowsTheJobsSettingsAndRunOptions) {
    testing::FakeJob job;
    RunContext env{.hosts = {}, .home = AppHome("/nonexistent"), .brandWords = {}};
    job.settingsValue.attributeMapText = "颜色==颜色分类\r\n";
    env.options.brandOther = true;
    ItemWork work;
    work.attrText = "品牌:甲;颜色:红色;";
    work.catalogueText = standardCatalogue();
    EXPECT_TRUE(mapAttributes(job, env, work).ok());
    EXPECT_EQ(work.record.cateProps, ";20000:3228545;1627207:28326;");

    // A job that stops at once gives a Stopped outcome and writes no cateProps.
    job.stopAfterProceeds = 0;
    ItemWork stopped;
    stopped.attrText = "品牌:甲;";
    stopped.catalogueText = standardCatalogue();
    EXPECT_EQ(mapAttributes(job, env, stopped).kind, OutcomeKind::Stopped);
    EXPECT_EQ(stopped.record.cateProps, "");
}

} // namespace
} // namespace caskwell
