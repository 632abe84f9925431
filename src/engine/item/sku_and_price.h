#pragma once
// The raw SKU list and the item price, read from the page's SKU map.

#include "config/run_options.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "regex/regex_subject.h"

#include <string>
#include <string_view>

namespace caskwell {

struct SkuList {
    // Entries of price ":" quantity "::" then one or two value names each followed by ";"; the
    // second value of a two-level key comes first. Newest entry in front.
    std::string skuText;
    std::string price;
};

// Tries the SKU-map patterns in turn until one finds entries. Prices are adjusted by the run
// options; where a pattern has no price of its own, and when nothing is found, the page's
// adjusted reference price stands.
SkuList readSkuList(const PageRules& rules, const RegexSubject& page, const RunOptions& options);

// work.skuText and record.price.
Outcome readSkuAndPrice(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
