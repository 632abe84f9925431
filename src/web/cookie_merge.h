#pragma once
// Cookie texts that a caller keeps for itself: pairs "name=value" joined by "; ", as a Cookie
// request line carries them.

#include <string>
#include <string_view>

namespace caskwell {

// The cookies of `existing` updated by those of `received`: spaces removed, the received pairs
// first in their order, then every existing pair whose name was not received, pairs ending in
// "=deleted" dropped and exact repeats removed.
std::string mergeCookies(std::string_view existing, std::string_view received);

// The name and value of every Set-Cookie line of a raw response header block (lines separated
// by "\r\n", header names in any letter case) as a cookie text; attributes are left out.
std::string receivedCookieText(std::string_view headerBlock);

} // namespace caskwell
