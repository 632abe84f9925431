#pragma once

#include "package/item_record.h"

#include <string>

namespace caskwell {

// The record's row of the Business Assistant package: 25 tab-separated fields, quote
// placeholders unresolved, ending in "\r\n".
std::string bizRowText(const ItemRecord& record);

} // namespace caskwell
