#pragma once

#include <string_view>

namespace caskwell {

// `text` without its leading and trailing spaces and tabs, as INI lines, rules files, header
// values and cookie attributes are read.
std::string_view trimBlanks(std::string_view text);

} // namespace caskwell
