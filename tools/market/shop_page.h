#pragma once
// List pages of the sample shops: the shop's offer list and its category and search lists, as
// UTF-8 text (the routes send them in GBK, as the marketplace does).

#include "market/sample_shops.h"

#include <string>

namespace caskwell::market {

struct ShopListPage {
    SampleShop shop;
    bool shopList = true; // the shop's own offer list; false: a category or search list
    std::string listName; // names the list in every item title, e.g. "scid 5"
    int page = 1;         // from 1; a page beyond the last shows no items
    std::string itemBase; // "http://HOST:PORT" the item addresses point at
};

// Item i (from 1) of page p is titled "<shop> <list> 第p页第i件", priced p*100+i ("203.00"),
// and shows offer id sampleOfferId of its place in the list.
std::string shopListPageText(const ShopListPage& list);

} // namespace caskwell::market
