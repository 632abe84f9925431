#pragma once

#include "web/download.h"
#include "web/web_limits.h"

#include <string>
#include <string_view>

namespace caskwell {

// A plain http GET with the shared cookie store, bounded as a whole (90 s by default, see
// WebLimits): the body, empty when it ran out of time, failed or did not arrive whole, and the
// outcome. An https address gives an empty body and nothing is asked. Nothing of the exchange
// stays open after the call. A transient failure is tried again (unless `tries` says once) and
// the outcome tells of one that persists, as fetch does; the body is bounded by
// the limits' pageBytes, or for a picture by their pictureBytes (and a cut picture is a
// failed download, as with fetchPicture).
Download timedDownload(const WebLimits& limits, std::string_view url,
                       Tries tries = Tries::WithRetries, Body body = Body::Page);

} // namespace caskwell
