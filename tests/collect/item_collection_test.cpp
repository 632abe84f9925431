#include "collect_fixture.h"

#include "collect/collect_texts.h"

namespace caskwell::testing {
namespace {

const std::string notFound(collecttext::itemNotFound);

TEST_F(CollectorTest, EachPastedLineIsCollectedOnItsOwn) {
    const std::string spaced = http("/offer/9000001.html");
    // The sample item 9000002 answers its first request with nothing, so only the second try
    // finds it.
    const std::string secondTry = http("/offer/9000002.html?visit=pasted");
    const std::vector<std::string> lines{
        "  " + spaced + " ",
        http("/offer/9000003.html"), // an offer id but an empty title
        http("/offer/9000004.html"), // a title, but an offer id that is no digits
        secondTry,
        http("/diag/fail"), // no answer at all
        spaced,
        "", // the line break ending the paste leaves one more, empty line
    };
    std::string pasted;
    for (const std::string& line : lines)
        pasted += line + (line.empty() ? "" : "\r\n");

    collector.setMode(CollectMode::SingleItem);
    collector.addToList(pasted);

    // The title tag of 9000001 is written "<title >".
    const ItemEntry withSpacedTag{"标题标签带空格的样品", "", spaced, "9000001"};
    EXPECT_EQ(list.entries(),
              (std::vector<ItemEntry>{withSpacedTag,
                                      {"第二次才下载到的样品", "", secondTry, "9000002"},
                                      withSpacedTag}));
    EXPECT_EQ(host.logTexts(), (std::vector<std::string>{notFound, notFound, notFound, notFound}));
    EXPECT_EQ(host.itemCount, 3u);
    EXPECT_EQ(collector.pastedLines(), pasted);
}

TEST_F(CollectorTest, PlaceholderStandsForTheLinesOfThePasteWindow) {
    const std::string address = http("/offer/9000001.html");
    collector.setMode(CollectMode::SingleItem);
    collector.setPastedLines(address + "\r\n" + address);
    collector.addToList(collecttext::pastedPlaceholder);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(host.log.empty());

    // Anything else typed into the box replaces the pasted lines.
    collector.addToList(http("/offer/9000003.html"));
    EXPECT_EQ(collector.pastedLines(), http("/offer/9000003.html"));
    EXPECT_EQ(host.logTexts(), std::vector<std::string>{notFound});
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(CollectorTest, AddressOfNoItemPageIsReported) {
    collector.setMode(CollectMode::SingleItem);
    for (const std::string& address :
         {shop("shop1", "/page/offerlist.htm"), http("/diag/echo"), http("/offer/unknown.html")})
        collector.addToList(address);
    EXPECT_EQ(host.logTexts(), (std::vector<std::string>{notFound, notFound, notFound}));
    EXPECT_EQ(list.size(), 0u);
}

// What a shop lists can be copied: every listed address is an item page of the marketplace
// that carries the listed offer id.
TEST_F(CollectorTest, ListedItemsAreItemPagesOfTheMarket) {
    collector.setMode(CollectMode::Shop);
    collector.addToList(shop("shop3"));
    const std::vector<ItemEntry> listed = list.entries();
    ASSERT_EQ(listed.size(), 15u);

    std::string pasted;
    for (const ItemEntry& entry : listed)
        pasted += entry.address + "\r\n";
    pasted.resize(pasted.size() - 2);
    ItemList items;
    ListingCollector itemCollector(items, host, hosts);
    itemCollector.setMode(CollectMode::SingleItem);
    itemCollector.addToList(pasted);
    const std::vector<ItemEntry> collected = items.entries();
    ASSERT_EQ(collected.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(collected[i].offerId, listed[i].offerId);
        EXPECT_EQ(collected[i].address, listed[i].address);
        EXPECT_FALSE(collected[i].title.empty());
    }
}

} // namespace
} // namespace caskwell::testing
