/*
 * Answers two questions for the sample marketplace: which category a search keyword finds, and how
 * each source of a category's property catalogue replies. categoryForKeyword walks a fixed rule
 * table in order and returns the first hit. sourcesOf looks a cid up in a second fixed table,
 * which pairs each catalogue with the answers its property tool, archive and auxiliary source
 * give. Both tables are function-local statics, built on first use and never changed afterwards.
 * Small Prop builders assemble the catalogues and fix the flags that every property of a kind
 * shares.
 */
#include "market/sample_catalogues.h"

#include "text/text_search.h"

#include <algorithm>
#include <vector>

namespace caskwell::market {

namespace {

// One row of the keyword table; on a match its hit is returned by value, so callers never hold a
// reference into the table.
struct SearchRule {
    std::string word;
    bool wholeKeyword; // the keyword must be exactly the word, not merely contain it
    CategoryHit hit;
};

// First matching rule wins.
const std::vector<SearchRule>& searchRules() {
    // Row order decides the result because only the first match counts: a keyword holding both 连衣裙
    // and 单鞋 gets the dress category. The vector is built on the first call and never modified.
    static const std::vector<SearchRule> rules = {
        {"连衣裙", false, {"50010850", "连衣裙"}},
        {"单鞋", false, {"50012027", "低帮鞋"}},
        {"狗狗口粮", false, {"50023066", "狗主粮"}},
        // Found only by the first alternative of the category name "狗狗罐头、零食".
        {"狗狗罐头", true, {"50023067", "狗零食罐头"}},
        {"防静电", false, {"50018393", "防静电产品"}},
        {"牵引绳", false, {"50023070", "牵引绳"}},
        // A reply whose "sid" is no category id.
        {"盲盒", false, {"cat-50011740x", "盲盒"}},
        // Every source of this category answers with a bomb or a refusal.
        {"解压炸弹", false, {"50099001", "解压炸弹"}},
    };
    return rules;
}

// Brand is the only builder that marks a property key and must, and it also allows free input.
// Designated initializers have to follow Prop's member order, so any field added in these builders
// must keep that order or the code will not compile.
Prop brand(std::vector<PropValue> values) {
    return {.pid = 20000,
            .name = "品牌",
            .input = true,
            .key = true,
            .must = true,
            .values = std::move(values)};
}

// The only builder that sets colour; like saleProp it yields a sale property that takes several
// values and free input.
Prop colours(std::vector<PropValue> values) {
    return {.pid = 1627207,
            .name = "颜色分类",
            .colour = true,
            .input = true,
            .sale = true,
            .multi = true,
            .values = std::move(values)};
}

// A sale property other than colour, such as 尺码 and 鞋码 below: several values may be chosen and
// free input is allowed.
Prop saleProp(std::int64_t pid, std::string name, std::vector<PropValue> values) {
    return {.pid = pid,
            .name = std::move(name),
            .input = true,
            .sale = true,
            .multi = true,
            .values = std::move(values)};
}

// A plain item property with a fixed value list; every flag not named keeps Prop's default.
Prop itemProp(std::int64_t pid, std::string name, std::vector<PropValue> values) {
    return {.pid = pid, .name = std::move(name), .item = true, .values = std::move(values)};
}

// A property that takes any text and lists no values.
Prop inputProp(std::int64_t pid, std::string name) {
    // No values are passed, so the value list keeps its default, and this is the only place in the
    // file that turns enumerated off.
    return {.pid = pid, .name = std::move(name), .enumerated = false, .input = true, .item = true};
}

// The category the 连衣裙 rule returns. The two 含量 properties share a name and differ only by
// parentPid/parentVid, so which one applies depends on the chosen 材质 value: 棉 (105255) or 涤纶
// (3267776).
Catalogue dressCatalogue() {
    return {
        "50010850",
        {
            brand({{3228783, "其它/other"},
                   {147290001, "abc/中文"},
                   {130284, "韩都衣舍"},
                   {29534001, "甲"}}),
            colours({{28326, "红色"},
                     {28338, "蓝色"},
                     {28341, "黑色"},
                     {28320, "白色"},
                     {3232480, "粉红色"}}),
            saleProp(20509, "尺码",
                     {{28314, "S"}, {28315, "M"}, {28316, "L"}, {28317, "XL"}, {28383, "均码"}}),
            // 通勤 is listed twice, under one property.
            itemProp(122216345, "风格",
                     {{29535, "通勤"}, {3267944, "通勤"}, {29533, "街头"}, {3267945, "甜美"}}),
            itemProp(20021, "材质", {{105255, "棉"}, {3267776, "涤纶"}, {3323086, "雪纺"}}),
            // 含量 exists twice, hanging on two values of 材质.
            {.pid = 149422948,
             .name = "含量",
             .item = true,
             .parentPid = 20021,
             .parentVid = 105255,
             .values = {{3262291, "95%以上"}, {3262292, "80%-89%"}}},
            {.pid = 149422949,
             .name = "含量",
             .item = true,
             .parentPid = 20021,
             .parentVid = 3267776,
             .values = {{3262301, "95%以上"}, {3262302, "80%-89%"}}},
            itemProp(20663, "袖长", {{29445, "短袖"}, {29447, "长袖"}, {29444, "无袖"}}),
            itemProp(
                122216347, "年份季节",
                {{379886796, "2017年春季"}, {379886797, "2017年夏季"}, {379886786, "2016年夏季"}}),
            inputProp(13021751, "款号"),
        }};
}

// The target marketplace calls the size of a shoe "鞋码".
Catalogue shoeCatalogue() {
    // The category the 单鞋 rule returns; its size values are bare numbers.
    return {"50012027",
            {
                brand({{3228783, "other/其他"}, {147290001, "abc/中文"}, {29534001, "甲"}}),
                colours({{28341, "黑色"}, {28320, "白色"}, {28321, "米白色"}}),
                saleProp(20549, "鞋码",
                         {{649458002, "35"},
                          {649458003, "36"},
                          {649458004, "37"},
                          {649458005, "38"},
                          {649458006, "39"}}),
                itemProp(122276111, "鞋面材质", {{6393424, "头层牛皮"}, {3267947, "超纤"}}),
                itemProp(122216639, "闭合方式", {{3226292, "套脚"}, {3226293, "系带"}}),
                inputProp(13021751, "款号"),
            }};
}

// knownCategories pairs this catalogue with a property tool that answers NoPermission, while the
// archive and auxiliary sources still carry it.
Catalogue dogFoodCatalogue() {
    return {"50023066",
            {
                brand({{3396920, "伯纳天纯"}, {3228783, "其它/other"}}),
                inputProp(21433, "净含量"),
                itemProp(122276375, "适用犬种大小",
                         {{3267962, "全犬种"}, {3267963, "小型犬"}, {3267964, "大型犬"}}),
                itemProp(122276376, "适用阶段", {{3267972, "成犬"}, {3267973, "幼犬"}}),
                itemProp(21299, "产地", {{27772, "中国大陆"}}),
                itemProp(122216931, "口味", {{3396975, "鸡肉味"}, {3396976, "牛肉味"}}),
            }};
}

// Reached only through the whole-keyword rule. Its property tool answers BadGateway and its
// archive is empty, so the auxiliary source is the only one of its three sources that carries the
// catalogue.
Catalogue dogSnackCatalogue() {
    return {"50023067",
            {
                brand({{3396990, "麦富迪"}, {3228783, "其它/other"}}),
                inputProp(21433, "净含量"),
                itemProp(122216931, "口味", {{3396975, "鸡肉味"}, {3396976, "牛肉味"}}),
                itemProp(122276375, "适用犬种大小",
                         {{3267962, "全犬种"}, {3267963, "小型犬"}, {3267964, "大型犬"}}),
            }};
}

// 材质 reuses pid 20021 from the dress catalogue with other values, so a pid alone does not identify
// one value list across categories.
Catalogue antistaticCatalogue() {
    return {"50018393",
            {
                brand({{3228783, "其它/other"}, {3269045, "宝工"}}),
                colours({{28338, "蓝色"}, {28341, "黑色"}}),
                itemProp(20021, "材质", {{3224456, "硅胶"}, {3224457, "金属"}}),
                itemProp(122216401, "类型", {{3224466, "有线"}, {3224467, "无线"}}),
            }};
}

// Each row gives propertyTool, archive, auxiliary and catalogue in CategorySources member order.
// The 50023070 and 50099001 rows fill in only the cid and leave the property list empty, since
// none of their sources answers Catalogue.
const std::vector<CategorySources>& knownCategories() {
    static const std::vector<CategorySources> categories = {
        {PropertyToolAnswer::Catalogue, ArchiveAnswer::Catalogue, AuxiliaryAnswer::Catalogue,
         dressCatalogue()},
        {PropertyToolAnswer::Catalogue, ArchiveAnswer::Catalogue, AuxiliaryAnswer::Catalogue,
         shoeCatalogue()},
        {PropertyToolAnswer::NoPermission, ArchiveAnswer::Catalogue, AuxiliaryAnswer::Catalogue,
         dogFoodCatalogue()},
        {PropertyToolAnswer::BadGateway, ArchiveAnswer::EmptyArchive, AuxiliaryAnswer::Catalogue,
         dogSnackCatalogue()},
        {PropertyToolAnswer::ShortReply, ArchiveAnswer::CatalogueAndStrayMembers,
         AuxiliaryAnswer::Nothing, antistaticCatalogue()},
        {PropertyToolAnswer::LoginPage,
         ArchiveAnswer::Nothing,
         AuxiliaryAnswer::NotGzip,
         {"50023070", {}}},
        {PropertyToolAnswer::ShortReply,
         ArchiveAnswer::ZipBomb,
         AuxiliaryAnswer::GzipBomb,
         {"50099001", {}}},
    };
    return categories;
}

} // namespace

// Tries the rules in table order. A wholeKeyword rule needs keyword == word; every other rule
// needs the word anywhere in the keyword. Example: 夏季新款连衣裙 contains 连衣裙 and yields {50010850,
// 连衣裙}. 狗狗罐头、零食 fails the exact 狗狗罐头 rule and contains no other word, so the result is nullopt.
std::optional<CategoryHit> categoryForKeyword(std::string_view keyword) {
    for (const SearchRule& rule : searchRules())
        if (rule.wholeKeyword ? keyword == rule.word : contains(keyword, rule.word))
            return rule.hit;
    return std::nullopt;
}

// A linear search by cid that returns the row by value. For an unknown cid, for example
// cat-50011740x handed out by the 盲盒 rule, the result keeps CategorySources' defaults (ShortReply,
// Nothing, Nothing) with only catalogue.cid set and no properties.
CategorySources sourcesOf(std::string_view cid) {
    const auto& categories = knownCategories();
    const auto found = std::ranges::find_if(
        categories, [&](const CategorySources& sources) { return sources.catalogue.cid == cid; });
    if (found != categories.end())
        return *found;
    CategorySources unknown;
    unknown.catalogue.cid = cid;
    return unknown;
}

} // namespace caskwell::market
