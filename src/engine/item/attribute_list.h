#pragma once
// The item's attribute list as entries of name ":" value ";", read from the page's description
// line; a value of several comma-separated parts gives one entry per part.

#include "engine/engine_environment.h"
#include "engine/item_work.h"

#include <string>
#include <string_view>

namespace caskwell {

std::string attributeListText(std::string_view pageText);

// work.attrText from the page.
void readAttributeList(JobServices& job, const EngineEnvironment& env, ItemWork& work);

} // namespace caskwell
