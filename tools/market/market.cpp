/*
 * Builds and tears down the marketplace. The Market constructor makes a TLS identity, writes its
 * authority's certificate as a PEM file into the given folder or a fresh temporary one, fills the
 * router, and finally starts the HttpServer on it. The router gets the market routes, optionally
 * the real-size item routes, and always the security-check route. When a request log is wanted,
 * requestLogLine wraps the line sink into the server's per-answer hook. The destructor stops the
 * server before removing any temporary folder it made.
 */
#include "market/market.h"

#include "market/offer_pages.h"
#include "market/real_size_pages.h"
#include "market/route_groups.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace caskwell::market {

namespace {

// mkdtemp replaces the trailing XXXXXX inside the buffer itself, so the returned pattern is the
// path of the folder just created.
std::filesystem::path makeTemporaryDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "caskwell-market-XXXXXX");
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// A log line per request, timed from the marketplace's start.
std::function<void(const Request&, const Response&)>
requestLogLine(std::function<void(const std::string&)> log) {
    // The start time is captured once, when the hook is made, so every line's milliseconds count
    // from Market construction.
    const auto start = std::chrono::steady_clock::now();
    return [start, log = std::move(log)](const Request& request, const Response& response) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::string line = std::to_string(ms) + " " + request.method + " " + request.target + " " +
                           std::to_string(response.status);
        // " security-check" is appended once for each response header named securityCheckMark.
        for (const auto& [name, value] : response.headers)
            if (name == securityCheckMark)
                line += " security-check";
        log(line);
    };
}

} // namespace

// Members initialise in declaration order: identity_ comes before tls_ because serverContext is
// built from it.
Market::Market(const MarketOptions& options)
    : identity_(createTlsIdentity()), tls_(serverContext(identity_)),
      securityCheck_(options.securityCheckHost, options.securityChecks, options.securityEvery,
                     options.securityLiftsAfter) {
    std::filesystem::path dir = options.dir;
    if (dir.empty()) {
        ownDir_ = makeTemporaryDir();
        dir = ownDir_;
    }
    std::filesystem::create_directories(dir);
    caFile_ = dir / "caskwell-market-ca.pem";
    // The temporary stream is written and closed within this statement. Afterwards only the file's
    // existence is checked.
    std::ofstream(caFile_, std::ios::binary | std::ios::trunc)
        << certificatePem(identity_.authority.get());
    if (!std::filesystem::exists(caFile_))
        throw std::runtime_error("cannot write " + caFile_.string());
    addMarketRoutes(router_);
    if (options.realSizeItemPages)
        addRealSizeItemRoutes(router_);
    // The check route receives the same item-page answerer the plain routes use, either real-size
    // or sample-size, so both stay consistent.
    addSecurityCheckRoute(router_, securityCheck_,
                          options.realSizeItemPages ? answerRealSizeItemPage : answerItemPage);
    ServerBehaviour behaviour = options.behaviour;
    if (options.requestLog)
        behaviour.onAnswer = requestLogLine(options.requestLog);
    // The server is created last, once router_ holds every route and the behaviour includes the
    // optional log hook.
    server_ = std::make_unique<HttpServer>(router_, tls_.get(), options.httpPort, options.httpsPort,
                                           behaviour);
}

Market::~Market() {
    // The server stops first, so no answer is in flight when the folder holding the CA file is
    // removed. remove_all errors are deliberately ignored.
    server_.reset();
    if (!ownDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownDir_, ignored);
    }
}

} // namespace caskwell::market
