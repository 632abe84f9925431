/*
 * Turns a fetch call into a TransferRequest: the method and GBK body, the completed header lines,
 * the agent, the cookie source, limits by body kind and the retry limits, then runs it with
 * retries. A caller's cookie text replaces the shared store, which otherwise supplies and records
 * cookies.
 */
#include "web/fetch.h"

#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"
#include "web/cookie_merge.h"
#include "web/cookie_store.h"
#include "web/retried_transfer.h"
#include "web/web_limits.h"

namespace caskwell {

std::string fetchAgent(std::string_view extraHeaders) {
    constexpr std::string_view name = "User-Agent:";
    // Searched in any letter case; the value runs to the end of its line and is trimmed, so `X:
    // 1\r\nuser-agent:  Foo \r\nY: 2` gives `Foo`.
    const std::size_t at = findText(extraHeaders, name, 0, true);
    if (at == std::string_view::npos)
        return "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
    const std::string_view rest = extraHeaders.substr(at + name.size());
    return trimText(rest.substr(0, rest.find("\r\n")));
}

std::string fetchHeaderText(std::string_view url, std::string_view extraHeaders,
                            std::string_view cookies) {
    std::string headers(extraHeaders);
    // Example: empty extras and cookies "a=1" give the Accept, Referer (the URL), Accept-Language,
    // Content-Type and Cookie lines in that order, joined by "\r\n"; a caller's own lines keep
    // their place ahead of the defaults.
    if (headers.empty())
        headers = "Accept: */*";
    else if (!contains(headers, "Accept:"))
        headers += "\r\nAccept: */*";
    if (!contains(headers, "Referer:"))
        headers += "\r\nReferer: " + std::string(url);
    if (!contains(headers, "Accept-Language:"))
        headers += "\r\nAccept-Language: zh-cn";
    if (!contains(headers, "Content-Type:"))
        headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty())
        headers += "\r\nCookie: " + std::string(cookies);
    return headers;
}

namespace {

Download fetchUpTo(const WebLimits& limits, Body body, std::string_view url, HttpMethod method,
                   std::string_view postText, std::string* cookies, std::string_view extraHeaders) {
    TransferRequest request;
    request.url = url;
    switch (method) {
    case HttpMethod::Get:
        break;
    case HttpMethod::Post:
        request.method = "POST";
        request.body = toGbk(postText);
        break;
    case HttpMethod::Head:
        request.method = "HEAD";
        break;
    }
    request.headerLines =
        splitText(fetchHeaderText(url, extraHeaders, cookies ? *cookies : ""), "\r\n");
    request.agent = fetchAgent(extraHeaders);
    // With a caller's cookie text the request gets no store, so only the header line carries
    // cookies.
    request.cookies = cookies ? nullptr : &sharedCookieStore();
    request.connectLimit = limits.connect;
    request.idleLimit = limits.idle;
    request.totalLimit = limits.total;
    request.bodyLimit = body == Body::Picture ? limits.pictureBytes : limits.pageBytes;
    request.picture = body == Body::Picture;
    takeRetryLimits(request, limits);
    Download download;
    TransferResult result = retriedTransferResult(request, Tries::WithRetries, download.outcome);
    // Merged only when the request was sent; otherwise the caller's text stays as it was.
    if (cookies && result.sent)
        *cookies = mergeCookies(*cookies, receivedCookieText(result.headerBlock));
    download.body = std::move(result.body);
    return download;
}

} // namespace

Download fetch(const WebLimits& limits, std::string_view url, HttpMethod method,
               std::string_view postText, std::string* cookies, std::string_view extraHeaders) {
    return fetchUpTo(limits, Body::Page, url, method, postText, cookies, extraHeaders);
}

Download fetchPicture(const WebLimits& limits, std::string_view url) {
    return fetchUpTo(limits, Body::Picture, url, HttpMethod::Get, {}, nullptr, {});
}

} // namespace caskwell
