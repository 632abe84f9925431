#pragma once

#include <string>
#include <string_view>

namespace caskwell {

// The cookies the shared store holds for "http://" + `hostAndPath`: the HttpOnly-inclusive
// answer's pairs first, then the others, every pair once.
std::string browserCookies(std::string_view hostAndPath);

} // namespace caskwell
