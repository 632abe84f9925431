/*
 * Holds the matching rules of the cookie store. cookieAppliesTo checks HttpOnly, Secure, host and
 * path in turn. It compares the host exactly for host-only cookies and uses domainMatches for the
 * others, then uses pathMatches against the URL's path with the query and fragment cut off. Expiry
 * is compared in whole seconds of the system clock.
 */
#include "web/cookie.h"

#include "web/url.h"

#include <algorithm>

namespace caskwell {

bool hasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

CookieTime cookieClockNow() {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

bool isExpired(const Cookie& cookie, CookieTime now) {
    // A cookie without an expiry never expires here. A cookie whose expiry equals now counts as
    // expired.
    return cookie.expiry && *cookie.expiry <= now;
}

bool sameSlot(const Cookie& a, const Cookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

namespace {

bool isIpAddress(std::string_view host) {
    return !host.empty() && std::ranges::all_of(host, [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == ':' || c == '[' || c == ']';
    });
}

} // namespace

bool domainMatches(std::string_view host, std::string_view domain) {
    if (host == domain)
        return true;
    // The byte before the suffix must be a dot: "a.example.com" matches "example.com", but
    // "badexample.com" does not.
    return !domain.empty() && !isIpAddress(host) && host.size() > domain.size() &&
           host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool pathMatches(std::string_view requestPath, std::string_view cookiePath) {
    if (requestPath == cookiePath)
        return true;
    // A cookie path of "/shop" matches "/shop/cart" but not "/shopping". A cookie path of "/shop/"
    // matches any request path that begins with it.
    return requestPath.starts_with(cookiePath) &&
           (cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/');
}

std::string defaultCookiePath(std::string_view requestPath) {
    if (!requestPath.starts_with('/'))
        return "/";
    const std::size_t last = requestPath.rfind('/');
    // The directory is everything before the last slash: "/a/b/c" gives "/a/b", and "/a" gives
    // "/".
    return last == 0 ? std::string("/") : std::string(requestPath.substr(0, last));
}

std::string cookiePathOf(std::string_view url) {
    const std::string path = urlPath(url);
    return path.substr(0, path.find_first_of("?#"));
}

bool cookieAppliesTo(const Cookie& cookie, std::string_view url, bool includeHttpOnly) {
    if (cookie.httpOnly && !includeHttpOnly)
        return false;
    if (cookie.secure && !isSecureUrl(url))
        return false;
    const std::string host = urlHost(url);
    if (cookie.hostOnly ? host != cookie.domain : !domainMatches(host, cookie.domain))
        return false;
    return pathMatches(cookiePathOf(url), cookie.path);
}

} // namespace caskwell
