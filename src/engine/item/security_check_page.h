#pragma once
// The marketplace's security check as the item page shows it: a page that names the check's host
// in place of the item, and what the job needs to wait for it.

#include "config/service_hosts.h"
#include "job/item_engine.h"

#include <string>
#include <string_view>

namespace caskwell {

// Whether `pageText` is the security check: it names the check's host (letter case counts). Never
// when no check host is configured, as an empty name would be found in every page.
bool namesSecurityCheck(const ServiceHosts& hosts, std::string_view pageText);

// The first http or https address on the check's host that the check page names (a scheme-less
// "//host/..." taken as https, "&amp;" read as "&"); empty when it names none.
std::string securityCheckAddress(const ServiceHosts& hosts, std::string_view pageText);

// The check seen on `pageText` where `blockedAddress` was asked for: where to pass it (the page's
// address on the check host, else the blocked page itself) and the marketplace's page hosts
// (marketplacePageHosts) whose requests wait meanwhile.
SecurityCheckSight securityCheckSight(const ServiceHosts& hosts, std::string blockedAddress,
                                      std::string_view pageText);

} // namespace caskwell
