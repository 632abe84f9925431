#pragma once
// Finding the target marketplace's category (cid) of an item: its category search is asked
// with the item title and the wholesale category's name, then with the name alone, then with
// the name's first alternative.

#include "result/outcome.h"
#include "rules/page_rules.h"
#include "web/web.h"

#include <string>
#include <string_view>

namespace caskwell {

class JobServices;
struct RunContext;
struct ItemWork;

// The category-search address for a keyword (percent-encoded as GBK bytes).
std::string categorySearchAddress(std::string_view uploadHost, std::string_view keyword);

// The value of the reply's first "sid" member; empty when there is none or it is not all
// digits (the id becomes part of a file name).
std::string categoryIdFromReply(const PageRules& rules, std::string_view replyText);

struct [[nodiscard]] FoundCategory {
    std::string cid;
    Outcome outcome; // a search download that failed ends the search
};

// The cid the search finds for an item, trying the three keywords in turn; empty when none
// finds one or the search service is off (empty host: nothing is asked).
FoundCategory findCategoryId(const PageRules& rules, std::string_view title,
                             std::string_view categoryName, std::string_view uploadHost, Web& web);

// The engine phase: the cid of the item's title and wholesale category, into the record.
Outcome searchCategory(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
