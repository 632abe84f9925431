// caskwell-market: the sample marketplace as a program.
//   caskwell-market [--http-port N] [--https-port N] [--dir DIR] [--latency MS]
//                   [--fail-path PREFIX]... [--fail-every N] [--security-checks N]
//                   [--security-host NAME] [--faults RATE] [--seed N]
// --latency delays every answer; --fail-path closes the connection of every request whose path
// starts with PREFIX, --fail-every that of every N-th request; the first --security-checks
// requests of the security-check item get the check page naming --security-host; --faults
// answers a RATE share (0 to 1) of all requests, chosen by --seed, with a reset, a cut body,
// status 503 or bytes that are no HTTP.
// Prints "http=PORT https=PORT ca=FILE" once it serves, then serves until SIGINT or SIGTERM.
#include "market/market.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: caskwell-market [--http-port N] [--https-port N] [--dir DIR] "
                 "[--latency MS] [--fail-path PREFIX]... [--fail-every N] "
                 "[--security-checks N] [--security-host NAME] [--faults RATE] [--seed N]\n";
    return 2;
}

// A whole number from 0 to `largest`.
bool readCount(const char* text, long long largest, long long& count) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > largest || errno == ERANGE)
        return false;
    count = value;
    return true;
}

// A share from 0 to 1.
bool readShare(const char* text, double& share) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0 && value <= 1) || errno == ERANGE)
        return false;
    share = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    caskwell::market::MarketOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        long long count = 0;
        if (flag == "--http-port" || flag == "--https-port") {
            if (!readCount(value, 65535, count))
                return usage();
            (flag == "--http-port" ? options.httpPort : options.httpsPort) =
                static_cast<int>(count);
        } else if (flag == "--dir") {
            options.dir = value;
        } else if (flag == "--latency") {
            if (!readCount(value, std::numeric_limits<int>::max(), count))
                return usage();
            options.behaviour.latency = std::chrono::milliseconds(count);
        } else if (flag == "--fail-path") {
            options.behaviour.failingPaths.emplace_back(value);
        } else if (flag == "--fail-every") {
            if (!readCount(value, std::numeric_limits<long long>::max(), count))
                return usage();
            options.behaviour.failEvery = static_cast<std::uint64_t>(count);
        } else if (flag == "--security-checks") {
            if (!readCount(value, std::numeric_limits<int>::max(), count))
                return usage();
            options.securityChecks = static_cast<int>(count);
        } else if (flag == "--security-host") {
            options.securityCheckHost = value;
        } else if (flag == "--faults") {
            if (!readShare(value, options.behaviour.faultRate))
                return usage();
        } else if (flag == "--seed") {
            if (!readCount(value, std::numeric_limits<long long>::max(), count))
                return usage();
            options.behaviour.faultSeed = static_cast<std::uint64_t>(count);
        } else {
            return usage();
        }
    }

    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    try {
        caskwell::market::Market market(options);
        std::cout << "http=" << market.httpPort() << " https=" << market.httpsPort()
                  << " ca=" << market.caFile().string() << std::endl;
        int received = 0;
        sigwait(&endSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "caskwell-market: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
