#pragma once
// How fast the program may ask the marketplace for pages: the [PACING] section of
// options/services.ini. page_per_second caps the requests to each of the marketplace's page hosts
// (0: no cap); retry_after_max_seconds bounds the wait a 429 or 503 answer asks for. A value that
// is not a number in its range leaves the default and adds a line to `warnings`.

#include "config/app_home.h"
#include "config/service_hosts.h"
#include "web/web_limits.h"

#include <chrono>
#include <string>

namespace caskwell {

struct PacingSettings {
    double pagesPerSecond = 0; // 0: no cap
    std::chrono::seconds retryAfterMax{60};
};

PacingSettings loadPacingSettings(const AppHome& home, std::string& warnings);

// `limits` with the Retry-After bound and, for a cap, a pacer over the page hosts of `hosts`
// (marketplacePageHosts) and the hosts of their domains.
WebLimits pacedLimits(WebLimits limits, const PacingSettings& pacing, const ServiceHosts& hosts);

} // namespace caskwell
