#pragma once
// Addresses read and built with libcurl's URL interface, so that every part of the program reads
// an address the way the transfer does. An address without a scheme is an http address; only
// http and https addresses are addresses here. Hosts are lower-cased; a path keeps its own letter
// case and its query, never its fragment.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct UrlParts {
    bool secure = false; // https
    std::string host;    // lower-cased; an IPv6 address in brackets
    int port = 0;        // the given one, else 443 for https and 80 for http
    bool portGiven = false;
    std::string target; // the path, "/" when none, with "?" and the query when there is one
};

// Nothing when `url` is not an http or https address (no host, a bad port, another scheme…).
std::optional<UrlParts> readUrl(std::string_view url);

// The host of `url`, lower-cased; with `keepPort` a given ":port" stays. Empty for no address.
std::string urlHost(std::string_view url, bool keepPort = false);

// The port of `url`; 0 for no address.
int urlPort(std::string_view url);

// The path with its query; "/" when none or for no address.
std::string urlPath(std::string_view url);

// Whether requests to `url` go over TLS: it is an https address.
bool isSecureUrl(std::string_view url);

// The address a request is sent to: scheme, host and port as read, and the GBK bytes of the path
// and query with spaces, controls and non-ASCII bytes escaped (as the marketplaces' servers read
// them). User name, password and fragment are left out. Empty for no address.
std::string requestUrl(std::string_view url);

} // namespace caskwell
