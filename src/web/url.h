#pragma once
// Host, port and object path of an address, read the way the marketplaces' addresses have always
// been read: an address without a scheme is an http address, the host is lower-cased, the path
// keeps its own letter case and its query.

#include <string>
#include <string_view>

namespace caskwell {

// The host of `url`, lower-cased; with `keepPort` a ":port" after it stays.
std::string urlHost(std::string_view url, bool keepPort = false);

// The port of `url`: the number after the host's last ":", else 443 for https and 80 otherwise.
int urlPort(std::string_view url);

// Everything from the first "/" after the host to the end, query included; "/" when none.
std::string urlPath(std::string_view url);

// Whether requests to `url` go over TLS: its first five letters are "https" in any case.
bool isSecureUrl(std::string_view url);

} // namespace caskwell
