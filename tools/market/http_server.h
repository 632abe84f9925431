#pragma once
// The marketplace's server core: plain HTTP and HTTPS listeners on 127.0.0.1, one thread per
// connection, keep-alive, and the faults a route may ask for (close at once, never answer, stall
// in the body). Stopping it ends every connection, stalled ones included.

#include "market/router.h"

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace caskwell::market {

// How the server misbehaves on purpose, for every route alike.
struct ServerBehaviour {
    std::chrono::milliseconds latency{0}; // waited before each request is answered
    // Requests whose path starts with one of these are answered by closing the connection.
    std::vector<std::string> failingPaths;
    // Every failEvery-th request (counted over the whole server) is answered by closing the
    // connection; 0: none.
    std::uint64_t failEvery = 0;
    // The fault mode (fault_mode.h): this share of the requests (0 to 1), chosen by the seed, is
    // answered by a reset, a cut body, a picture cut without a length, status 503 or bytes that
    // are no HTTP.
    double faultRate = 0;
    std::uint64_t faultSeed = 0;
    // Told of every request with its answer, once the answer is decided (a request log).
    std::function<void(const Request&, const Response&)> onAnswer;
};

class HttpServer {
public:
    // Listens at the given ports (0: a free one), HTTPS only with a context; throws
    // std::runtime_error when a port cannot be used. `router` and `tls` must outlive the server.
    HttpServer(const Router& router, SSL_CTX* tls, int httpPort, int httpsPort,
               ServerBehaviour behaviour = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }

    // Requests read so far.
    std::uint64_t requestCount() const { return requestCount_.load(); }
    // Requests read so far whose target (path and query as sent) starts with `prefix`.
    std::uint64_t requestCount(std::string_view prefix) const;
    // Connections accepted and not yet closed.
    int openConnections() const;

private:
    struct Connection;
    void acceptLoop();
    void serve(Connection& connection);
    void answer(const Request& request, Response& response);
    bool failsOnPurpose(const Request& request, std::uint64_t number) const;
    void stop();

    const Router& router_;
    SSL_CTX* tls_;
    const ServerBehaviour behaviour_;
    int httpListener_ = -1;
    int httpsListener_ = -1;
    int httpPort_ = 0;
    int httpsPort_ = 0;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> requestCount_{0};
    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Connection>> connections_;
    mutable std::mutex countMutex_;
    std::map<std::string, std::uint64_t, std::less<>> targetCounts_;
    std::thread acceptThread_;
};

} // namespace caskwell::market
