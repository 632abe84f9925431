#pragma once
// The sample marketplace: one local server, plain HTTP and HTTPS on 127.0.0.1, that plays the
// remote services. It makes a throw-away TLS identity at start-up and writes the certificate of
// its authority to a PEM file that clients trust as an extra CA file.

#include "market/http_server.h"
#include "market/router.h"
#include "market/security_check.h"
#include "market/tls_identity.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace caskwell::market {

struct MarketOptions {
    int httpPort = 0;  // 0: a free port
    int httpsPort = 0; // 0: a free port
    // Where the CA file goes; empty: a fresh temporary folder, removed when the market stops.
    std::filesystem::path dir;
    // Latency and failures on purpose, for every request.
    ServerBehaviour behaviour;
    // The first `securityChecks` requests of the item securityCheckOfferId get the security
    // check page, which names `securityCheckHost` (empty: this marketplace's own check form on
    // "localhost" and its HTTP port, as sampleServiceHosts names it).
    int securityChecks = 0;
    std::string securityCheckHost;
    // The recurring check (security_check.h): after every `securityEvery` item pages (0: never)
    // until passed, or until `securityLiftsAfter` passed (zero: never).
    int securityEvery = 0;
    std::chrono::milliseconds securityLiftsAfter{0};
    // Told of every request: a line with the time since the start in milliseconds, the method,
    // the target, the status and, for a security-check page, "security-check".
    std::function<void(const std::string& line)> requestLog;
    // Item pages at the size real ones have, for the benchmarks (real_size_pages.h).
    bool realSizeItemPages = false;
};

class Market {
public:
    // Starts serving; throws std::runtime_error when it cannot.
    explicit Market(const MarketOptions& options = {});
    ~Market();
    Market(const Market&) = delete;
    Market& operator=(const Market&) = delete;

    int httpPort() const { return server_->httpPort(); }
    int httpsPort() const { return server_->httpsPort(); }
    const std::filesystem::path& caFile() const { return caFile_; }
    std::string httpBase() const { return "http://127.0.0.1:" + std::to_string(httpPort()); }
    std::string httpsBase() const { return "https://127.0.0.1:" + std::to_string(httpsPort()); }

    std::uint64_t requestCount() const { return server_->requestCount(); }
    // Requests so far whose target (path and query as sent) starts with `prefix`.
    std::uint64_t requestCount(std::string_view prefix) const {
        return server_->requestCount(prefix);
    }
    // Missing-category notices received so far.
    std::uint64_t noticeCount() const { return requestCount("/cskw_api/mem.php"); }

    // The next `count` requests of the item securityCheckOfferId get the security check page.
    void requireSecurityChecks(int count) { securityCheck_.require(count); }
    int openConnections() const { return server_->openConnections(); }

private:
    std::filesystem::path ownDir_; // the temporary folder made for the CA file, if any
    std::filesystem::path caFile_;
    TlsIdentity identity_;
    TlsContext tls_;
    SecurityCheck securityCheck_;
    Router router_;
    std::unique_ptr<HttpServer> server_;
};

} // namespace caskwell::market
