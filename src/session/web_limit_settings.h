#pragma once
// The download limits a user may change: the [LIMITS] section of options/services.ini. A key
// that is missing or not a whole number leaves its default (web/web_limits.h).
//   [LIMITS]
//   page_mb=32          largest page or service answer
//   picture_mb=16       largest picture
//   total_seconds=300   longest exchange, redirects included
//   retries=3           further tries of a download that failed on the way
//   retry_delay_ms=500  the first wait before a try again, doubled for each further one

#include "config/app_home.h"
#include "web/web_limits.h"

namespace caskwell {

WebLimits loadWebLimits(const AppHome& home);

} // namespace caskwell
