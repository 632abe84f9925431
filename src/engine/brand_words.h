#pragma once
// The brand and banned words that title cleaning removes, fetched once from the maker's service.

#include "config/service_hosts.h"
#include "web/web.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

using BrandWordList = std::vector<std::string>;

// The words of a reply: its first byte dropped, at most the next 100000 bytes read as GBK and
// split at ",".
BrandWordList parseBrandWords(std::string_view reply);

// Fetches the list from "/move/pinpaici.php" on the maker's service through `web`; empty when
// the service is off, fails or times out.
BrandWordList fetchBrandWords(Web& web, const ServiceHosts& hosts);

} // namespace caskwell
