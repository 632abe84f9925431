/*
 * Runs runBusinessAssistantPath against the in-memory market fixture and checks the fields it
 * writes into an item's record. SetUp points the service hosts at the sample market, with the
 * account cookies and token the offer post takes. itemWork fetches the offer page through the same
 * web client, and run counts the market requests the path makes, so each test pins both the
 * results and how many services were asked. The cases cover signed-in items with and without
 * standard-product cascades, a refused post, services switched off by an empty host and a stopped
 * job. pageCategoryId is tested on its own.
 */
#include "engine/biz/business_assistant_path.h"

#include "market/offer_publishing_fixtures.h"
#include "market/sample_services.h"
#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "support/market_fixture.h"
#include "text/gbk_codec.h"
#include "web/web.h"

namespace caskwell {
namespace {

// Quotes doubled, as the package's quoted fields carry them; lets the expected JSON be written
// with single quotes.
std::string doubled(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += c == '\'' ? std::string("\"\"") : std::string(1, c);
    return out;
}

// Only an all-digit catid counts: a value carrying &secondCategoryId= gives an empty id, as do an
// empty catid and a page with no catid.
TEST(PageCategoryId, OnlyDigitsCount) {
    struct Case {
        std::string page, id;
    };
    const std::vector<Case> cases{
        {"{'catid':'1031910','unit':'件'}", "1031910"},
        {"{'catid':'12&secondCategoryId=9','unit':'件'}", ""},
        {"{'catid':'','unit':'件'}", ""},
        {"<html></html>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageCategoryId(*shippedRules(), c.page), c.id) << c.page;
}

class BusinessAssistantPath : public MarketTest {
protected:
    // The hosts are taken from the market that MarketTest::SetUp creates, so they must be set
    // after it. The cookies and token set here are the ones single tests overwrite to get a
    // refused post.
    void SetUp() override {
        MarketTest::SetUp();
        env.hosts = market::sampleServiceHosts(*market);
        env.hosts.offerPostCookies = market::offerAccountCookies;
        env.hosts.csrfToken = market::offerCsrfToken;
    }

    // Fetching the sign-in path is how these tests sign the browser in; the reply is discarded.
    // RefusedPostStillGivesTheFixedAttributes clears the cookies first to get a browser that is
    // not signed in.
    void signIn() { (void)web.page(https(std::string(market::offerSignInPath))); }

    ItemWork itemWork(const std::string& offerId) {
        ItemWork work;
        work.task.offerId = offerId;
        // The offer page is fetched here, before run takes its count, so this request is never
        // counted as one of the path's.
        work.pageText = pageText(web.page(https("/offer/" + offerId + ".html")).body);
        return work;
    }

    // Runs the path on the item; the requests it made.
    std::uint64_t run(ItemWork& work) {
        const std::uint64_t before = market->requestCount();
        const Outcome outcome = runBusinessAssistantPath(job, env, work);
        // A job set to stop (stopAfterProceeds zero or more) must give a failed outcome, and any
        // other job an ok one.
        EXPECT_EQ(outcome.ok(), job.stopAfterProceeds < 0);
        // For example, one offer post plus two standard-product requests make the difference 3.
        return market->requestCount() - before;
    }

    // env keeps the address of web, and members are built in declaration order, so web must come
    // first.
    WebClient web{limits};
    RunContext env = testing::plainEnvironment(&web);
    testing::FakeJob job;
};

// standardProductRequests is the number of cascade levels the item's brand opens, so each item
// expects one offer post plus that many requests. The string fields are compared through doubled,
// because the record keeps its quotes doubled.
TEST_F(BusinessAssistantPath, SignedInItemsGetTheirFieldsFromPageAndAnswers) {
    struct Case {
        std::string offerId;
        std::uint64_t standardProductRequests;
        std::string categoryId, num, priceRanges, skuTradeSupported;
        std::string features, skuArray, skuPics; // quotes written as '
    };
    const std::vector<Case> cases{
        {"8000001", 0, "1031910", "860", "2:45.5`50:42`200:39.8", "0",
         "{'2176':'甲','3216':'红,蓝,绿','450':'S|M|L','287':'棉&涤纶','20603':'春,夏,秋',"
         "'4341':'2,,45.5;50,,42;200,,39.8','1459':'件','8021':'39.80-45.50'}",
         "[{'specAttributes':{'3216':'红','450':'S'},'amountOnSale':120,'discountPrice':'45.50',"
         "'saleCount':3,'skuId':3220001},{'specAttributes':{'3216':'红','450':'M'},"
         "'amountOnSale':80,'discountPrice':'45.50','saleCount':0,'skuId':3220002}]",
         "{'3216':[{'绿':'img/biz-8000001-green.jpg'},{'蓝':'img/biz-8000001-blue.jpg'},"
         "{'红':'img/biz-8000001-red.jpg'},]}"},
        {"8000002", 0, "1031910", "1200", "1:12.00`10:11.50`100:10.80", "0",
         "{'2176':'乙','3216':'黑|白','1627':'韩版','4341':'1,,12.00;10,,11.50;100,,10.80',"
         "'1459':'件','8021':'10.80-12.00'}",
         "[{'specAttributes':{'3216':'黑'},'amountOnSale':500,'saleCount':12,'skuId':3230001},"
         "{'specAttributes':{'3216':'白'},'amountOnSale':700,'saleCount':8,'skuId':3230002}]",
         "{'3216':[{'白':'img/biz-8000002-white.jpg'},{'黑':'img/biz-8000002-black.jpg'},]}"},
        {"8000003", 0, "1031910", "300", "3:68.00", "1",
         "{'2176':'甲','450':'L','4341':'3,,68.00','1459':'条','8021':'68.00'}", "", ""},
        // The brand opens a cascade two levels deep: two standard-product requests, and the
        // model and version are found in their answers.
        {"8000004", 2, "50014", "50", "1:3999`10:3899", "0",
         "{'2176':'苹果','7869':'X1','7870':'国行','3216':'黑|白','1837':'4G',"
         "'4341':'1,,3999;10,,3899','1459':'台','8021':'3899.00-3999.00'}",
         "[{'specAttributes':{'3216':'黑'},'amountOnSale':20,'saleCount':1,'skuId':3240001},"
         "{'specAttributes':{'3216':'白'},'amountOnSale':30,'saleCount':2,'skuId':3240002}]",
         "{'3216':[{'白':'img/biz-8000004-white.jpg'},{'黑':'img/biz-8000004-black.jpg'},]}"},
        {"8000005", 1, "50014", "40", "1:2999", "0",
         "{'2176':'华为','7869':'P1','3216':'金','4341':'1,,2999','1459':'台','8021':'2999.00'}",
         "[{'specAttributes':{'3216':'金'},'amountOnSale':40,'saleCount':0,'skuId':3250001}]", ""},
        // Names with pattern characters; the fifth part of the colour is dropped.
        {"8000006", 0, "122318", "600", "2:35.00`50:32.00", "0",
         "{'2176':'雷士','1591':'24','1412':'50*50cm','3119':'LED','3216':'白,暖白,黄,绿',"
         "'5210':'≤20平方米','4341':'2,,35.00;50,,32.00','1459':'个','8021':'32.00-35.00'}",
         "", ""},
        // A category the page does not define: no attribute keeps an id.
        {"8000007", 0, "999999", "10", "1:5.5", "0", "{'4341':'1,,5.5','1459':'件','8021':'5.50'}",
         "", "{'':[{'红':'img/biz-8000007-red.jpg'},]}"},
        // SKU values that are the second or third part of the colour, and a size with "/".
        {"8000008", 0, "1031910", "90", "1:59`20:55", "0",
         "{'2176':'甲','3216':'红,蓝,绿','450':'S|M|XL/175','4341':'1,,59;20,,55','1459':'件',"
         "'8021':'55.00-59.00'}",
         "[{'specAttributes':{'3216':'红','450':'S'},'amountOnSale':30,'skuId':3260001},"
         "{'specAttributes':{'3216':'蓝','450':'M'},'amountOnSale':40,'skuId':3260002},"
         "{'specAttributes':{'3216':'绿','450':'XL/175'},'amountOnSale':20,'skuId':3260003}]",
         ""},
        // 手机品牌 and 颜色分类 are defined before 品牌 and 颜色; empty child lists ask no level.
        {"8000009", 0, "1032100", "500", "10:3.5", "0",
         "{'2176':'甲','3216':'红,蓝','3151':'华为','287':'硅胶','4341':'10,,3.5','1459':'个',"
         "'8021':'3.50'}",
         "[{'specAttributes':{'3216':'红'},'amountOnSale':200,'skuId':3270001},"
         "{'specAttributes':{'3216':'蓝'},'amountOnSale':300,'skuId':3270002}]",
         "{'3216':[{'蓝':'img/biz-8000009-blue.jpg'},{'红':'img/biz-8000009-red.jpg'},]}"},
    };
    // Signed in once; the cookies stay for every case.
    signIn();
    for (const Case& c : cases) {
        ItemWork work = itemWork(c.offerId);
        // For example, 8000004 expects 1 + 2 = 3 requests: the post and two cascade levels.
        EXPECT_EQ(run(work), 1 + c.standardProductRequests) << c.offerId;
        const BizRecord& biz = work.record.biz;
        EXPECT_EQ(work.categoryId, c.categoryId) << c.offerId;
        EXPECT_EQ(biz.postCategryId, c.categoryId) << c.offerId;
        EXPECT_EQ(work.record.num, c.num) << c.offerId;
        EXPECT_EQ(biz.priceRanges, c.priceRanges) << c.offerId;
        EXPECT_EQ(biz.isSkuTradeSupported, c.skuTradeSupported) << c.offerId;
        EXPECT_EQ(biz.productFeatureList, doubled(c.features)) << c.offerId;
        EXPECT_EQ(biz.skuArray, doubled(c.skuArray)) << c.offerId;
        EXPECT_EQ(biz.skuPics, doubled(c.skuPics)) << c.offerId;
        // termOfferProcess is the same fixed value for every item here.
        EXPECT_EQ(biz.termOfferProcess, "180") << c.offerId;
    }
    // No case may write anything to the job's log.
    EXPECT_TRUE(job.log.empty());
}

// Three ways the offer post is refused. The path still makes its one post request and still writes
// the price ladder and the three fixed attributes 4341, 1459 and 8021. No page attribute gets an
// id, though, so none of them enters productFeatureList.
TEST_F(BusinessAssistantPath, RefusedPostStillGivesTheFixedAttributes) {
    struct Case {
        std::string what;
        bool signedIn;
        std::string accountCookies, token;
    };
    const std::vector<Case> cases{
        {"browser not signed in", false, std::string(market::offerAccountCookies),
         std::string(market::offerCsrfToken)},
        {"wrong token", true, std::string(market::offerAccountCookies),
         "00000000000000000000000000000000"},
        {"no account values", true, "", ""},
    };
    for (const Case& c : cases) {
        // Clearing the cookies keeps a sign-in from an earlier case from carrying over.
        cookies.clear();
        if (c.signedIn)
            signIn();
        env.hosts.offerPostCookies = c.accountCookies;
        env.hosts.csrfToken = c.token;
        ItemWork work = itemWork("8000001");
        // Only the post request is made: with no attribute ids, no cascade level is asked for.
        EXPECT_EQ(run(work), 1u) << c.what;
        const BizRecord& biz = work.record.biz;
        EXPECT_EQ(biz.productFeatureList,
                  doubled("{'4341':'2,,45.5;50,,42;200,,39.8','1459':'件','8021':'39.80-45.50'}"))
            << c.what;
        // Without ids the sale values and pictures keep empty ones.
        EXPECT_TRUE(biz.skuArray.starts_with(doubled("[{'specAttributes':{'':'红','':'S'}")))
            << c.what;
        EXPECT_TRUE(biz.skuPics.starts_with(doubled("{'':[{'绿'"))) << c.what;
        EXPECT_EQ(biz.priceRanges, "2:45.5`50:42`200:39.8") << c.what;
    }
}

// An empty host switches that service off.
TEST_F(BusinessAssistantPath, ServicesSwitchedOffAreNotAsked) {
    signIn();
    env.hosts.offerPostHost.clear();
    ItemWork work = itemWork("8000004");
    // With the post host empty, the path asks nothing, and the feature list keeps only the fixed
    // attributes.
    EXPECT_EQ(run(work), 0u);
    EXPECT_EQ(work.record.biz.productFeatureList,
              doubled("{'4341':'1,,3999;10,,3899','1459':'台','8021':'3899.00-3999.00'}"));

    // The offer-publishing page defines the brand's cascade, but the levels are not asked for.
    env.hosts = market::sampleServiceHosts(*market);
    // The hosts were just reset from sampleServiceHosts, so the cookies and token are set again
    // before only the standard-product host is cleared.
    env.hosts.offerPostCookies = market::offerAccountCookies;
    env.hosts.csrfToken = market::offerCsrfToken;
    env.hosts.spuHost.clear();
    work = itemWork("8000004");
    // Only the post is made. The brand 2176 and the other attributes the post gives stay, but 7869
    // and 7870, which the signed-in test found in the cascade answers, are missing.
    EXPECT_EQ(run(work), 1u);
    EXPECT_EQ(work.record.biz.productFeatureList,
              doubled("{'2176':'苹果','3216':'黑|白','1837':'4G','4341':'1,,3999;10,,3899',"
                      "'1459':'台','8021':'3899.00-3999.00'}"));
}

// With stopAfterProceeds at zero the path stops before its first request, the offer post included.
TEST_F(BusinessAssistantPath, StoppedJobAsksNothing) {
    signIn();
    job.stopAfterProceeds = 0;
    ItemWork work = itemWork("8000004");
    EXPECT_EQ(run(work), 0u);
}

} // namespace
} // namespace caskwell
