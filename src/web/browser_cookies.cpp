/*
 * Asks the shared store about one URL twice, with and without HttpOnly cookies, then merges both
 * answers with the HttpOnly-inclusive one leading.
 */
#include "web/browser_cookies.h"

#include "web/cookie_merge.h"
#include "web/cookie_store.h"

namespace caskwell {

std::string browserCookies(std::string_view hostAndPath) {
    const std::string url = "http://" + std::string(hostAndPath);
    const CookieStore& store = sharedCookieStore();
    return mergeCookies(store.cookieHeaderFor(url, false), store.cookieHeaderFor(url, true));
}

} // namespace caskwell
