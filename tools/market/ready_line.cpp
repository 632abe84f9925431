#include "market/ready_line.h"

namespace caskwell::market {

namespace {

// Three list pages of sample items. The marketplace tells its shops apart by the host name;
// *.localhost is the loopback.
constexpr std::string_view demoShop = "shop3";

} // namespace

std::string readyLine(const Market& market) {
    const std::string http = std::to_string(market.httpPort());
    return "http=" + http + " https=" + std::to_string(market.httpsPort()) +
           " ca=" + market.caFile().string() + " shop=http://" + std::string(demoShop) +
           ".localhost:" + http + "/";
}

} // namespace caskwell::market
