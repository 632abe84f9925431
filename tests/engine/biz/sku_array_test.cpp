#include "engine/biz/sku_array.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

const std::string features = "{\"\"2176\"\":\"\"M&M\"\",\"\"3216\"\":\"\"红|蓝\"\","
                             "\"\"450\"\":\"\"S|M\"\",\"\"4341\"\":\"\"1,,9.5\"\"}";

std::string skuPage(const std::string& members) {
    return "\"sku\":{\"skuMap\":{" + members + "},\"end\":0}";
}

TEST(SkuArray, KeysEverySaleValueByItsAttribute) {
    struct Case {
        std::string members, array;
    };
    const std::vector<Case> cases{
        {"\"红\":{\"canBookCount\":5,\"skuId\":1},\"蓝\":{\"canBookCount\":3,\"skuId\":2}",
         "[{\"specAttributes\":{\"3216\":\"红\"},\"amountOnSale\":5,\"skuId\":1},"
         "{\"specAttributes\":{\"3216\":\"蓝\"},\"amountOnSale\":3,\"skuId\":2}]"},
        // The first value of the second key went with the first key; its second value is still
        // replaced. "M" inside the brand "M&M" is no part of the brand's value.
        {"\"红&gt;S\":{\"canBookCount\":5,\"price\":\"10\"},"
         "\"红&gt;M\":{\"canBookCount\":3,\"price\":\"11\"}",
         "[{\"specAttributes\":{\"3216\":\"红\",\"450\":\"S\"},\"amountOnSale\":5,\"price\":"
         "\"10\"},{\"specAttributes\":{\"3216\":\"红\",\"450\":\"M\"},\"amountOnSale\":3,"
         "\"price\":\"11\"}]"},
        // A value no attribute holds keeps an empty id.
        {"\"金\":{\"canBookCount\":1}", "[{\"specAttributes\":{\"\":\"金\"},\"amountOnSale\":1}]"},
    };
    for (const Case& c : cases) {
        std::string doubled;
        for (const char ch : c.array)
            doubled += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        EXPECT_EQ(skuArray(*shippedRules(), skuPage(c.members), features), doubled) << c.members;
    }
}

// A value is found as any part of an attribute's value list, and taken as it is written.
TEST(SkuArray, FindsValuesInAnyPartOfTheList) {
    const std::string lists = "{\"\"2176\"\":\"\"甲\"\",\"\"3216\"\":\"\"红,蓝,绿\"\","
                              "\"\"450\"\":\"\"S|M|XL/175\"\",\"\"1459\"\":\"\"件\"\"}";
    struct Case {
        std::string members, array;
    };
    const std::vector<Case> cases{
        {"\"红&gt;S\":{\"canBookCount\":5},\"蓝&gt;M\":{\"canBookCount\":3}",
         "[{\"specAttributes\":{\"3216\":\"红\",\"450\":\"S\"},\"amountOnSale\":5},"
         "{\"specAttributes\":{\"3216\":\"蓝\",\"450\":\"M\"},\"amountOnSale\":3}]"},
        {"\"绿&gt;XL/175\":{\"canBookCount\":2}",
         "[{\"specAttributes\":{\"3216\":\"绿\",\"450\":\"XL/175\"},\"amountOnSale\":2}]"},
        {"\"蓝\":{\"canBookCount\":1}",
         "[{\"specAttributes\":{\"3216\":\"蓝\"},\"amountOnSale\":1}]"},
        {"\"XL/175\":{\"canBookCount\":1}",
         "[{\"specAttributes\":{\"450\":\"XL/175\"},\"amountOnSale\":1}]"},
        // Only whole parts count: "XL" is no part of "XL/175", "红色" none of "红".
        {"\"XL\":{\"canBookCount\":1}", "[{\"specAttributes\":{\"\":\"XL\"},\"amountOnSale\":1}]"},
        {"\"红色\":{\"canBookCount\":1}",
         "[{\"specAttributes\":{\"\":\"红色\"},\"amountOnSale\":1}]"},
    };
    for (const Case& c : cases) {
        std::string doubled;
        for (const char ch : c.array)
            doubled += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        EXPECT_EQ(skuArray(*shippedRules(), skuPage(c.members), lists), doubled) << c.members;
    }
}

TEST(SkuArray, PageWithoutASkuMapHasNone) {
    EXPECT_EQ(skuArray(*shippedRules(), "<html></html>", features), "");
    EXPECT_EQ(skuArray(*shippedRules(), skuPage(""), features), "");
}

// 颜色分类 comes before 颜色: the sale attribute is looked up by its whole name.
const std::string spuText =
    "{&quot;childrenFids&quot;:[],&quot;fid&quot;:2176,&quot;name&quot;:&quot;品牌&quot;,"
    "&quot;values&quot;:[]},\n{&quot;childrenFids&quot;:[],&quot;fid&quot;:1446,&quot;name&quot;:"
    "&quot;颜色分类&quot;,&quot;values&quot;:[]},\n{&quot;childrenFids&quot;:[],&quot;fid&quot;:"
    "3216,"
    "&quot;name&quot;:&quot;颜色&quot;,&quot;values&quot;:[]}\n";

TEST(SkuPictures, ListsThePicturesInReversePageOrderUnderTheAttributeId) {
    const std::string page =
        "\"skuProps\":[{\"value\":[{\"imageUrl\":\"https://h/img/a/red.jpg\",\"name\":\"红\"},"
        "{\"imageUrl\":\"https://h/img/a/blue.jpg\",\"name\":\"蓝\"},"
        "{\"imageUrl\":\"https://h/img/a/green.jpg\",\"name\":\"绿\"}],\"prop\":\"颜色\"}],\n";
    EXPECT_EQ(
        skuPictures(*shippedRules(), RegexSubject(page), spuText),
        "{\"\"3216\"\":[{\"\"绿\"\":\"\"img/a/green.jpg\"\"},{\"\"蓝\"\":\"\"img/a/blue.jpg\"\"},"
        "{\"\"红\"\":\"\"img/a/red.jpg\"\"},]}");
    // Without definitions the id is empty, the list stays.
    EXPECT_EQ(skuPictures(*shippedRules(), RegexSubject(page), ""),
              "{\"\"\"\":[{\"\"绿\"\":\"\"img/a/green.jpg\"\"},{\"\"蓝\"\":\"\"img/a/blue.jpg\"\"},"
              "{\"\"红\"\":\"\"img/a/red.jpg\"\"},]}");
}

TEST(SkuPictures, PageWithoutPicturesHasNone) {
    EXPECT_EQ(
        skuPictures(*shippedRules(),
                    RegexSubject("\"skuProps\":[{\"value\":[{\"name\":\"S\"}],\"prop\":\"尺码\"}]"),
                    spuText),
        "");
}

} // namespace
} // namespace caskwell
