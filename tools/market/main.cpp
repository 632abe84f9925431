// caskwell-market: the sample marketplace as a program. Prints its ready line once it serves,
// then serves until SIGINT or SIGTERM.
#include "cli/parse_exit.h"
#include "config/app_home.h"
#include "market/home_pointer.h"
#include "market/market.h"
#include "market/ready_line.h"
#include "market/sample_services.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <mutex>
#include <string>

// Parses the command line into MarketOptions, blocks SIGINT and SIGTERM, starts the Market,
// optionally points an application home at it, prints the ready line and then waits for one of the
// two signals. Exit status: whatever parseExit returns for a command-line error, exitUsage when
// pointing the home is refused, 1 for any other pointing failure or a thrown exception, and 0
// after a signal.
int main(int argc, char** argv) {
    caskwell::market::MarketOptions options;
    std::string dir;
    std::string pointHome;
    bool force = false;
    // Read as a plain int so CLI::Range can bound it; it becomes a std::chrono::milliseconds value
    // only after parsing.
    int latency = 0;

    CLI::App app{"The sample marketplace of Caskwell: one local HTTP and HTTPS server on "
                 "127.0.0.1 that plays every remote service the programs talk to. Prints \"" +
                     std::string(caskwell::market::readyLineForm) +
                     "\" once it serves, then serves until SIGINT or SIGTERM.",
                 "caskwell-market"};
    app.set_version_flag("--version", std::string("caskwell-market ") + CASKWELL_VERSION,
                         "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.add_option("--http-port", options.httpPort, "the HTTP port; default: a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--https-port", options.httpsPort, "the HTTPS port; default: a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--dir", dir,
                   "where the CA certificate goes; default: a temporary folder removed at the end")
        ->type_name("DIR");
    app.add_option("--latency", latency, "every answer waits MS milliseconds")
        ->type_name("MS")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    // With allow_extra_args(false), each --fail-path takes exactly one PREFIX, so several prefixes
    // need the option repeated.
    app.add_option("--fail-path", options.behaviour.failingPaths,
                   "close the connection of every request whose path starts with PREFIX")
        ->type_name("PREFIX")
        ->allow_extra_args(false);
    app.add_option("--fail-every", options.behaviour.failEvery,
                   "close the connection of every N-th request")
        ->type_name("N");
    app.add_option("--security-checks", options.securityChecks,
                   "the first N requests of the security-check item get the check page")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--security-host", options.securityCheckHost,
                   "the host the security-check page names; default: localhost and the HTTP "
                   "port, where this marketplace serves the check form")
        ->type_name("NAME");
    app.add_option("--security-every", options.securityEvery,
                   "after every N item pages served without the check's cookie, item pages "
                   "answer with the security check until it is passed or lifted")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    // 0 means the check never lifts; the range caps it at one day (86400 s). After parsing it goes
    // into the millisecond field, so 30 becomes 30000 ms.
    int liftsAfter = 0;
    app.add_option("--security-lifts-after", liftsAfter,
                   "a check of --security-every lifts after SECONDS; default: never")
        ->type_name("SECONDS")
        ->check(CLI::Range(0, 86400));
    bool logRequests = false;
    app.add_flag("--log-requests", logRequests,
                 "write a line per request to standard error: milliseconds since the start, "
                 "method, target, status and \"security-check\" for a check page");
    app.add_option("--faults", options.behaviour.faultRate,
                   "answer this share (0 to 1) of all requests with a reset, a cut body, a "
                   "picture cut without a length (HTTP/1.0 framing), status 503 or bytes that "
                   "are no HTTP")
        ->type_name("RATE")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--seed", options.behaviour.faultSeed, "which requests --faults chooses")
        ->type_name("N");
    app.add_option("--point-home", pointHome,
                   "point the application home DIR at this marketplace: writes its "
                   "options/services.ini with the sample account; an existing one is kept "
                   "unless --force")
        ->type_name("DIR");
    app.add_flag("--force", force,
                 "with --point-home: replace an existing services.ini, keeping it as "
                 "services.ini.bak");
    // In CLI11, --help and --version also end parsing by throwing ParseError subclasses, so they
    // reach parseExit as well, and its result becomes the exit status.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return caskwell::parseExit(app, error);
    }
    // CLI11 writes into the plain variables above, so their converted forms are copied into
    // options only after a successful parse.
    options.dir = dir;
    options.behaviour.latency = std::chrono::milliseconds(latency);
    options.securityLiftsAfter = std::chrono::seconds(liftsAfter);
    // Requests can be answered concurrently, so the function-local static mutex keeps whole lines
    // from interleaving on standard error; std::endl flushes each one.
    if (logRequests)
        options.requestLog = [](const std::string& line) {
            static std::mutex lines;
            std::lock_guard lock(lines);
            std::cerr << line << std::endl;
        };

    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    // If a signal reached a server thread instead, the default action would end the process
    // without running Market's destructor, so its temporary folder would be left behind.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    try {
        caskwell::market::Market market(options);
        // Pointing the home needs the ports the running Market actually bound, so it can only
        // happen after construction. An early return here still destroys the Market.
        if (!pointHome.empty()) {
            const caskwell::market::PointHomeResult pointed = caskwell::market::pointHomeAt(
                caskwell::AppHome(pointHome), caskwell::market::sampleServiceHosts(market), force);
            if (pointed.outcome != caskwell::market::PointHomeOutcome::Written) {
                std::cerr << "caskwell-market: " << pointed.message << "\n";
                return pointed.outcome == caskwell::market::PointHomeOutcome::Refused
                           ? caskwell::exitUsage
                           : 1;
            }
        }
        // The ready line is printed only once the server is up and any home has been written.
        // std::endl flushes it, so a parent reading standard output sees it at once.
        std::cout << caskwell::market::readyLine(market) << std::endl;
        int received = 0;
        // Blocks until SIGINT or SIGTERM arrives. The signal number in received is not used.
        // Leaving the try block then destroys the Market and stops the server.
        sigwait(&endSignals, &received);
    } catch (const std::exception& error) {
        std::cerr << "caskwell-market: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
