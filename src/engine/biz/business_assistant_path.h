#pragma once
// The Business Assistant path of an item: after the title, in the Business Assistant package
// instead of the Taobao phases. It asks the offer-publishing page for the attribute definitions
// of the item's category, keys the item's attributes by the marketplace's ids (asking the
// standard-product service along cascades), and builds the price ladder, the attribute object,
// the SKU array, the sale-attribute picture list and the amounts from the item page.

#include "engine/item_work.h"
#include "engine/run_context.h"

#include <string>
#include <string_view>

namespace caskwell {

// The page's wholesale category id; a value that is not all digits counts as none, so that a
// page cannot add fields to the requests the id is sent in.
std::string pageCategoryId(const PageRules& rules, std::string_view pageText);

// Fills work.categoryId, record.num and the Business Assistant columns of work.record.
// Requests to a service whose host is empty are not made. Logs nothing: the post carries the
// account's cookies and token. A request that failed ends the path with its outcome.
Outcome runBusinessAssistantPath(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
