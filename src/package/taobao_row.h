#pragma once

#include "package/item_record.h"

#include <string>

namespace caskwell {

// The record's row of the Taobao Assistant CSV package: 50 comma-separated fields in column
// order, quote placeholders unresolved, ending in "\r\n".
std::string taobaoRowText(const ItemRecord& record);

} // namespace caskwell
