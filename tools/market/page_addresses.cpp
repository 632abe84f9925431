/*
 * Fills address placeholders into fixture text per request, and cuts the variable name out of a
 * path.
 */
#include "market/page_addresses.h"

#include "text/text_search.h"

namespace caskwell::market {

std::string withAddresses(std::string_view text, const Request& request) {
    const std::size_t slashes = request.httpBase.find("//");
    const std::string schemeLess =
        slashes == std::string::npos ? request.httpBase : request.httpBase.substr(slashes);
    return replaceAll(
        replaceAll(replaceAll(text, "{https}", request.httpsBase), "{http}", request.httpBase),
        "{//}", schemeLess);
}

std::string_view nameInPath(std::string_view path, std::string_view prefix,
                            std::string_view suffix) {
    // The size test comes first, so the substr length cannot go below zero. Example:
    // "/offer/123.html" gives "123", and "/offer/.html" gives an empty name.
    if (path.size() < prefix.size() + suffix.size() || !path.starts_with(prefix) ||
        !path.ends_with(suffix))
        return {};
    return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
}

} // namespace caskwell::market
