/*
 * Turns one Set-Cookie header value into a Cookie or nothing. The name=value pair before the first
 * ";" is read, then each attribute in turn, a later one replacing an earlier one of the same key.
 * Max-Age wins over Expires when both parse, and the path falls back to the URL's default path.
 * The domain is either the host (host-only) or a Domain attribute that the host lies under and
 * that is not a public suffix other than the host itself.
 */
#include "web/set_cookie.h"

#include "text/blank_trim.h"
#include "text/text_search.h"
#include "web/public_suffix.h"
#include "web/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace caskwell {

namespace {

// Far enough for any real cookie, near enough that adding it to a time cannot overflow.
constexpr std::chrono::seconds longestLifetime{std::chrono::years(400)};

// Only an optional minus and digits are accepted, so "+5" and " 5" are refused; the check on end
// guarantees there is no trailing text.
std::optional<CookieTime> maxAgeExpiry(std::string_view text, CookieTime now) {
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return std::nullopt;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (end != text.data() + text.size())
        return std::nullopt;
    // Out of range: a huge negative value deletes, a huge positive one lasts the longest lifetime.
    if (error == std::errc::result_out_of_range)
        return text[0] == '-' ? CookieTime{} : now + longestLifetime;
    // Zero or negative gives the epoch, which is before any now, so the cookie is deleted.
    if (seconds <= 0)
        return CookieTime{};
    return now + std::min(std::chrono::seconds(seconds), longestLifetime);
}

std::optional<CookieTime> expiresExpiry(std::string_view text) {
    const std::string date(text);
    // curl_getdate gives -1 for a date it cannot read, and the attribute is then ignored.
    const time_t parsed = curl_getdate(date.c_str(), nullptr);
    if (parsed == -1)
        return std::nullopt;
    return CookieTime{std::chrono::seconds(parsed)};
}

} // namespace

std::optional<Cookie> parseSetCookie(std::string_view url, std::string_view headerValue,
                                     CookieTime now) {
    const std::size_t semicolon = headerValue.find(';');
    // With no ";", substr to npos takes the whole value.
    const std::string_view pair = headerValue.substr(0, semicolon);
    const std::size_t equals = pair.find('=');
    // A pair without "=" is refused outright, even a bare name.
    if (equals == std::string_view::npos)
        return std::nullopt;
    Cookie cookie;
    cookie.name = trimBlanks(pair.substr(0, equals));
    cookie.value = trimBlanks(pair.substr(equals + 1));
    if (cookie.name.empty() || hasControlCharacter(cookie.name) ||
        hasControlCharacter(cookie.value))
        return std::nullopt;

    std::optional<CookieTime> expires;
    std::optional<CookieTime> maxAge;
    std::string domain;
    std::string path;
    // rest starts at the ";" itself. Each pass drops that ";", cuts the attribute up to the next
    // one, and leaves rest on it for the following pass.
    std::string_view rest =
        semicolon == std::string_view::npos ? std::string_view() : headerValue.substr(semicolon);
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const std::string_view attribute = rest.substr(0, rest.find(';'));
        rest.remove_prefix(attribute.size());
        const std::size_t eq = attribute.find('=');
        // A key without "=", such as "Secure", gets an empty value.
        const std::string key = lowerAscii(trimBlanks(attribute.substr(0, eq)));
        const std::string_view value = eq == std::string_view::npos
                                           ? std::string_view()
                                           : trimBlanks(attribute.substr(eq + 1));
        // The cookie file could not hold it, so the cookie would vanish at the next start.
        if (hasControlCharacter(key) || hasControlCharacter(value))
            return std::nullopt;
        if (key == "expires") {
            // An unreadable Expires or Max-Age keeps any earlier readable one.
            if (const auto at = expiresExpiry(value))
                expires = at;
        } else if (key == "max-age") {
            if (const auto at = maxAgeExpiry(value, now))
                maxAge = at;
        } else if (key == "domain") {
            // "Domain=.Example.com" becomes "example.com".
            domain = lowerAscii(value.starts_with('.') ? value.substr(1) : value);
        } else if (key == "path") {
            path = value;
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.httpOnly = true;
        }
    }

    cookie.expiry = maxAge ? maxAge : expires;
    // A Path that does not start with "/", or none at all, gives the default path of the URL.
    cookie.path = path.starts_with('/') ? path : defaultCookiePath(cookiePathOf(url));
    const std::string host = urlHost(url);
    if (domain.empty()) {
        cookie.domain = host;
        return cookie;
    }
    // The host must be the domain itself or lie under it.
    if (!domainMatches(host, domain))
        return std::nullopt;
    // A cookie for a public suffix would go to every site under it: refused, unless the suffix
    // is the host itself, which then gets a cookie of its own as a browser gives it.
    if (isPublicSuffix(domain)) {
        if (domain != host)
            return std::nullopt;
        cookie.domain = host;
        return cookie;
    }
    cookie.domain = domain;
    // Only a matched, non-suffix Domain clears hostOnly, so the cookie also goes to hosts under
    // the domain.
    cookie.hostOnly = false;
    return cookie;
}

} // namespace caskwell
