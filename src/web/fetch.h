#pragma once
// The web client: one complete HTTP or HTTPS exchange per call, through which the listing
// collector and the item copy engine download pages and answers.

#include "web/download.h"
#include "web/web_limits.h"

#include <string>
#include <string_view>

namespace caskwell {

// The body of the response to `url` (no scheme means http), whatever its status, and the
// outcome, within `limits`; the body is empty when no connection could be made, when the thread's
// request gate refuses or cancels the request. A transient failure is tried again, and the outcome
// tells of one that persists (retried_transfer.h). The body is bounded by the limits' pageBytes (a
// larger answer fails), the exchange by the connect, idle and total limits. A POST sends `postText`
// (text, like every text in the program) as its GBK bytes. `extraHeaders`: header lines joined
// by "\r\n", sent before the default lines fetchHeaderText adds.
// Cookies: without `cookies` the shared cookie store gives the Cookie line and keeps what every
// response of the exchange sets; with `cookies` (even an empty text) the store is left out, a
// non-empty text is sent as the Cookie line (never to another host a redirect leads to) and
// afterwards becomes mergeCookies of itself and the cookies the final response set. Redirects are
// followed, http to https included; https to http is refused (a failed download).
Download fetch(const WebLimits& limits, std::string_view url, HttpMethod method = HttpMethod::Get,
               std::string_view postText = {}, std::string* cookies = nullptr,
               std::string_view extraHeaders = {});

// A plain GET of a picture: as fetch, with the picture's body limit (pictureBytes);
// a picture that ends before its end is a failed download (PictureNotWhole), tried again.
Download fetchPicture(const WebLimits& limits, std::string_view url);

// The agent string: the value of a "User-Agent:" line of `extraHeaders` (any letter case),
// else "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)".
std::string fetchAgent(std::string_view extraHeaders);

// `extraHeaders` completed with the default lines the marketplaces expect; each is added only
// when its exact name with its colon is absent (letter case counts): "Accept: */*", "Referer: "
// and the address itself, "Accept-Language: zh-cn", "Content-Type:
// application/x-www-form-urlencoded" (also for a GET), then "Cookie: " and a non-empty `cookies`.
std::string fetchHeaderText(std::string_view url, std::string_view extraHeaders,
                            std::string_view cookies);

} // namespace caskwell
