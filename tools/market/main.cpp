// caskwell-market: the sample marketplace as a program.
//   caskwell-market [--http-port N] [--https-port N] [--dir DIR]
// Prints "http=PORT https=PORT ca=FILE" once it serves, then serves until SIGINT or SIGTERM.
#include "market/market.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: caskwell-market [--http-port N] [--https-port N] [--dir DIR]\n";
    return 2;
}

bool readPort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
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
        if (flag == "--http-port") {
            if (!readPort(value, options.httpPort))
                return usage();
        } else if (flag == "--https-port") {
            if (!readPort(value, options.httpsPort))
                return usage();
        } else if (flag == "--dir") {
            options.dir = value;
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
