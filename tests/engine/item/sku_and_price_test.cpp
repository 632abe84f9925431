/*
 * Checks readSkuList, which reads an item page's skuMap in its several layouts into a SKU text and
 * a price, and readSkuAndPrice, which stores both in the item work. Each SKU becomes price:stock::
 * followed by its keys, each ended by a semicolon. Two-level keys are split on &gt; and written
 * last part first, entries come out in reverse page order, and the item price is the first written
 * entry's. Without discountPrice a SKU takes refPrice. When the run adjusts prices, each price
 * passes through the set operator and operand.
 */
#include "engine/item/sku_and_price.h"

#include "rules/page_rules.h"
#include "support/fake_job.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

using testing::plainEnvironment;

// Run options with price adjustment on; for example, Multiply with 2 turns a discount price of
// 10.5 into 21.
RunOptions adjusting(ArithmeticOperator op, double operand) {
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = op;
    options.priceOperand = operand;
    return options;
}

TEST(SkuListTest, ReadsEachLayoutOfTheSkuMap) {
    struct Case {
        const char* name;
        std::string page;
        RunOptions options;
        std::string skuText;
        std::string price;
    };
    // Traced first case: 红&gt;S (stock 5, price 10) then 红&gt;M (stock 3, price 11) give
    // 11:3::M;红; followed by 10:5::S;红;, and the price 11 is taken from the first written entry.
    const std::vector<Case> cases = {
        {"two-level keys, stock before discount price",
         R"(var a={'refPrice':'9'};"skuMap":{"红&gt;S":{"canBookCount":5,"discountPrice":"10","saleCount":1},)"
         R"("红&gt;M":{"canBookCount":3,"discountPrice":"11","saleCount":0}})",
         {},
         "11:3::M;红;10:5::S;红;",
         "11"},
        {"two-level keys, discount price before stock, adjusted",
         R"("skuMap":{"黑&gt;L":{"discountPrice":"10.5","canBookCount":7,"skuId":1},)"
         R"("白&gt;XL":{"discountPrice":"20","canBookCount":2,"skuId":2}})",
         adjusting(ArithmeticOperator::Multiply, 2), "40:2::XL;白;21:7::L;黑;", "40"},
        {"two-level keys without discount prices take the reference price",
         R"('refPrice':'9.9';"skuMap":{"红&gt;S":{"canBookCount":5,"price":"3"},)"
         R"("蓝&gt;M":{"canBookCount":0,"price":"3"}})",
         {},
         "9.9:0::M;蓝;9.9:5::S;红;",
         "9.9"},
        {"one-level keys, stock before discount price",
         R"("skuMap":{"红":{"canBookCount":5,"discountPrice":"10"},"蓝":{"canBookCount":6,"discountPrice":"12"}})",
         {},
         "12:6::蓝;10:5::红;",
         "12"},
        {"one-level keys, discount price before stock",
         R"("skuMap":{"红":{"discountPrice":"10","canBookCount":5,"x":1},"蓝":{"discountPrice":"8","canBookCount":4,"x":1}})",
         {},
         "8:4::蓝;10:5::红;",
         "8"},
        {"one-level keys led by the stock, no discount price",
         R"('refPrice':'7';"skuMap":{"红":{"canBookCount":5,"price":"3"}})",
         adjusting(ArithmeticOperator::Add, 1), "8:5::红;", "8"},
        {"one-level keys with the stock later, no discount price",
         R"('refPrice':'7';"skuMap":{"红":{"price":"3","canBookCount":5,"x":1}})",
         {},
         "7:5::红;",
         "7"},
        {"no SKU map gives the reference price", "'refPrice':'15.80'", {}, "", "15.80"},
        {"nothing at all, adjustment off", "<html></html>", {}, "", ""},
        {"nothing at all, an empty price counts as 0", "<html></html>",
         adjusting(ArithmeticOperator::Add, 5), "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RegexSubject wraps the page text so the shipped rules' patterns can be matched against
        // it.
        const SkuList list = readSkuList(*shippedRules(), RegexSubject(c.page), c.options);
        EXPECT_EQ(list.skuText, c.skuText);
        EXPECT_EQ(list.price, c.price);
    }
}

TEST(SkuListTest, PhaseFillsSkuTextAndPrice) {
    testing::FakeJob job;
    RunContext env = plainEnvironment();
    // Multiplying by 1 still reformats the number: 12.50 comes back as 12.5 in both the SKU text
    // and the record's price.
    env.options = adjusting(ArithmeticOperator::Multiply, 1);
    ItemWork work;
    work.pageText = R"("skuMap":{"红":{"canBookCount":5,"discountPrice":"12.50"}})";
    EXPECT_TRUE(readSkuAndPrice(job, env, work).ok());
    EXPECT_EQ(work.skuText, "12.5:5::红;");
    EXPECT_EQ(work.record.price, "12.5");
}

} // namespace
} // namespace caskwell
