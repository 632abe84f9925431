#pragma once

#include "web/download.h"

#include <string>
#include <string_view>

namespace caskwell {

// A plain http GET with the shared cookie store, bounded as a whole (90 s by default, see
// WebLimits): the body, empty when it ran out of time, failed or did not arrive whole, and the
// outcome. An https address gives an empty body and nothing is asked. Nothing of the exchange
// stays open after the call. A transient failure is tried again (unless `tries` says once) and
// the outcome tells of one that persists, as fetch does; the body is bounded by
// webLimits().pageBytes, or for a picture by webLimits().pictureBytes (and a cut picture is a
// failed download, as with fetchPicture).
Download timedDownload(std::string_view url, Tries tries = Tries::WithRetries,
                       Body body = Body::Page);

} // namespace caskwell
