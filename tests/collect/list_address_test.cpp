/*
 * Checks how list addresses are recognised and turned back into page addresses.
 * recogniseListAddress sorts an address into a scid list, a category, an offer list or none, each
 * with a key. addressHost takes the host part of an address. listPageAddress builds one page's
 * address from the collect mode and a CrawlState, and ListPageReader, given the shipped rules,
 * pulls item entries out of list-page markup.
 */
#include "collect/list_address.h"
#include "collect/list_page.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// Each pair is an input address and the kind and key expected back. A catId beats a scid, and a
// keywords parameter beats both and keeps the whole address as the key.
TEST(ListAddress, LaterTestsOverrideEarlierOnes) {
    // Its case pads this address with spaces; it comes back trimmed and whole as the key.
    const std::string offerList = "http://s.example/page/offerlist_12.htm?x=1";
    // A scid without "&" on both sides still gives the Scid kind but an empty key, and spaces
    // around its value are trimmed. Each pageNum goes with its value and one joining "&", empty
    // ones too, and "#search-bar" goes with it; a lone pageNum leaves a bare "?".
    const std::vector<std::pair<std::string, ListAddress>> cases{
        {"http://s.example/search.htm?&scid=5&x=1", {ListKind::Scid, "5"}},
        {"http://s.example/search.htm?&SCID=5&x=1", {ListKind::None, ""}}, // the tests heed case
        {"http://s.example/search.htm?a=1&scid= 5 &", {ListKind::Scid, "5"}},
        // The key needs "&" on both sides.
        {"http://s.example/search.htm?scid=5&x=1", {ListKind::Scid, ""}},
        {"http://s.example/search.htm?a=1&scid=5", {ListKind::Scid, ""}},
        {"http://s.example/search.htm?&catId=77&", {ListKind::Category, "77"}},
        {"http://s.example/page/category-88.htm", {ListKind::Category, "88"}},
        {"http://s.example/page/category-66.htm?&scid=5&", {ListKind::Category, "66"}},
        {"http://s.example/search.htm?&scid=5&catId=77&", {ListKind::Category, "77"}},
        {"http://s.example/search.htm?&catId=77&keywords=bag",
         {ListKind::OfferList, "http://s.example/search.htm?&catId=77&keywords=bag"}},
        {" " + offerList + " ", {ListKind::OfferList, offerList}},
        {"http://s.example/page/offerlist.htm?keywords=bag#search-bar&pageNum=1&x=1",
         {ListKind::OfferList, "http://s.example/page/offerlist.htm?keywords=bag&x=1"}},
        // The page number goes whole: the search stays the one for "abc".
        {"http://s.example/page/offerlist.htm?keywords=abc&pageNum=12",
         {ListKind::OfferList, "http://s.example/page/offerlist.htm?keywords=abc"}},
        {"http://s.example/page/offerlist_3.htm?&pageNum=2&pageNum=&x=1",
         {ListKind::OfferList, "http://s.example/page/offerlist_3.htm?&x=1"}},
        {"http://s.example/page/offerlist_4.htm?pageNum=3",
         {ListKind::OfferList, "http://s.example/page/offerlist_4.htm?"}},
        {"http://s.example/page/offerlist.htm", {ListKind::None, ""}},
    };
    // Streaming the address into the failure message names the case that failed.
    for (const auto& [address, list] : cases)
        EXPECT_EQ(recogniseListAddress(address), list) << address;
}

// The scheme is matched in any case, while the host keeps its own case and any port. No slash
// after the host, or no scheme at all, gives an empty host.
TEST(ListAddress, HostIsTheTextUpToTheFirstSlash) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"http://Shop3.example:8080/page/x.htm", "Shop3.example:8080"},
        {"HTTP://shop.example/", "shop.example"},
        {"https://shop.example/a/b", "shop.example"},
        {"http://shop.example", ""},
        {"shop.example/", ""},
        {"", ""},
    };
    for (const auto& [address, host] : cases)
        EXPECT_EQ(addressHost(address), host) << address;
}

TEST(ListPageAddress, FollowsTheModeAndTheListKind) {
    struct Case {
        CollectMode mode;
        ListKind kind;
        std::string key;
        std::string address;
    };
    // Scid and Category pages are built on the shop host held in the state, port included.
    const std::string search = "http://s.example:81/search.htm?&search=y&";
    // Shop mode ignores the list kind and pages the shop's own offer list. Scid and Category pages
    // add a grid view and the hot-sell order before the page number, and a mode or kind with no
    // list page gives an empty address.
    const std::vector<Case> cases{
        {CollectMode::Shop, ListKind::None, "",
         "http://s.example:81/page/offerlist.htm?&pageNum=7"},
        {CollectMode::List, ListKind::Scid, "5",
         search + "scid=5&viewType=grid&orderType=_hotsell&pageNum=7"},
        {CollectMode::List, ListKind::Category, "77",
         search + "catId=77&viewType=grid&orderType=_hotsell&pageNum=7"},
        // An offer-list address pages by appending to its query, or by starting one.
        {CollectMode::List, ListKind::OfferList, "http://o.example/offerlist_1.htm?k=v",
         "http://o.example/offerlist_1.htm?k=v&pageNum=7"},
        {CollectMode::List, ListKind::OfferList, "http://o.example/offerlist_1.htm",
         "http://o.example/offerlist_1.htm?pageNum=7"},
        {CollectMode::List, ListKind::OfferList, "http://o.example/offerlist_1.htm?",
         "http://o.example/offerlist_1.htm?&pageNum=7"},
        {CollectMode::List, ListKind::None, "", ""},
        {CollectMode::SingleItem, ListKind::Scid, "5", ""},
    };
    for (const Case& c : cases) {
        // Every expected address carries the argument 7, so the two numbers that close the state
        // never set the page.
        const CrawlState state{"s.example:81", c.kind, c.key, 9, 6};
        EXPECT_EQ(listPageAddress(c.mode, state, 7), c.address) << c.key;
    }
}

// A list item is taken only when its address names an offer id of digits; the others are
// skipped like items without one.
TEST(ListPageReader, TakesOnlyItemsWhoseAddressNamesAnOfferId) {
    // Builds one item as the markup the shipped rules read: an image block whose link carries the
    // address and the title.
    const auto item = [](const std::string& address, const std::string& title) {
        return "\n<div class=\"image\"> <a href=\"" + address + "\" title=\"" + title +
               "\" target=\"_blank\">";
    };
    // Only the first and last addresses end in an offer id made wholly of digits; the one with
    // ".." segments, the empty id and "4a" are dropped.
    const std::string page = item("http://s.example/offer/123.html", "甲") +
                             item("http://s.example/offer/../../../../tmp/x.html", "乙") +
                             item("http://s.example/offer/.html", "丙") +
                             item("http://s.example/offer/4a.html", "丁") +
                             item("http://s.example/offer/456.html", "戊");
    const std::vector<ItemEntry> entries = ListPageReader(*shippedRules()).read(page);
    // Entries keep page order, with an empty price and the digits from the address as the offer
    // id.
    EXPECT_EQ(entries,
              (std::vector<ItemEntry>{{"甲", "", "http://s.example/offer/123.html", "123"},
                                      {"戊", "", "http://s.example/offer/456.html", "456"}}));
}

} // namespace
} // namespace caskwell
