/*
 * Makes the demo's temporary folder and starts the marketplace child against it. The folder is
 * removed again if starting fails, and when the demo ends unless keepFolder was called.
 */
#include "demo/demo_market.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace caskwell {

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so afterwards `pattern` holds the path of the
// folder it created.
std::filesystem::path makeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "caskwell-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

} // namespace

DemoMarket::DemoMarket() : folder_(makeTemporaryFolder()) {
    // A constructor that throws never runs the destructor, so the folder made in the initializer
    // is removed here before rethrowing.
    try {
        const std::optional<std::filesystem::path> program = findMarketProgram();
        if (!program)
            throw std::runtime_error("caskwell-market is not in " CASKWELL_PRIVATE_FROM_PROGRAM
                                     " from the program's folder");
        market_ = std::make_unique<MarketProcess>(
            *program, std::vector<std::string>{"--dir", (folder_ / "market").string(),
                                               "--point-home", home().string()});
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

DemoMarket::~DemoMarket() {
    // The child is ended first, so it no longer writes into the folder while it is removed.
    market_.reset();
    std::error_code ignored;
    if (!keepFolder_)
        std::filesystem::remove_all(folder_, ignored);
}

} // namespace caskwell
