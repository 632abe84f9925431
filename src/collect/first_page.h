#pragma once
// What the first page of a list or a shop's offer list says about its size. Shop pages and
// search pages show their counts in different places, so each has its own reading.

#include "rules/page_rules.h"

#include <string>
#include <string_view>

namespace caskwell {

struct FirstPageCounts {
    std::string itemCount; // as the page shows it, for the log
    std::string pageCount; // as the page shows it; "1" when the page shows none
    bool empty = false;    // no page count and an item count of exactly "0": nothing to read
};

FirstPageCounts listFirstPageCounts(const PageRules& rules, std::string_view page);
FirstPageCounts shopFirstPageCounts(const PageRules& rules, std::string_view page);

} // namespace caskwell
