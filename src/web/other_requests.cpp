/*
 * Runs the request paths other than fetch. The two second tries share withOwnCookies, which gives
 * each exchange a cookie store ending with the call, the otherPathsPhase limit per phase and a
 * caller-chosen body bound, and returns only the body. timedDownload uses the shared store on a
 * handle of its own; browserCookies only reads the shared store.
 */
#include "web/other_requests.h"

#include "web/cookie_merge.h"
#include "web/cookie_store.h"
#include "web/retried_transfer.h"
#include "web/url.h"
#include "web/web_limits.h"

namespace caskwell {

namespace {

constexpr std::string_view pictureAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

// The fallback paths keep cookies for their own exchange only, as a fresh request object does.
std::string withOwnCookies(TransferRequest request, std::size_t bodyLimit) {
    const WebLimits limits = webLimits();
    // Local to this call, so cookies set during the exchange are gone once the body is returned.
    CookieStore ownCookies;
    request.cookies = &ownCookies;
    request.connectLimit = limits.otherPathsPhase;
    request.idleLimit = limits.otherPathsPhase;
    request.totalLimit = limits.total;
    request.bodyLimit = bodyLimit;
    return retriedTransfer(request).body;
}

} // namespace

std::string fallbackFetch(std::string_view url) {
    TransferRequest request;
    request.url = url;
    request.headerLines = {
        "Accept: */*",
        "Referer: " + std::string(url),
        "Accept-Language: zh-cn",
        "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
        "Content-Type: application/x-www-form-urlencoded",
    };
    return withOwnCookies(std::move(request), webLimits().pageBytes);
}

std::string imageRefetch(std::string_view url) {
    TransferRequest request;
    request.url = url;
    request.headerLines = {
        "Referer: " + std::string(url),
        "Accept: " + std::string(pictureAccept),
        "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded",
    };
    // The agent a request object sends when it is not given one.
    request.agent = "Mozilla/4.0 (compatible; Win32; WinHttp.WinHttpRequest.5)";
    return withOwnCookies(std::move(request), webLimits().pictureBytes);
}

std::string timedDownload(std::string_view url) {
    // An https address gives an empty body before any request is built.
    if (isSecureUrl(url))
        return {};
    TransferRequest request;
    request.url = url;
    request.agent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
    request.headerLines = {
        "Accept: " + std::string(pictureAccept),
        "Referer: " + std::string(url),
        "Accept-Language: zh-cn",
    };
    request.cookies = &sharedCookieStore();
    request.totalLimit = webLimits().timedDownload;
    request.bodyLimit = webLimits().pageBytes;
    // A separate handle rather than the thread's reused one, so nothing of the exchange stays open
    // after the call.
    request.separateHandle = true;
    TransferResult result = retriedTransfer(request);
    // A body that arrived only in part is thrown away, giving the same empty text as a failure.
    return result.complete ? std::move(result.body) : std::string();
}

std::string browserCookies(std::string_view hostAndPath) {
    const std::string url = "http://" + std::string(hostAndPath);
    const CookieStore& store = sharedCookieStore();
    // The store is asked twice, with and without HttpOnly cookies, and mergeCookies combines the
    // two header texts with the HttpOnly-inclusive one first.
    return mergeCookies(store.cookieHeaderFor(url, false), store.cookieHeaderFor(url, true));
}

} // namespace caskwell
