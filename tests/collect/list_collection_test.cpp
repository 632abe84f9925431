/*
 * Drives a ListingCollector in list mode through whole list collections against the fixture's
 * sample shops. Each case builds its own item list, recording host and collector, then calls
 * setMode and addToList. It then checks the list kind and key held in crawlState, the titles of
 * the rows added and the lines logged. Unreadable lists are checked the same way, and so is a
 * fifty-page list whose pages are chosen through the recorder's range answer.
 */
#include "collect_fixture.h"

#include "collect/collect_texts.h"

namespace caskwell::testing {
namespace {

// The sample shops name the list a page belongs to in every title, so the titles show which
// address each page was read from.
TEST_F(CollectorTest, EachListKindIsReadFromItsOwnPages) {
    struct Case {
        std::string address;
        ListKind kind;
        std::string key; // "=" stands for the address itself
        std::vector<std::string> titles;
        // The count the first log line is expected to report.
        std::string found;
    };
    // Each found count equals the pages from the second to the third listTitles argument times the
    // last one; for example, 3 pages of 5 give "15". The shop1 and tmall layouts hold a single
    // page.
    const std::vector<Case> cases{
        {shop("shop3", "/search.htm?&search=y&scid=5&viewType=grid"), ListKind::Scid, "5",
         listTitles("shop3", "scid 5", 1, 3, 5), "15"},
        {shop("shop3", "/search.htm?&search=y&catId=77&viewType=grid"), ListKind::Category, "77",
         listTitles("shop3", "catId 77", 1, 3, 5), "15"},
        {shop("shop3", "/page/category-88.htm"), ListKind::Category, "88",
         listTitles("shop3", "catId 88", 1, 3, 5), "15"},
        {shop("shop3", "/page/offerlist_99.htm?tradenumFilter=false"), ListKind::OfferList, "=",
         listTitles("shop3", "offerlist 99", 1, 3, 5), "15"},
        // Without a query of its own the address starts one for the page number: each page is
        // its own, not page 1 again.
        {shop("shop3", "/page/offerlist_98.htm"), ListKind::OfferList, "=",
         listTitles("shop3", "offerlist 98", 1, 3, 5), "15"},
        // A later test overrides an earlier one.
        {shop("shop3", "/search.htm?&scid=5&catId=77&"), ListKind::Category, "77",
         listTitles("shop3", "catId 77", 1, 3, 5), "15"},
        {shop("shop3", "/page/category-66.htm?&scid=5&"), ListKind::Category, "66",
         listTitles("shop3", "catId 66", 1, 3, 5), "15"},
        {shop("shop3", "/search.htm?&catId=77&keywords=bag"), ListKind::OfferList, "=",
         listTitles("shop3", "keywords bag", 1, 3, 5), "15"},
        // Offer lists and searches in the other layouts.
        {shop("shop1", "/page/offerlist.htm?keywords=bag"), ListKind::OfferList, "=",
         listTitles("shop1", "keywords bag", 1, 1, 4), "4"},
        {shop("tmall", "/page/offerlist.htm?keywords=bag"), ListKind::OfferList, "=",
         listTitles("tmall", "keywords bag", 1, 1, 20), "20"},
    };
    // A fresh list, recorder and collector per case keep rows, log lines and crawl state from
    // carrying over between cases.
    for (const Case& c : cases) {
        ItemList rows;
        RecordingCollectHost recorder;
        ListingCollector listCollector(rows, recorder, hosts, web);
        // The mode has to be set before addToList; without one the call does nothing, as the shop
        // tests show.
        listCollector.setMode(CollectMode::List);
        listCollector.addToList(c.address);
        const CrawlState& state = listCollector.crawlState();
        EXPECT_EQ(state.listKind, c.kind) << c.address;
        // For an offer list the key is the whole address as entered.
        EXPECT_EQ(state.listKey, c.key == "=" ? c.address : c.key) << c.address;
        std::vector<std::string> titles;
        for (const ItemEntry& entry : rows.entries())
            titles.push_back(entry.title);
        EXPECT_EQ(titles, c.titles) << c.address;
        const std::vector<std::string> log = recorder.logTexts();
        // ASSERT ends the case here, so front and back are never read from an empty log.
        ASSERT_FALSE(log.empty()) << c.address;
        // The first line reports how many items the list claims, and the last reports how many
        // rows were taken.
        EXPECT_EQ(log.front(), foundLine(c.found)) << c.address;
        EXPECT_EQ(log.back(), doneLine(c.titles.size())) << c.address;
    }
}

TEST_F(CollectorTest, OfferListAddressDropsSearchBarAndFirstPageMarks) {
    // Answering the range question with pages 49 to 50 limits the read to the last two pages of
    // the fifty.
    host.rangeAnswer = PageRange{49, 50};
    collector.setMode(CollectMode::List);
    collector.addToList(shop("shop50", "/page/offerlist.htm?keywords=bag#search-bar&pageNum=1"));
    // The "#search-bar&pageNum=1" tail is gone from the key, so paging appends to the bare search.
    EXPECT_EQ(collector.crawlState().listKey, shop("shop50", "/page/offerlist.htm?keywords=bag"));
    EXPECT_EQ(titles(), listTitles("shop50", "keywords bag", 49, 50, 2));
}

TEST_F(CollectorTest, ListsThatCannotBeReadSayWhy) {
    struct Case {
        std::string address;
        std::vector<std::string> log;
    };
    // A case whose whole log is one line naming the address as a wrong list address.
    const auto notRecognised = [](const std::string& address) {
        return Case{address, {namedLine(collecttext::listAddressWrong, address)}};
    };
    // A shop name the fixture does not serve is logged as an empty list page, port 1 on loopback
    // as no connection, and an empty shop as 0 found with nothing in the category.
    const std::string noShop = shop("nosuch", "/search.htm?&scid=5&");
    const std::string closedPort = "http://127.0.0.1:1/search.htm?&scid=5&";
    const std::vector<Case> cases{
        // The scid must stand between "&" and "&".
        notRecognised(shop("shop3", "/search.htm?scid=5&viewType=grid")),
        notRecognised(shop("shop3", "/search.htm?&search=y&scid=5")),
        notRecognised(shop("shop3", "/search.htm?&SCID=5&")),
        {noShop, {namedLine(collecttext::listPageEmpty, noShop)}},
        {closedPort, {notReadLine(OutcomeKind::NoConnection, closedPort)}},
        {shop("empty", "/search.htm?&scid=5&"),
         {foundLine("0"), std::string(collecttext::nothingInCategory)}},
    };
    for (const Case& c : cases) {
        ItemList rows;
        RecordingCollectHost recorder;
        ListingCollector listCollector(rows, recorder, hosts, web);
        listCollector.setMode(CollectMode::List);
        listCollector.addToList(c.address);
        EXPECT_EQ(recorder.logTexts(), c.log) << c.address;
        // No case here adds a row.
        EXPECT_EQ(rows.size(), 0u) << c.address;
    }
}

TEST_F(CollectorTest, FiftyPageListIsReadOnlyInAnAcceptedRange) {
    const std::string address = shop("shop50", "/search.htm?&search=y&scid=3&");
    // These found and page-count lines are the whole log when no range is accepted.
    const std::vector<std::string> opening{foundLine("100"), pagesLine("50")};

    struct Case {
        std::optional<PageRange> answer;
        std::size_t rows;
    };
    // Without an answer nothing is read. 10 to 45 covers 36 pages, the most allowed, and at 2
    // items a page gives 72 rows. The rest read nothing: 50 to 50 starts on the last page, 0 and
    // 51 fall outside, 10 to 46 covers 37 pages, and 20 to 10 runs backwards.
    const std::vector<Case> cases{
        {std::nullopt, 0},      {PageRange{10, 45}, 72}, {PageRange{50, 50}, 0},
        {PageRange{0, 10}, 0},  {PageRange{10, 51}, 0},  {PageRange{10, 46}, 0},
        {PageRange{20, 10}, 0},
    };
    for (const Case& c : cases) {
        ItemList rows;
        RecordingCollectHost recorder;
        recorder.rangeAnswer = c.answer;
        ListingCollector listCollector(rows, recorder, hosts, web);
        listCollector.setMode(CollectMode::List);
        listCollector.addToList(address);
        const std::string range =
            c.answer ? std::to_string(c.answer->first) + "-" + std::to_string(c.answer->last)
                     : "none";
        // The page count is asked exactly once, with 50, whatever the answer.
        EXPECT_EQ(recorder.askedPageCounts, std::vector<int>{50}) << range;
        EXPECT_EQ(rows.size(), c.rows) << range;
        const std::vector<std::string> log = recorder.logTexts();
        if (c.rows == 0) {
            EXPECT_EQ(log, opening) << range;
            continue;
        }
        std::vector<std::string> titles;
        for (const ItemEntry& entry : rows.entries())
            titles.push_back(entry.title);
        EXPECT_EQ(titles, listTitles("shop50", "scid 3", 10, 45, 2));
        // The log holds two opening lines, then a reading line and a read line for each of the 36
        // pages, then the done line: 2 + 72 + 1 = 75.
        ASSERT_EQ(log.size(), 2u + 36 * 2 + 1);
        // Reading lines count toward the range's last page, 45, not the shop's 50.
        EXPECT_EQ(log[2], readingLine(10, 45));
        EXPECT_EQ(log[log.size() - 3], readingLine(45, 45));
        EXPECT_EQ(log.back(), doneLine(72));
        // pagesDone ends at the last page number read, 45, not at the 36 pages read.
        EXPECT_EQ(listCollector.crawlState().pagesDone, 45);
    }
}

} // namespace
} // namespace caskwell::testing
