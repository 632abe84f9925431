#pragma once
// Running caskwell-cli as a user does, against a sample marketplace in this process, with a
// fresh home pointing at it.

#include "config/app_home.h"
#include "market/market.h"
#include "support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace caskwell::testing {

struct CliResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs caskwell-cli with `arguments` (the program name not included) and waits for it. With
// `interruptAfter`, `interrupts` Ctrl-Cs (SIGINT) are sent, the first that long after the start,
// the others 200 ms apart.
CliResult runCli(const std::vector<std::string>& arguments,
                 std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt,
                 int interrupts = 1);

// Runs `program` with `arguments` in an environment of "NAME=VALUE" entries and waits for it.
CliResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment);

// A temporary folder with a home inside whose services.ini points at a running market.
class MarketHome {
public:
    explicit MarketHome(const std::string& name, market::MarketOptions options = {});

    market::Market& market() { return *market_; }
    const std::filesystem::path& dir() const { return folder_.path(); }
    std::filesystem::path homeDir() const { return dir() / "home"; }
    AppHome home() const { return AppHome(homeDir()); }

    // Writes a list file of the given offer ids (title "样品" + id, the item's address).
    std::filesystem::path writeList(const std::string& name, const std::vector<std::string>& ids);

private:
    TempFolder folder_;
    std::unique_ptr<market::Market> market_; // stopped before its folder goes
};

} // namespace caskwell::testing
