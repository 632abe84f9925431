#pragma once
// The key of the maker's catalogue service and the request parameter built with it. Both sides
// derive the key from the date, so the parameter of one category changes once a week: the key
// is the number of whole weeks since Monday 1970-01-05 (UTC), in decimal.

#include <chrono>
#include <string>
#include <string_view>

namespace caskwell {

std::string catalogueKeyFor(std::chrono::system_clock::time_point time);

// The archive name cid + ".txt.zip" enciphered with the week's key, as upper-case hex digits.
std::string catalogueRequestParameter(std::string_view cid,
                                      std::chrono::system_clock::time_point time);

} // namespace caskwell
