#pragma once
// Second tries, for what fetch and the picture download returned nothing for.

#include "web/download.h"
#include "web/web_limits.h"

#include <string>
#include <string_view>

namespace caskwell {

// A second try at a page fetch returned nothing for: its own cookies for the one exchange (the
// shared store is left out), a time limit on each phase, the browser-like header lines.
Download fallbackFetch(const WebLimits& limits, std::string_view url);

// Another try at a description picture: its own cookies for the one exchange, the header lines
// of a picture request, a time limit on each phase.
Download imageRefetch(const WebLimits& limits, std::string_view url);

// Each tries a transient failure again and tells of one that persists, as fetch does; bodies are
// bounded (pictures by the limits' pictureBytes, pages by their pageBytes).

} // namespace caskwell
