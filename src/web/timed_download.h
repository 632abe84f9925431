#pragma once

#include <string>
#include <string_view>

namespace caskwell {

// A plain http GET with the shared cookie store, bounded as a whole (90 s by default, see
// WebLimits): the body, or empty when it ran out of time, failed or did not arrive whole. An
// https address gives an empty body. Nothing of the exchange stays open after the call.
// A transient failure is tried again and one that persists noted, as fetch does; the body is
// bounded by webLimits().pageBytes.
std::string timedDownload(std::string_view url);

} // namespace caskwell
