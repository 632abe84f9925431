#pragma once
// `caskwell --demo`: the sample marketplace runs inside the program, and a temporary home points
// every service at it, so the program can be tried without an account.

#include "market/market.h"

#include <filesystem>
#include <string>

namespace caskwell {

class DemoMarket {
public:
    // Starts the marketplace and writes the home's services.ini; throws std::runtime_error
    // when either fails.
    DemoMarket();
    // Removes the temporary home.
    ~DemoMarket();
    DemoMarket(const DemoMarket&) = delete;
    DemoMarket& operator=(const DemoMarket&) = delete;

    const std::filesystem::path& home() const { return home_; }
    // The front page of a sample shop of three list pages.
    std::string sampleShopAddress() const;

private:
    market::Market market_;
    std::filesystem::path home_;
};

} // namespace caskwell
