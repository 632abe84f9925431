#pragma once
// The item's attribute list as entries of name ":" value ";", read from the page's description
// line; a value of several comma-separated parts gives one entry per part.

#include "engine/item_work.h"
#include "engine/run_context.h"

#include <string>
#include <string_view>

namespace caskwell {

std::string attributeListText(const PageRules& rules, std::string_view pageText);

// work.attrText from the page.
Outcome readAttributeList(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
