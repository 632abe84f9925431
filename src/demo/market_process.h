#pragma once
// The sample marketplace (caskwell-market) as a child process of the program that runs the demo:
// it serves on free loopback ports and ends with its parent. The programs themselves hold none
// of its sample data.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// What the marketplace's ready line tells: "http=PORT https=PORT ca=FILE shop=ADDRESS".
struct MarketAddresses {
    int httpPort = 0;
    int httpsPort = 0;
    std::string caFile;     // its CA certificate
    std::string sampleShop; // the front page of the sample shop the demo collects

    std::string httpBase() const { return "http://127.0.0.1:" + std::to_string(httpPort); }
    std::string httpsBase() const { return "https://127.0.0.1:" + std::to_string(httpsPort); }
};

// Nothing when the line is not a ready line.
std::optional<MarketAddresses> readReadyLine(std::string_view line);

// Where caskwell-market is for a program in `programFolder`: in the private program folder of
// the install layout ("../lib/caskwell" from "bin"). The build tree has the same layout.
std::filesystem::path marketProgramPath(const std::filesystem::path& programFolder);

// The marketplace of the running program's layout; nothing when it is not there.
std::optional<std::filesystem::path> findMarketProgram();

class MarketProcess {
public:
    // Starts `program` with `arguments` and waits for its ready line; throws std::runtime_error
    // when it cannot start, ends or does not become ready in time.
    MarketProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    // Ends the marketplace and waits for it.
    ~MarketProcess();
    MarketProcess(const MarketProcess&) = delete;
    MarketProcess& operator=(const MarketProcess&) = delete;

    const MarketAddresses& addresses() const { return addresses_; }

private:
    void end();

    pid_t pid_ = -1;
    MarketAddresses addresses_;
};

} // namespace caskwell
