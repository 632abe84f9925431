#pragma once
// A home whose remote services are all played by the sample marketplace: the demo, the tests
// and the benchmarks point a fresh home at a running market with these hosts.

#include "config/service_hosts.h"
#include "market/market.h"
#include "market/offer_publishing_fixtures.h"

#include <string>

namespace caskwell::market {

inline ServiceHosts sampleServiceHosts(const Market& market) {
    const std::string http = "127.0.0.1:" + std::to_string(market.httpPort());
    const std::string https = "127.0.0.1:" + std::to_string(market.httpsPort());
    ServiceHosts hosts;
    // Addresses the program builds with "https://".
    hosts.itemDetailHost = https;
    hosts.taobaoUploadHost = https;
    hosts.offerPostHost = https;
    hosts.spuHost = https;
    // Addresses it builds with "http://".
    hosts.taobaoLoginHost = http;
    hosts.workbenchHost = http;
    hosts.taobaoOpenHost = http;
    hosts.makerServiceHost = http;
    hosts.auxCategoryHost = http;
    hosts.caFile = market.caFile().string();
    // The marketplace serves its own security check's form, named by this host (security_check.h).
    hosts.securityCheckHost = "localhost:" + std::to_string(market.httpPort());
    // The sample marketplace's own account, so the offer-publishing page answers once the
    // browser signed in there.
    hosts.offerPostCookies = offerAccountCookies;
    hosts.csrfToken = offerCsrfToken;
    return hosts;
}

} // namespace caskwell::market
