/*
 * Runs whole shop collections through the fixture's collector and recording host against the
 * sample shops. The tests check the rows added after any already in the list, including their page
 * order, prices and offer ids, and the exact log lines and progress reports. They also cover items
 * the list already holds, which are skipped, and a request gate that stops a collection part way
 * through. Shops in each sample layout, addresses that name no shop, and a fifty-page shop read
 * within a chosen range are covered too.
 */
#include "collect_fixture.h"

#include "collect/collect_texts.h"
#include "market/sample_shops.h"
#include "web/request_gate.h"

#include <atomic>
#include <set>
#include <tuple>

namespace caskwell::testing {
namespace {

TEST_F(CollectorTest, ShopOfThreePagesGivesEveryItemOnceInPageOrderWithPrices) {
    // A row already in the list stays first and is not read again.
    const ItemEntry earlier{"已有的宝贝", "", "http://e/offer/1.html", "1"};
    list.append(earlier);
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop3"));

    std::vector<ItemEntry> expected{earlier};
    std::set<std::string> offerIds;
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 5; ++i) {
            // Page p item i is sample offer (p − 1)·5 + i − 1 and costs p·100 + i; for example,
            // page 2 item 3 is offer 7 at "203.00".
            const std::string offerId = market::sampleOfferId((p - 1) * 5 + i - 1);
            offerIds.insert(offerId);
            expected.push_back(
                {"shop3 全部宝贝 第" + std::to_string(p) + "页第" + std::to_string(i) + "件",
                 std::to_string(p * 100 + i) + ".00", itemAddress(offerId), offerId});
        }
    EXPECT_EQ(list.entries(), expected);
    // Fifteen distinct offer ids show that no item came twice.
    EXPECT_EQ(offerIds.size(), 15u);
    // The counts are of the whole work list, the earlier row included.
    EXPECT_EQ(host.logTexts(), (std::vector<std::string>{
                                   "  共搜索到：15 个商品\r\n",
                                   "  宝贝页码从第 1 页到第  3  页下载，总页码数是 3 页！\r\n",
                                   "  线程：1  正在读取宝贝列表 第：  1 /3 页\r\n",
                                   "  线程：1  读取成功，成功提取了：  6  个宝贝\r\n",
                                   "  线程：1  正在读取宝贝列表 第：  2 /3 页\r\n",
                                   "  线程：1  读取成功，成功提取了：  11  个宝贝\r\n",
                                   "  线程：1  正在读取宝贝列表 第：  3 /3 页\r\n",
                                   "  线程：1  读取成功，成功提取了：  16  个宝贝\r\n",
                                   "  宝贝下载完成 【共提取了：  16  个宝贝】\r\n",
                               }));
    // itemCount ends at 16, the whole list, not the 15 new rows.
    EXPECT_EQ(host.itemCount, 16u);
    // Three pages is below the 35-page threshold, so no range is asked for.
    EXPECT_TRUE(host.askedPageCounts.empty());
    const CrawlState& state = collector.crawlState();
    EXPECT_EQ(state.shopHost, shopHost("shop3"));
    // pagesDone and lastPage both end at 3 for a shop read to its end.
    EXPECT_EQ(state.pagesDone, 3);
    EXPECT_EQ(state.lastPage, 3);
}

// An item the list holds already (by its offer id) is not added again, and the log counts it.
TEST_F(CollectorTest, ItemsTheListHoldsAreSkippedAndCounted) {
    // Sample offer 4 is page 1's fifth item, so the shop adds 14 new rows beside the held one.
    const std::string held = market::sampleOfferId(4);
    list.append({"已有的宝贝", "", "http://e/offer/" + held + ".html", held});
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop3"));
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list.at(0).title, "已有的宝贝");
    std::set<std::string> offerIds;
    for (const ItemEntry& entry : list.entries())
        offerIds.insert(entry.offerId);
    EXPECT_EQ(offerIds.size(), 15u);
    // The skipped line counts the one held item, while progress counts only the 14 rows added.
    EXPECT_EQ(host.logTexts().back(), skippedLine(1));
    EXPECT_EQ(host.progress.back().itemsFound, 14u);

    // The same shop again adds nothing.
    host.log.clear();
    collector.addToList(shop("shop3"));
    EXPECT_EQ(list.size(), 15u);
    const std::vector<std::string> log = host.logTexts();
    ASSERT_GE(log.size(), 2u);
    // On the second run all 15 shop items are held, so the done line reports the list's 15 rows
    // and all 15 are skipped.
    EXPECT_EQ(log[log.size() - 2], doneLine(15));
    EXPECT_EQ(log.back(), skippedLine(15));
}

// A collection's gate that is called off from outside, as "停止" does.
class StopGate : public RequestGate {
public:
    // Once stopped, the gate admits no more requests and reports itself cancelled.
    bool admit() override { return !stopped; }
    bool cancelled() const override { return stopped; }
    std::atomic<bool> stopped{false};
};

TEST_F(CollectorTest, ProgressCountsPagesAndAStoppedCollectionReadsNoFurther) {
    list.append({"已有的宝贝", "", "http://e/offer/1.html", "1"});
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop3"));
    using Unit = CollectProgress::Unit;
    // Items found count this collection's rows only.
    const std::vector<std::tuple<Unit, int, int, std::size_t>> expected{{Unit::Pages, 0, 3, 0},
                                                                        {Unit::Pages, 1, 3, 5},
                                                                        {Unit::Pages, 2, 3, 10},
                                                                        {Unit::Pages, 3, 3, 15}};
    // Progress comes in pages, once before the first page and once after each, with items found
    // rising by five a page.
    std::vector<std::tuple<Unit, int, int, std::size_t>> told;
    for (const CollectProgress& p : host.progress)
        told.emplace_back(p.unit, p.done, p.total, p.itemsFound);
    EXPECT_EQ(told, expected);

    // Called off once the first page is in: nothing more is read, logged or said to be done.
    list.clear();
    host.log.clear();
    StopGate gate;
    // Only the report for page 1 sets the flag; the report for page 0 leaves it false.
    host.onProgress = [&gate](const CollectProgress& p) { gate.stopped = p.done == 1; };
    {
        // The gate is in force only inside this block, so only this call is gated.
        ScopedRequestGate scoped(&gate);
        collector.addToList(shop("shop3"));
    }
    // Only page 1's five rows arrive.
    EXPECT_EQ(list.size(), 5u);
    for (const std::string& line : host.logTexts()) {
        EXPECT_EQ(line.find("第：  2 /3"), std::string::npos) << line;
        EXPECT_EQ(line.find("宝贝下载完成"), std::string::npos) << line;
    }
}

TEST_F(CollectorTest, ShopsReadInEveryLayoutAndCountForm) {
    struct Case {
        std::string address;
        std::vector<std::string> log;
        std::size_t rows;
    };
    // A case that logs only the wrong-shop-address line naming the address, and adds no rows.
    const auto wrong = [](const std::string& address) {
        return Case{address, {namedLine(collecttext::shopAddressWrong, address)}, 0};
    };
    // shop1 has four items on one page, and nooffer reports three found yet none taken. The wrong
    // addresses are an unknown shop, a host with no path, the two detail hosts and an address with
    // no scheme. The unreachable shop's line names the offer-list page built from its host.
    const std::vector<Case> cases{
        {shop("shop1"),
         {foundLine("4"), pagesLine("1"), readingLine(1, 1), readLine(4), doneLine(4)},
         4},
        // The host of an https address is read over http all the same.
        {"https://" + shopHost("shop1") + "/page/index.htm",
         {foundLine("4"), pagesLine("1"), readingLine(1, 1), readLine(4), doneLine(4)},
         4},
        // No page count: one page.
        {shop("tmall"),
         {foundLine("20"), pagesLine("1"), readingLine(1, 1), readLine(20), doneLine(20)},
         20},
        // No page count and no items: nothing is read.
        {shop("empty"), {foundLine("0"), std::string(collecttext::nothingInCategory)}, 0},
        {shop("nooffer"),
         {foundLine("3"), pagesLine("1"), readingLine(1, 1), readLine(0), doneLine(0)},
         0},
        // Items after the pager are not taken.
        {shop("pager"),
         {foundLine("3"), pagesLine("1"), readingLine(1, 1), readLine(3), doneLine(3)},
         3},
        wrong(shop("nosuch")),
        wrong("http://" + shopHost("shop3")),
        wrong("http://" + hosts.itemDetailHost + "/page/offerlist.htm"),
        wrong("http://" + hosts.tmallDetailHost + "/item.htm"),
        wrong("shop3.localhost/"),
        // A shop that cannot be reached is told as such.
        {"http://127.0.0.1:1/",
         {notReadLine(OutcomeKind::NoConnection, "http://127.0.0.1:1/page/offerlist.htm")},
         0},
    };
    // Each case gets its own list, recorder and collector, so nothing carries over.
    for (const Case& c : cases) {
        ItemList rows;
        RecordingCollectHost recorder;
        ListingCollector shopCollector(rows, recorder, hosts, web);
        shopCollector.setMode(CollectMode::Shop);
        shopCollector.addToList(c.address);
        EXPECT_EQ(recorder.logTexts(), c.log) << c.address;
        EXPECT_EQ(rows.size(), c.rows) << c.address;
    }
}

TEST_F(CollectorTest, PricesPairWithItemsByPosition) {
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop1"));
    // Prices follow items by position, so shop1's fourth item costs "104.00".
    EXPECT_EQ(list.at(3),
              (ItemEntry{"shop1 全部宝贝 第1页第4件", "104.00",
                         itemAddress(market::sampleOfferId(3)), market::sampleOfferId(3)}));
    list.clear();
    collector.addToList(shop("tmall"));
    const std::vector<ItemEntry> entries = list.entries();
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries[0],
              (ItemEntry{"tmall 全部宝贝 第1页第1件", "101.00",
                         itemAddress(market::sampleOfferId(0)), market::sampleOfferId(0)}));
    // The 19th tmall item keeps its price, but the 20th has none while still keeping its offer id.
    EXPECT_EQ(entries[18].price, "119.00");
    EXPECT_EQ(entries[19].price, "");
    EXPECT_EQ(entries[19].offerId, market::sampleOfferId(19));
}

TEST_F(CollectorTest, ShopOfFiftyPagesIsReadInTheChosenRange) {
    host.rangeAnswer = PageRange{49, 50};
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop50"));
    EXPECT_EQ(host.askedPageCounts, std::vector<int>{50});
    EXPECT_EQ(titles(), listTitles("shop50", "全部宝贝", 49, 50, 2));
    // The fourth row is page 50's second item: price 50·100 + 2 and sample offer (50 − 1)·2 + 2 −
    // 1 = 99.
    EXPECT_EQ(list.at(3),
              (ItemEntry{"shop50 全部宝贝 第50页第2件", "5002.00",
                         itemAddress(market::sampleOfferId(99)), market::sampleOfferId(99)}));
    // Read lines count the rows taken so far, 2 after page 49 and 4 after page 50, and reading
    // lines count toward page 50.
    EXPECT_EQ(host.logTexts(), (std::vector<std::string>{
                                   foundLine("100"), pagesLine("50"), readingLine(49, 50),
                                   readLine(2), readingLine(50, 50), readLine(4), doneLine(4)}));
}

TEST_F(CollectorTest, NothingHappensWithoutModeOrAddress) {
    // Before setMode, addToList does nothing. After it, an address of spaces and an ideographic
    // space counts as empty, and neither call logs anything.
    collector.addToList(shop("shop1"));
    collector.setMode(CollectMode::Shop);
    collector.addToList("  \u3000 ");
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
} // namespace caskwell::testing
