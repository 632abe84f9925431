#pragma once
// The request paths besides fetch, each for a situation fetch does not cover, and the cookies a
// browser would send to an address.

#include <string>
#include <string_view>

namespace caskwell {

// A second try at a page fetch returned nothing for: its own cookies for the one exchange (the
// shared store is left out), a time limit on each phase, the browser-like header lines.
std::string fallbackFetch(std::string_view url);

// Another try at a description picture: its own cookies for the one exchange, the header lines
// of a picture request, a time limit on each phase.
std::string imageRefetch(std::string_view url);

// A plain http GET with the shared cookie store, bounded as a whole (90 s by default, see
// WebLimits): the body, or empty when it ran out of time, failed or did not arrive whole. An
// https address gives an empty body. Nothing of the exchange stays open after the call.
std::string timedDownload(std::string_view url);

// Each path tries a transient failure again and notes one that persists, as fetch does; bodies
// are bounded (pictures by webLimits().pictureBytes, the others by pageBytes).

// The cookies the shared store holds for "http://" + `hostAndPath`: the HttpOnly-inclusive
// answer's pairs first, then the others, every pair once.
std::string browserCookies(std::string_view hostAndPath);

} // namespace caskwell
