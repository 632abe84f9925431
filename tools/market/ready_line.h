#pragma once
// The line caskwell-market prints once it serves, read by the programs that start it as a child
// process: "http=PORT https=PORT ca=FILE shop=ADDRESS". FILE is the CA certificate to trust,
// ADDRESS the front page of the sample shop the demo collects.

#include "market/market.h"

#include <string>
#include <string_view>

namespace caskwell::market {

inline constexpr std::string_view readyLineForm = "http=PORT https=PORT ca=FILE shop=ADDRESS";

std::string readyLine(const Market& market);

} // namespace caskwell::market
