#pragma once
// The item's price ladder and the attribute object of the Business Assistant package.

#include "rules/page_rules.h"

#include <string>
#include <string_view>

namespace caskwell {

struct PriceLadder {
    // Steps of minimum quantity ":" price, separated by a grave accent ("1:9.5`100:8").
    std::string ranges;
    // The ladder came from the price shown beside the minimum quantity, not from the page's
    // list of quantity ranges: the item is priced per SKU.
    bool skuPriced = false;
};

// The ladder of the page's price-range list, else of its data-range elements, else the minimum
// quantity with the shown price. Empty when the page has none of them.
PriceLadder priceLadder(const PageRules& rules, std::string_view pageText);

// The attribute object: the keyed attributes, then 4341 with the ladder, 1459 with the page's
// unit and 8021 with the page's price cell, in braces, its quotes doubled.
std::string productFeatureList(const PageRules& rules, std::string_view attributeIdText,
                               std::string_view ladder, std::string_view pageText);

} // namespace caskwell
