#pragma once
// The description phase of an item: the description document, its pictures made local when the
// user asked for it, the mobile description and the hidden link to the source item.

#include "engine/description/picture_localizer.h"
#include "engine/engine_environment.h"
#include "engine/item_work.h"

namespace caskwell {

// Fills work.record.description and work.record.wireless_desc (the latter only in a Taobao
// package with the mobile option and description pictures on). A page without a description
// address, or a document that cannot be read, gives an empty description. Returns early,
// leaving the record as it was, when the job is stopped.
void processDescription(JobServices& job, const EngineEnvironment& env, ItemWork& work);
void processDescription(JobServices& job, const EngineEnvironment& env, ItemWork& work,
                        const DescriptionDownloads& downloads);

} // namespace caskwell
