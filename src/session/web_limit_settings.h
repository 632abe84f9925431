#pragma once
// The download limits a user may change: the [LIMITS] section of options/services.ini with the
// keys page_mb, picture_mb, total_seconds, retries and retry_delay_ms. A key that is missing, not
// a whole number or out of its range leaves its default (web/web_limits.h); each of the last two
// adds a line to `warnings`.

#include "config/app_home.h"
#include "web/web_limits.h"

#include <string>

namespace caskwell {

WebLimits loadWebLimits(const AppHome& home, std::string& warnings);

} // namespace caskwell
