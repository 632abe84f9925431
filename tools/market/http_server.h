#pragma once
// The marketplace's server core: plain HTTP and HTTPS listeners on 127.0.0.1, one thread per
// connection, keep-alive, and the faults a route may ask for (close at once, never answer, stall
// in the body). Stopping it ends every connection, stalled ones included.

#include "market/router.h"

#include <openssl/ssl.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace caskwell::market {

class HttpServer {
public:
    // Listens at the given ports (0: a free one), HTTPS only with a context; throws
    // std::runtime_error when a port cannot be used. `router` and `tls` must outlive the server.
    HttpServer(const Router& router, SSL_CTX* tls, int httpPort, int httpsPort);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }

    // Requests read so far.
    std::uint64_t requestCount() const { return requestCount_.load(); }
    // Connections accepted and not yet closed.
    int openConnections() const;

private:
    struct Connection;
    void acceptLoop();
    void serve(Connection& connection);
    void answer(const Request& request, Response& response) const;
    void stop();

    const Router& router_;
    SSL_CTX* tls_;
    int httpListener_ = -1;
    int httpsListener_ = -1;
    int httpPort_ = 0;
    int httpsPort_ = 0;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> requestCount_{0};
    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Connection>> connections_;
    std::thread acceptThread_;
};

} // namespace caskwell::market
