#include "web/url.h"

#include "bytes/image_type.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace caskwell {

namespace {

struct UrlHandleFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleFree>;

struct CurlTextFree {
    void operator()(char* text) const { curl_free(text); }
};

// One part of a parsed address; nothing when it has none.
std::optional<std::string> urlPart(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(handle, part, &raw, flags) != CURLUE_OK || raw == nullptr)
        return std::nullopt;
    const std::unique_ptr<char, CurlTextFree> owned(raw);
    return std::string(raw);
}

// Whether the text starts with a scheme and "://"; an address in its query does not count.
bool hasScheme(std::string_view text) {
    const std::size_t end = text.find("://");
    if (end == std::string_view::npos || end == 0)
        return false;
    const std::string_view scheme = text.substr(0, end);
    return std::ranges::all_of(scheme, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '-' || c == '.';
    });
}

UrlHandle parsedUrl(std::string_view url) {
    UrlHandle handle(curl_url());
    if (!handle)
        return nullptr;
    // Spaces stay as they are; the request address escapes them. A scheme of its own is checked
    // by the caller, so libcurl may take one it does not speak.
    constexpr unsigned flags = CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME;
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), flags) == CURLUE_OK)
        return handle;
    if (hasScheme(text))
        return nullptr;
    const std::string withScheme = "http://" + text;
    if (curl_url_set(handle.get(), CURLUPART_URL, withScheme.c_str(), flags) == CURLUE_OK)
        return handle;
    return nullptr;
}

// Spaces, controls and non-ASCII bytes as %XX; everything else as it is.
std::string escapedForWire(std::string_view bytes) {
    std::string wire;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f)
            wire += "%" + hexText(std::string_view(&c, 1));
        else
            wire += c;
    }
    return wire;
}

} // namespace

std::optional<UrlParts> readUrl(std::string_view url) {
    const UrlHandle handle = parsedUrl(url);
    if (!handle)
        return std::nullopt;
    const std::optional<std::string> scheme = urlPart(handle.get(), CURLUPART_SCHEME);
    const std::optional<std::string> host = urlPart(handle.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty())
        return std::nullopt;
    UrlParts parts;
    const std::string lowerScheme = lowerAscii(*scheme);
    if (lowerScheme != "http" && lowerScheme != "https")
        return std::nullopt;
    parts.secure = lowerScheme == "https";
    parts.host = lowerAscii(*host);
    const std::optional<std::string> port = urlPart(handle.get(), CURLUPART_PORT);
    parts.portGiven = port.has_value();
    parts.port = parts.secure ? 443 : 80;
    if (port)
        std::from_chars(port->data(), port->data() + port->size(), parts.port);
    parts.target = urlPart(handle.get(), CURLUPART_PATH).value_or("/");
    if (parts.target.empty())
        parts.target = "/";
    if (const auto query = urlPart(handle.get(), CURLUPART_QUERY))
        parts.target += "?" + *query;
    return parts;
}

std::string urlHost(std::string_view url, bool keepPort) {
    const std::optional<UrlParts> parts = readUrl(url);
    if (!parts)
        return {};
    if (keepPort && parts->portGiven)
        return parts->host + ":" + std::to_string(parts->port);
    return parts->host;
}

int urlPort(std::string_view url) {
    const std::optional<UrlParts> parts = readUrl(url);
    return parts ? parts->port : 0;
}

std::string urlPath(std::string_view url) {
    const std::optional<UrlParts> parts = readUrl(url);
    return parts ? parts->target : std::string("/");
}

bool isSecureUrl(std::string_view url) {
    const std::optional<UrlParts> parts = readUrl(url);
    return parts && parts->secure;
}

std::string requestUrl(std::string_view url) {
    const std::optional<UrlParts> parts = readUrl(url);
    if (!parts)
        return {};
    // The escaped target is given whole: libcurl would change the letter case of escapes set
    // as a part of their own.
    const std::string wire = (parts->secure ? "https://" : "http://") + parts->host + ":" +
                             std::to_string(parts->port) + escapedForWire(toGbk(parts->target));
    const UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, wire.c_str(), 0) != CURLUE_OK)
        return {};
    return urlPart(handle.get(), CURLUPART_URL).value_or("");
}

} // namespace caskwell
