#pragma once
// Addresses in the marketplace's fixtures. Fixture texts name the marketplace's own addresses by
// placeholders, filled in per request with the ports it serves on: "{https}" and "{http}" for its
// two bases, "{//}" for the scheme-less form of the HTTP base ("//127.0.0.1:PORT", as descriptions
// write addresses).

#include "market/http_message.h"

#include <string>
#include <string_view>

namespace caskwell::market {

std::string withAddresses(std::string_view text, const Request& request);

// The name a path gives between `prefix` and `suffix` ("/offer/" 600000000001 ".html"); empty
// when the path has another form.
std::string_view nameInPath(std::string_view path, std::string_view prefix,
                            std::string_view suffix);

} // namespace caskwell::market
