/*
 * Creates a temporary home, writes into it service hosts that point at the in-process sample
 * marketplace, and removes the home on destruction. market_ is declared before home_, so the
 * marketplace is constructed first and its port is known when the hosts are written.
 */
#include "app/demo_market.h"

#include "config/app_home.h"
#include "config/service_hosts.h"
#include "market/sample_services.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace caskwell {

namespace {

std::filesystem::path makeTemporaryHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "caskwell-demo-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder, so `pattern` then names it.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home");
    return pattern;
}

} // namespace

DemoMarket::DemoMarket() : home_(makeTemporaryHome()) {
    // A constructor that throws runs no destructor, so the home just made is removed here before
    // throwing.
    if (!writeServiceHosts(AppHome(home_), market::sampleServiceHosts(market_))) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
        throw std::runtime_error("cannot write " + AppHome(home_).servicesFile().string());
    }
}

std::string DemoMarket::sampleShopAddress() const {
    // The marketplace tells its shops apart by the host name; *.localhost is the loopback.
    return "http://shop3.localhost:" + std::to_string(market_.httpPort()) + "/";
}

DemoMarket::~DemoMarket() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

} // namespace caskwell
