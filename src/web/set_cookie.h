#pragma once
// Reading the value of a Set-Cookie response header the way browsers do.

#include "web/cookie.h"

#include <optional>
#include <string_view>

namespace caskwell {

// The cookie that `headerValue`, received in a response from `url`, asks to store; nullopt when
// a browser would ignore it (no name, control characters, a Domain the host does not belong
// to). An expiry at or before `now` asks to delete the cookie of the same slot.
std::optional<Cookie> parseSetCookie(std::string_view url, std::string_view headerValue,
                                     CookieTime now);

} // namespace caskwell
