#pragma once
// The description phase of an item: the description document, its pictures made local when the
// user asked for it, the mobile description and the hidden link to the source item.

#include "engine/description/picture_localizer.h"
#include "engine/item_work.h"
#include "engine/run_context.h"

namespace caskwell {

// Fills work.record.description and work.record.wireless_desc (the latter only in a Taobao
// package with the mobile option and description pictures on). A page without a description
// address, or a document that cannot be read, gives an empty description. Ends early, leaving
// the record as it was, when the job is stopped or a download failed for good.
Outcome processDescription(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
