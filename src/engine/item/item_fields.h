#pragma once
// The fields that come straight out of the item page: the title, and in the Taobao package the
// stock amount, the category id and the certificate clause.

#include "engine/item_work.h"
#include "engine/run_context.h"

#include <string>
#include <string_view>

namespace caskwell {

// The title as the page's description line states it, with the page's HTML entities turned into
// characters ("&quot;" into two double quotes, ready for a quoted CSV cell).
std::string itemTitle(const PageRules& rules, std::string_view pageText);

// The qualification column for a page with a 3C certificate number, else the empty text.
std::string certificateClause(const PageRules& rules, std::string_view pageText);

// record.title from the page.
Outcome readTitle(JobServices& job, const RunContext& env, ItemWork& work);

// record.num, record.num_id and the wholesale categoryId.
Outcome readStockAndCategory(JobServices& job, const RunContext& env, ItemWork& work);

// record.qualification, set afresh for every item.
Outcome readCertificate(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
