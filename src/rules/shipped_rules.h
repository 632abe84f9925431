#pragma once
// The text of data/rules.ini, compiled into the programs so that they work without the file.

#include <string_view>

namespace caskwell {

std::string_view shippedRulesText();

} // namespace caskwell
