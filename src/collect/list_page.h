#pragma once
// One page of a shop's offer list or of a category or search list: where it is, and the items
// on it. The marketplace has served these pages in four layouts over the years; the first
// layout that finds an item on a page is the one the page is read in.

#include "collect/collect_state.h"
#include "job/item_list.h"
#include "rules/page_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The address of list page `page` (from 1) of what `state` names in `mode`; empty when the
// state names no list.
std::string listPageAddress(CollectMode mode, const CrawlState& state, int page);

class ListPageReader {
public:
    // `rules` must outlive the reader.
    explicit ListPageReader(const PageRules& rules);

    // The items of a page with their titles, prices, addresses and offer ids, in page order.
    // Nothing after the pager's "分页器&quot" is read. Prices go with items by position; an
    // item beyond the last price gets none, and an item whose address holds no offer id between
    // "offer/" and ".html" is left out.
    std::vector<ItemEntry> read(std::string_view page) const;

private:
    const PageRules& rules_;
};

} // namespace caskwell
