#pragma once
// One stored cookie and the rules that decide where a browser sends it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

using CookieTime = std::chrono::sys_seconds;

struct Cookie {
    std::string name;
    std::string value;
    std::string domain;   // lower case, without a leading dot
    bool hostOnly = true; // sent to `domain` itself only, not to its subdomains
    std::string path = "/";
    bool secure = false;              // sent over https only
    bool httpOnly = false;            // hidden from pages' scripts
    std::optional<CookieTime> expiry; // none: a session cookie

    bool operator==(const Cookie&) const = default;
};

CookieTime cookieClockNow();

// Whether `text` holds a control character (a byte below 0x20, or DEL): no part of a cookie may.
bool hasControlCharacter(std::string_view text);

bool isExpired(const Cookie& cookie, CookieTime now);

// Whether two cookies are the same slot of a store: same name, domain and path.
bool sameSlot(const Cookie& a, const Cookie& b);

// `host` is `domain` or a name below it; an IP address matches only itself.
bool domainMatches(std::string_view host, std::string_view domain);

// A cookie of `cookiePath` is sent with requests for `requestPath` (query left out).
bool pathMatches(std::string_view requestPath, std::string_view cookiePath);

// The path a cookie gets when its response did not name one: the request's directory.
std::string defaultCookiePath(std::string_view requestPath);

// The path of `url` as cookies see it: without query and fragment.
std::string cookiePathOf(std::string_view url);

// Whether `cookie` goes with a request to `url`; HttpOnly ones only when `includeHttpOnly`.
bool cookieAppliesTo(const Cookie& cookie, std::string_view url, bool includeHttpOnly);

} // namespace caskwell
