#include "web/url.h"

#include "text/numbers.h"
#include "text/text_search.h"

namespace caskwell {

bool isSecureUrl(std::string_view url) {
    return lowerAscii(url.substr(0, 5)) == "https";
}

std::string urlHost(std::string_view url, bool keepPort) {
    std::string address = lowerAscii(url);
    if (!address.ends_with('/'))
        address += '/';
    std::string_view scheme = "https://";
    if (!address.starts_with(scheme)) {
        scheme = "http://";
        if (!contains(address, scheme))
            address.insert(0, scheme);
    }
    std::string host = textBetween(address, scheme, "/");
    if (!keepPort)
        host = host.substr(0, host.find(':'));
    return host;
}

int urlPort(std::string_view url) {
    const std::string host = urlHost(url, true);
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos)
        return static_cast<int>(readNumber(std::string_view(host).substr(colon + 1)));
    return lowerAscii(url).starts_with("https") ? 443 : 80;
}

std::string urlPath(std::string_view url) {
    const std::size_t hostAt = findText(url, urlHost(url), 0, true);
    if (hostAt == std::string_view::npos)
        return "/";
    const std::size_t slash = url.find('/', hostAt);
    return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

} // namespace caskwell
