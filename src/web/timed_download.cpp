/*
 * Builds a plain GET with fixed agent, Accept, Referer and language lines and the shared cookie
 * store, on a handle of its own, then hands it to retriedTransferResult.
 */
#include "web/timed_download.h"

#include "web/cookie_store.h"
#include "web/picture_accept.h"
#include "web/retried_transfer.h"
#include "web/url.h"

namespace caskwell {

Download timedDownload(const WebLimits& limits, std::string_view url, Tries tries, Body body) {
    // An https address returns an empty Download without sending any request.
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
    request.totalLimit = limits.timedDownload;
    request.bodyLimit = body == Body::Picture ? limits.pictureBytes : limits.pageBytes;
    // The picture flag also skips pacing in transfer and makes it check that the picture is whole.
    request.picture = body == Body::Picture;
    takeRetryLimits(request, limits);
    request.separateHandle = true;
    Download download;
    TransferResult result = retriedTransferResult(request, tries, download.outcome);
    // The body is kept only when the last try completed.
    if (result.complete)
        download.body = std::move(result.body);
    return download;
}

} // namespace caskwell
