#pragma once
// What listing collection keeps between two presses of "添加到列表".

#include <string>

namespace caskwell {

// The tool-bar mode the address box is read in ("单品", "列表", "店铺"); None until the user
// first picks one.
enum class CollectMode { None, SingleItem, List, Shop };

// How a list address names its list.
enum class ListKind {
    None = 0,
    Scid = 1,      // "scid=": a category of the shop's own
    Category = 2,  // "catId=" or "category-": a marketplace category within the shop
    OfferList = 3, // "offerlist_" or "keywords=": the address itself pages through the list
};

struct CrawlState {
    std::string shopHost; // host of the shop or list address as typed, with its port if any
    ListKind listKind = ListKind::None;
    std::string listKey; // the scid, the category id, or the cleaned whole address
    int lastPage = 0;    // the last list page to read
    int pagesDone = 0;   // pages already read; the crawler reads pagesDone + 1 next
};

} // namespace caskwell
