/*
 * Builds the two second-try requests with their fixed header lines and runs them through
 * withOwnCookies, which gives each exchange a private cookie store lasting only for the call,
 * phase and size limits chosen by body kind, and the retry limits, then performs the retried
 * transfer.
 */
#include "web/fallback_fetch.h"

#include "web/cookie_store.h"
#include "web/picture_accept.h"
#include "web/retried_transfer.h"
#include "web/web_limits.h"

namespace caskwell {

namespace {

// The fallback paths keep cookies for their own exchange only, as a fresh request object does.
Download withOwnCookies(const WebLimits& limits, TransferRequest request, Body body) {
    // Lives on this frame, so whatever the exchange sets is discarded when the call returns; the
    // request only borrows its address.
    CookieStore ownCookies;
    request.cookies = &ownCookies;
    // The same fallbackPhase value bounds connecting and each idle stretch, while total still caps
    // the whole exchange.
    request.connectLimit = limits.fallbackPhase;
    request.idleLimit = limits.fallbackPhase;
    request.totalLimit = limits.total;
    request.bodyLimit = body == Body::Picture ? limits.pictureBytes : limits.pageBytes;
    request.picture = body == Body::Picture;
    takeRetryLimits(request, limits);
    return retriedTransfer(request);
}

} // namespace

Download fallbackFetch(const WebLimits& limits, std::string_view url) {
    TransferRequest request;
    request.url = url;
    request.headerLines = {
        "Accept: */*",
        "Referer: " + std::string(url),
        "Accept-Language: zh-cn",
        "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)",
        "Content-Type: application/x-www-form-urlencoded",
    };
    return withOwnCookies(limits, std::move(request), Body::Page);
}

Download imageRefetch(const WebLimits& limits, std::string_view url) {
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
    return withOwnCookies(limits, std::move(request), Body::Picture);
}

} // namespace caskwell
