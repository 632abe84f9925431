// Business Assistant packages end to end: caskwell-cli copies the sample items in the Business
// Assistant mode against the sample marketplace, and the package file and its images are
// checked against values worked out by hand from the marketplace's fixtures.
#include "e2e/cli_run.h"

#include "config/service_hosts.h"
#include "job/default_package_path.h"
#include "market/offer_publishing_fixtures.h"
#include "market/sample_pictures.h"
#include "text/gbk_codec.h"
#include "text/text_split.h"
#include "web/cookie_store.h"

#include <gtest/gtest.h>

#include <map>

namespace caskwell::testing {
namespace {

// Quotes doubled inside a quoted field; lets the expected JSON be written with single quotes.
std::string quotedField(std::string_view text) {
    std::string out = "\"";
    for (const char c : text)
        out += c == '\'' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

const std::string headerText =
    "appname:alizhuli;version:6.2.9.11627;loginid:qmx\n"
    "offerId\tsubject\tpostCategryId\timageList\tsendGoodsAddressId\tfreightTemplateId\t"
    "termOfferProcess\tdetails\tdetails(sub)\tproductFeatureList\tcustomizedFeatureList\t"
    "skuArray\tskuPics\tproductUnitWeight\tamount\tamountOnSale\tpriceRanges\tunitPrice\t"
    "isSupportOnlineTrade\tisSupportMix\tisSkuOffer\tisSkuTradeSupported\tisProcessingOffer\t"
    "isPicAuthOffer\tisPriceAuthOffer\n"
    "产品ID\t标题\t类目\t产品图片\t发货地址\t运费设置\t有效期\t产品详情\t产品详情（sub）\t"
    "产品属性\t自定义类目属性\tSKU属性\tSKU图片\t单位重量\t供货总量\t可售数量\t价格区间\t单价\t"
    "是否支持网上交易\t是否支持混批\t是否SKU信息\t是否规格报价\t是否加工定制\t是否图片授权\t"
    "是否价格授权\n";
constexpr std::size_t headerBytes = 1086;

// What each sample item's row holds, worked out from the page, the offer-publishing
// definitions and the standard-product levels of the marketplace.
struct ExpectedRow {
    std::string offerId, subject, category, amount, ladder, skuTrade;
    std::string features, skuArray, skuPics; // JSON with quotes written as '
    std::vector<std::string> mainImages;     // the marketplace's picture files, in page order
};

const std::vector<ExpectedRow> expectedRows{
    {"8000001",
     "碎花雪纺连衣裙",
     "1031910",
     "860",
     "2:45.5`50:42`200:39.8",
     "0",
     "{'2176':'甲','3216':'红,蓝,绿','450':'S|M|L','287':'棉&涤纶','20603':'春,夏,秋',"
     "'4341':'2,,45.5;50,,42;200,,39.8','1459':'件','8021':'39.80-45.50'}",
     "[{'specAttributes':{'3216':'红','450':'S'},'amountOnSale':120,'discountPrice':'45.50',"
     "'saleCount':3,'skuId':3220001},{'specAttributes':{'3216':'红','450':'M'},"
     "'amountOnSale':80,'discountPrice':'45.50','saleCount':0,'skuId':3220002}]",
     "{'3216':[{'绿':'img/biz-8000001-green.jpg'},{'蓝':'img/biz-8000001-blue.jpg'},"
     "{'红':'img/biz-8000001-red.jpg'},]}",
     {"biz-8000001-1.jpg", "biz-8000001-2.jpg", "biz-8000001-3.jpg"}},
    {"8000002",
     "韩版纯色T恤",
     "1031910",
     "1200",
     "1:12.00`10:11.50`100:10.80",
     "0",
     "{'2176':'乙','3216':'黑|白','1627':'韩版','4341':'1,,12.00;10,,11.50;100,,10.80',"
     "'1459':'件','8021':'10.80-12.00'}",
     "[{'specAttributes':{'3216':'黑'},'amountOnSale':500,'saleCount':12,'skuId':3230001},"
     "{'specAttributes':{'3216':'白'},'amountOnSale':700,'saleCount':8,'skuId':3230002}]",
     "{'3216':[{'白':'img/biz-8000002-white.jpg'},{'黑':'img/biz-8000002-black.jpg'},]}",
     {"biz-8000002-1.jpg", "biz-8000002-2.jpg"}},
    {"8000003",
     "男士休闲裤",
     "1031910",
     "300",
     "3:68.00",
     "1",
     "{'2176':'甲','450':'L','4341':'3,,68.00','1459':'条','8021':'68.00'}",
     "",
     "",
     {"biz-8000003-1.jpg"}},
    {"8000004",
     "智能手机X1",
     "50014",
     "50",
     "1:3999`10:3899",
     "0",
     "{'2176':'苹果','7869':'X1','7870':'国行','3216':'黑|白','1837':'4G',"
     "'4341':'1,,3999;10,,3899','1459':'台','8021':'3899.00-3999.00'}",
     "[{'specAttributes':{'3216':'黑'},'amountOnSale':20,'saleCount':1,'skuId':3240001},"
     "{'specAttributes':{'3216':'白'},'amountOnSale':30,'saleCount':2,'skuId':3240002}]",
     "{'3216':[{'白':'img/biz-8000004-white.jpg'},{'黑':'img/biz-8000004-black.jpg'},]}",
     {"biz-8000004-1.jpg", "biz-8000004-2.jpg"}},
    {"8000005",
     "华为手机P1",
     "50014",
     "40",
     "1:2999",
     "0",
     "{'2176':'华为','7869':'P1','3216':'金','4341':'1,,2999','1459':'台','8021':'2999.00'}",
     "[{'specAttributes':{'3216':'金'},'amountOnSale':40,'saleCount':0,'skuId':3250001}]",
     "",
     {"biz-8000005-1.jpg"}},
    {"8000006",
     "LED吸顶灯 客厅 卧室",
     "122318",
     "600",
     "2:35.00`50:32.00",
     "0",
     "{'2176':'雷士','1591':'24','1412':'50*50cm','3119':'LED','3216':'白,暖白,黄,绿',"
     "'5210':'≤20平方米','4341':'2,,35.00;50,,32.00','1459':'个','8021':'32.00-35.00'}",
     "",
     "",
     {"biz-8000006-1.jpg", "biz-8000006-2.jpg", "biz-8000006-3.jpg"}},
    {"8000007",
     "未知类目商品",
     "999999",
     "10",
     "1:5.5",
     "0",
     "{'4341':'1,,5.5','1459':'件','8021':'5.50'}",
     "",
     "{'':[{'红':'img/biz-8000007-red.jpg'},]}",
     {"biz-8000007-1.jpg"}},
    // SKU values that are the second or third part of the colour, and a size with "/".
    {"8000008",
     "撞色连帽卫衣",
     "1031910",
     "90",
     "1:59`20:55",
     "0",
     "{'2176':'甲','3216':'红,蓝,绿','450':'S|M|XL/175','4341':'1,,59;20,,55','1459':'件',"
     "'8021':'55.00-59.00'}",
     "[{'specAttributes':{'3216':'红','450':'S'},'amountOnSale':30,'skuId':3260001},"
     "{'specAttributes':{'3216':'蓝','450':'M'},'amountOnSale':40,'skuId':3260002},"
     "{'specAttributes':{'3216':'绿','450':'XL/175'},'amountOnSale':20,'skuId':3260003}]",
     "",
     {"biz-8000008-1.jpg"}},
    // 手机品牌 and 颜色分类 are defined before 品牌 and 颜色: every name takes its own id.
    {"8000009",
     "硅胶手机壳",
     "1032100",
     "500",
     "10:3.5",
     "0",
     "{'2176':'甲','3216':'红,蓝','3151':'华为','287':'硅胶','4341':'10,,3.5','1459':'个',"
     "'8021':'3.50'}",
     "[{'specAttributes':{'3216':'红'},'amountOnSale':200,'skuId':3270001},"
     "{'specAttributes':{'3216':'蓝'},'amountOnSale':300,'skuId':3270002}]",
     "{'3216':[{'蓝':'img/biz-8000009-blue.jpg'},{'红':'img/biz-8000009-red.jpg'},]}",
     {"biz-8000009-1.jpg"}},
};

class BizPackageTest : public ::testing::Test {
protected:
    // The account's values in services.ini, and a browser that signed in at the marketplace.
    void signIn() {
        ServiceHosts hosts = loadServiceHosts(env_.home());
        hosts.offerPostCookies = market::offerAccountCookies;
        hosts.csrfToken = market::offerCsrfToken;
        ASSERT_TRUE(writeServiceHosts(env_.home(), hosts));
        const std::vector<std::string> session = splitText(market::offerSessionCookie, "=");
        CookieStore browser;
        ASSERT_TRUE(browser.attachFile(env_.home().cookieFile()));
        Cookie cookie;
        cookie.name = session[0];
        cookie.value = session[1];
        cookie.domain = "127.0.0.1";
        browser.add(cookie);
    }

    // Copies the items in the Business Assistant mode; the package file's bytes.
    std::string copy(const std::vector<std::string>& offerIds) {
        const auto list = env_.writeList("biz.txt", offerIds);
        std::filesystem::create_directories(package_.parent_path());
        result_ = runCli({"--home", env_.homeDir().string(), "copy", "--list", list.string(),
                          "--out", package_.string(), "--mode", "biz"});
        EXPECT_EQ(result_.exitCode, 0) << result_.err;
        return fileBytes(package_);
    }

    // The package's rows by their offer's subject, each cut into its fields.
    static std::map<std::string, std::vector<std::string>> rowsBySubject(std::string_view bytes) {
        std::map<std::string, std::vector<std::string>> rows;
        const std::string text =
            fromUtf16Le(bytes.substr(headerBytes, bytes.size() - headerBytes - 2));
        EXPECT_TRUE(text.ends_with("\r\n")); // every row ends with "\r\n"
        for (const std::string& line : splitText(text, "\r\n")) {
            std::vector<std::string> fields = splitText(line, "\t");
            EXPECT_EQ(fields.size(), 25u) << line;
            if (fields.size() == 25)
                rows[fields[1]] = std::move(fields);
        }
        return rows;
    }

    MarketHome env_{"biz-package"};
    std::filesystem::path package_ = env_.dir() / "out" / "aliS-sample.csv";
    CliResult result_;
};

TEST_F(BizPackageTest, SampleItemsBecomeRowsOfTheBusinessAssistantFile) {
    signIn();
    std::vector<std::string> offerIds;
    for (const ExpectedRow& row : expectedRows)
        offerIds.push_back(row.offerId);
    const std::string bytes = copy(offerIds);
    // Only the brands with a cascade ask for standard-product levels: two for 8000004, one for
    // 8000005; attributes with an empty child list ask none.
    EXPECT_EQ(env_.market().requestCount("/spu/"), 3u);

    ASSERT_GT(bytes.size(), headerBytes + 2);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(fromUtf16Le(bytes.substr(2, headerBytes - 2)), headerText);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("\r\0\n\0\0\0", 6));
    // The header's lines end in a line feed alone, and no second byte-order mark follows it.
    EXPECT_EQ(bytes.substr(headerBytes - 2, 2), std::string("\n\0", 2));
    EXPECT_NE(bytes.substr(headerBytes, 2), "\xFF\xFE");

    const auto rows = rowsBySubject(bytes);
    EXPECT_EQ(rows.size(), expectedRows.size());
    const std::string imageFolder = imageFolderFor(package_.string());
    for (const ExpectedRow& expected : expectedRows) {
        const auto found = rows.find("\"" + expected.subject + "\"");
        ASSERT_NE(found, rows.end()) << expected.offerId;
        const std::vector<std::string>& f = found->second;
        const std::vector<std::string> fixed{"0",
                                             "\"" + expected.subject + "\"",
                                             expected.category,
                                             f[3],
                                             "",
                                             "",
                                             "180",
                                             f[7],
                                             "\"\"",
                                             quotedField(expected.features),
                                             "0",
                                             quotedField(expected.skuArray),
                                             quotedField(expected.skuPics),
                                             "",
                                             expected.amount,
                                             expected.amount,
                                             expected.ladder,
                                             "0",
                                             "1",
                                             "0",
                                             "1",
                                             expected.skuTrade,
                                             "0",
                                             "0",
                                             "0"};
        EXPECT_EQ(f, fixed) << expected.offerId;
        EXPECT_NE(f[7].find("厂家直销"), std::string::npos) << expected.offerId;

        // The main images: one entry per picture in page order, each a ".ali" file holding the
        // picture the marketplace served.
        const std::string& imageList = f[3];
        ASSERT_TRUE(imageList.starts_with('"') && imageList.ends_with('"')) << imageList;
        const std::string entryText = imageList.substr(1, imageList.size() - 2);
        EXPECT_TRUE(entryText.ends_with("|;")) << imageList;
        const std::vector<std::string> entries = splitText(entryText, "|;");
        ASSERT_EQ(entries.size(), expected.mainImages.size()) << imageList;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // "<picture>:1:<position>:", the last field empty.
            const std::string picture = entries[i].substr(0, entries[i].find(':'));
            EXPECT_EQ(entries[i], picture + ":1:" + std::to_string(i) + ":");
            EXPECT_EQ(fileBytes(imageFolder + "/" + picture + ".ali"),
                      market::servedPicture(expected.mainImages[i])->body)
                << expected.mainImages[i];
        }
    }
    // The account's values never reach the log.
    EXPECT_EQ(result_.out.find(market::offerCsrfToken), std::string::npos);
    EXPECT_EQ(result_.out.find("LoginUmid"), std::string::npos);
}

TEST_F(BizPackageTest, RefusedOfferPublishingPostStillGivesARowWithTheFixedAttributes) {
    // No account values and no signed-in browser: the page answers its login page.
    const auto rows = rowsBySubject(copy({"8000004"}));
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<std::string>& f = rows.begin()->second;
    EXPECT_EQ(f[9],
              quotedField("{'4341':'1,,3999;10,,3899','1459':'台','8021':'3899.00-3999.00'}"));
    EXPECT_EQ(f[11], quotedField("[{'specAttributes':{'':'黑'},'amountOnSale':20,'saleCount':1,"
                                 "'skuId':3240001},{'specAttributes':{'':'白'},'amountOnSale':30,"
                                 "'saleCount':2,'skuId':3240002}]"));
    EXPECT_EQ(f[16], "1:3999`10:3899");
}

} // namespace
} // namespace caskwell::testing
