#pragma once
// The demo of both programs: the sample marketplace runs as a child process, and a fresh
// temporary home points every service at it, so the programs can be tried without an account.

#include "demo/market_process.h"

#include <filesystem>
#include <memory>
#include <string>

namespace caskwell {

class DemoMarket {
public:
    // Makes the temporary folder, starts the marketplace and lets it write the home's
    // services.ini; throws std::runtime_error when any of it fails.
    DemoMarket();
    // Ends the marketplace and removes the temporary folder unless it is kept.
    ~DemoMarket();
    DemoMarket(const DemoMarket&) = delete;
    DemoMarket& operator=(const DemoMarket&) = delete;

    // The temporary folder: the home, the marketplace's certificate, room for the demo's files.
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path home() const { return folder_ / "home"; }
    const MarketAddresses& addresses() const { return market_->addresses(); }
    // The front page of a sample shop of three list pages.
    const std::string& sampleShopAddress() const { return addresses().sampleShop; }
    // The folder stays after the end, so the user can look at what the demo made in it.
    void keepFolder() { keepFolder_ = true; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<MarketProcess> market_;
    bool keepFolder_ = false;
};

} // namespace caskwell
