/*
 * Runs a loopback HTTP and HTTPS server for tests. The constructor binds the listeners and a wake
 * pipe and starts an accept thread; every accepted socket becomes a Connection with its own thread
 * running serve, which reads each request head and body, passes the request to answer for
 * counting, latency, deliberate failures and routing, then writes the response or acts out its
 * fault. connections_ is guarded by mutex_ and the per-target counts by countMutex_. stop, run by
 * the destructor, sets stopping_, wakes the accept thread through the pipe, shuts down the open
 * sockets so blocked waits end, and joins every thread before closing the listeners.
 */
#include "market/http_server.h"

#include "market/fault_mode.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

namespace caskwell::market {

namespace {

// A head longer than headLimit gets status 431; a Content-Length above bodyLimit ends the
// connection unanswered.
constexpr std::size_t headLimit = 64 * 1024;
constexpr std::size_t bodyLimit = 64 * 1024 * 1024;
// Polls last at most 100 ms so that stopping_ is rechecked that often; 300 such slices make the 30
// s idle limit.
constexpr int pollSliceMs = 100;
constexpr int idleSliceLimit = 300; // a kept-alive connection waits 30 s for its next request

// Binds loopback only; with port 0 the kernel picks a free port, which getsockname reads back into
// boundPort.
int listenOn(int port, int& boundPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("cannot create a socket");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 128) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    boundPort = ntohs(address.sin_port);
    return fd;
}

// A write to a connection the client has closed must fail, not end the process.
void ignoreBrokenPipesOnThisThread() {
    // Signal masks are per thread, so each thread that writes to sockets calls this; the mask is
    // what covers SSL_write, which does not pass MSG_NOSIGNAL.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

} // namespace

// fd becomes -1 under mutex_ once closed, and finished tells the accept loop that the thread may
// be joined.
struct HttpServer::Connection {
    int fd = -1;
    bool secure = false;
    SSL* ssl = nullptr;
    std::atomic<bool> finished{false};
    std::thread thread;
};

namespace {

bool isPictureAnswer(const Response& response) {
    return std::ranges::any_of(response.headers, [](const auto& field) {
        // The name is compared exactly, in the letter case the routes use when they add it.
        return field.first == "Content-Type" && field.second.starts_with("image/");
    });
}

enum class Wait { Ready, Stopped, TimedOut };

// POLLRDHUP counts the peer's closing as readable, so the following read sees the end and returns
// false.
Wait waitReadable(int fd, const std::atomic<bool>& stopping, int slices) {
    for (int slice = 0; slice < slices; ++slice) {
        if (stopping.load())
            return Wait::Stopped;
        pollfd entry{fd, POLLIN | POLLRDHUP, 0};
        const int ready = ::poll(&entry, 1, pollSliceMs);
        if (ready > 0)
            return Wait::Ready;
        if (ready < 0 && errno != EINTR)
            return Wait::Ready; // let the read report the failure
    }
    return Wait::TimedOut;
}

// Some bytes of the connection appended to `buffer`; false when it closed, failed, went quiet
// for too long or the server is stopping.
bool receiveMore(int fd, SSL* ssl, std::string& buffer, const std::atomic<bool>& stopping) {
    char chunk[16 * 1024];
    for (;;) {
        // Bytes OpenSSL has already decrypted do not show on the socket, so polling first could
        // wait for data that is already at hand.
        if (!(ssl && SSL_pending(ssl) > 0) &&
            waitReadable(fd, stopping, idleSliceLimit) != Wait::Ready)
            return false;
        if (!ssl) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        const int got = SSL_read(ssl, chunk, sizeof chunk);
        if (got > 0) {
            buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        // WANT_READ means the socket held only part of a TLS record, so the loop waits for more.
        if (SSL_get_error(ssl, got) != SSL_ERROR_WANT_READ)
            return false;
    }
}

bool sendAll(int fd, SSL* ssl, std::string_view data) {
    while (!data.empty()) {
        // Pieces of at most 1 MiB keep the length within SSL_write's int; a partial send resumes
        // where it stopped.
        const std::size_t piece = std::min<std::size_t>(data.size(), 1 << 20);
        const long sent = ssl ? SSL_write(ssl, data.data(), static_cast<int>(piece))
                              : ::send(fd, data.data(), piece, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Holds a stalled exchange open until the client gives up (closes or sends anything) or the
// server stops.
void stallUntilClientLeaves(int fd, const std::atomic<bool>& stopping) {
    // Any readable event, data or close, ends the stall, as does stopping_.
    while (waitReadable(fd, stopping, idleSliceLimit) == Wait::TimedOut) {
    }
}

// Sends filler until the client leaves or the server stops; as chunks when `chunked`.
void streamUntilClientLeaves(int fd, SSL* ssl, bool chunked, const std::atomic<bool>& stopping) {
    const std::string filler(64 * 1024, 'x');
    // "10000" is hex for 65536, the filler's exact size, so every chunk is well formed.
    const std::string piece = chunked ? "10000\r\n" + filler + "\r\n" : filler;
    while (!stopping.load() && sendAll(fd, ssl, piece)) {
    }
}

// HTTP/1.0 closes unless Connection contains "eep-alive", which catches both "Keep-Alive" and
// "keep-alive"; HTTP/1.1 closes only on exactly "close" or "Close".
bool wantsClose(const Request& request) {
    const std::string connection = request.header("Connection");
    if (request.version == "HTTP/1.0")
        return connection.find("eep-alive") == std::string::npos;
    return connection == "close" || connection == "Close";
}

} // namespace

HttpServer::HttpServer(const Router& router, SSL_CTX* tls, int httpPort, int httpsPort,
                       ServerBehaviour behaviour)
    : router_(router), tls_(tls), behaviour_(std::move(behaviour)) {
    httpListener_ = listenOn(httpPort, httpPort_);
    // A throwing constructor runs no destructor, so the HTTP listener is closed here before
    // rethrowing.
    try {
        if (tls_)
            httpsListener_ = listenOn(httpsPort, httpsPort_);
    } catch (...) {
        ::close(httpListener_);
        throw;
    }
    // The pipe lets stop wake the accept loop, whose poll has no timeout.
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(httpListener_);
        if (httpsListener_ >= 0)
            ::close(httpsListener_);
        throw std::runtime_error("cannot create a pipe");
    }
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
    stop();
}

// Finished connections stay in the list until the next accept prunes them, so they are skipped
// here.
int HttpServer::openConnections() const {
    std::lock_guard lock(mutex_);
    int open = 0;
    for (const auto& connection : connections_)
        open += connection->finished.load() ? 0 : 1;
    return open;
}

void HttpServer::stop() {
    stopping_ = true;
    const char wake = 0;
    // The byte on the wake pipe ends the accept loop's poll; joining that thread first means no
    // connection is added while the list is walked.
    [[maybe_unused]] const ssize_t woken = ::write(wakePipe_[1], &wake, 1);
    acceptThread_.join();
    {
        std::lock_guard lock(mutex_);
        // Shutting down under mutex_ pairs with serve closing the fd under the same lock, so a
        // descriptor already closed (fd -1) is never touched.
        for (const auto& connection : connections_)
            if (connection->fd >= 0)
                ::shutdown(connection->fd, SHUT_RDWR);
    }
    // These joins run without the lock, since serve takes mutex_ as its last step; the list no
    // longer changes because the accept thread has ended.
    for (const auto& connection : connections_)
        connection->thread.join();
    ::close(httpListener_);
    if (httpsListener_ >= 0)
        ::close(httpsListener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void HttpServer::acceptLoop() {
    ignoreBrokenPipesOnThisThread();
    for (;;) {
        pollfd entries[3] = {
            {wakePipe_[0], POLLIN, 0}, {httpListener_, POLLIN, 0}, {httpsListener_, POLLIN, 0}};
        // Without an HTTPS listener only the first two entries are polled.
        const nfds_t count = httpsListener_ >= 0 ? 3 : 2;
        if (::poll(entries, count, -1) < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe ends the loop.
        if (stopping_.load() || entries[0].revents)
            return;
        for (nfds_t i = 1; i < count; ++i) {
            if (!(entries[i].revents & POLLIN))
                continue;
            const int fd = ::accept4(entries[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            const int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // A 30 s send timeout makes sendAll fail instead of blocking forever on a client that
            // stops reading.
            timeval sendLimit{30, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
            std::lock_guard lock(mutex_);
            // Connections whose serve has ended are joined and dropped here, on each new accept.
            std::erase_if(connections_, [](const std::unique_ptr<Connection>& connection) {
                if (!connection->finished.load())
                    return false;
                connection->thread.join();
                return true;
            });
            auto connection = std::make_unique<Connection>();
            connection->fd = fd;
            connection->secure = entries[i].fd == httpsListener_;
            // The reference stays valid because unique_ptr keeps the Connection at one address
            // while the list changes; fd and secure are set before the thread starts.
            Connection& started = *connection;
            connections_.push_back(std::move(connection));
            started.thread = std::thread([this, &started] { serve(started); });
        }
    }
}

std::uint64_t HttpServer::requestCount(std::string_view prefix) const {
    std::lock_guard lock(countMutex_);
    std::uint64_t count = 0;
    // targetCounts_ is ordered, so every target starting with prefix follows lower_bound
    // contiguously: "/offer/6" sums "/offer/600000000001.html" and "/offer/666000000002.html" and
    // stops at the first target that does not match.
    for (auto entry = targetCounts_.lower_bound(prefix);
         entry != targetCounts_.end() && entry->first.starts_with(prefix); ++entry)
        count += entry->second;
    return count;
}

bool HttpServer::failsOnPurpose(const Request& request, std::uint64_t number) const {
    // number counts every request across the server, so failEvery 3 closes on requests 3, 6, 9 and
    // so on; failingPaths match the path, not the query.
    if (behaviour_.failEvery != 0 && number % behaviour_.failEvery == 0)
        return true;
    return std::ranges::any_of(behaviour_.failingPaths, [&](const std::string& prefix) {
        return request.path.starts_with(prefix);
    });
}

void HttpServer::answer(const Request& request, Response& response) {
    // number counts all requests; occurrence counts repeats of this exact target and is passed
    // with the seed and target to injectedFault.
    const std::uint64_t number = ++requestCount_;
    std::uint64_t occurrence = 0;
    {
        std::lock_guard lock(countMutex_);
        occurrence = ++targetCounts_[request.target];
    }
    // Waited in slices, so that stopping the server is not held up by a long latency.
    const auto answerAt = std::chrono::steady_clock::now() + behaviour_.latency;
    while (!stopping_.load() && std::chrono::steady_clock::now() < answerAt)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            answerAt - std::chrono::steady_clock::now(), std::chrono::milliseconds(pollSliceMs)));
    // Deliberate failures come before the fault mode and routing, so such a request never reaches
    // the router.
    if (failsOnPurpose(request, number)) {
        response.fault = Fault::Close;
        return;
    }
    const InjectedFault injected =
        injectedFault(behaviour_.faultRate, behaviour_.faultSeed, request.target, occurrence);
    if (injected == InjectedFault::Unavailable) {
        response.status = 503;
        response.addHeader("Content-Type", "text/html");
        response.body = "<html><body><h1>503 Service Unavailable</h1></body></html>";
        return;
    }
    router_.dispatch(request, response);
    // An injected fault replaces any fault the route set; with none injected, the route's own
    // fault, such as Endless, stays.
    switch (injected) {
    case InjectedFault::Reset:
        response.fault = Fault::Reset;
        break;
    case InjectedFault::CutBody:
        // An empty body cannot be cut; a reset stands in for it.
        response.fault = response.body.size() < 2 ? Fault::Reset : Fault::CutBody;
        break;
    case InjectedFault::CutUnframed:
        // Only a picture is cut without a length: it shows the cut by its own end, where a page
        // cut that way could not be told from a whole one.
        response.fault = response.body.size() < 2    ? Fault::Reset
                         : isPictureAnswer(response) ? Fault::CutUnframed
                                                     : Fault::CutBody;
        break;
    case InjectedFault::NotHttp:
        response.fault = Fault::NotHttp;
        break;
    default:
        break;
    }
}

void HttpServer::serve(Connection& connection) {
    ignoreBrokenPipesOnThisThread();
    const int fd = connection.fd;
    SSL* ssl = nullptr;
    if (connection.secure) {
        // The 10 s receive timeout bounds SSL_accept's blocking reads; a failed handshake leaves
        // ssl null and the connection is closed unanswered.
        timeval handshakeLimit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &handshakeLimit, sizeof handshakeLimit);
        ssl = SSL_new(tls_);
        if (ssl && (SSL_set_fd(ssl, fd) != 1 || SSL_accept(ssl) != 1)) {
            SSL_free(ssl);
            ssl = nullptr;
        }
    }
    const std::string httpBase = "http://127.0.0.1:" + std::to_string(httpPort_);
    const std::string httpsBase = "https://127.0.0.1:" + std::to_string(httpsPort_);
    std::string buffer;
    bool open = !connection.secure || ssl != nullptr;
    while (open) {
        std::size_t headEnd;
        // Reads until the blank line appears, the head passes headLimit, or receiveMore gives up.
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos &&
               buffer.size() <= headLimit && receiveMore(fd, ssl, buffer, stopping_)) {
        }
        if (headEnd == std::string::npos) {
            // Only an overlong head gets a 431; a client that closed or went quiet gets nothing.
            if (buffer.size() > headLimit) {
                Response tooLarge;
                tooLarge.status = 431;
                sendAll(fd, ssl, responseHead(tooLarge, true));
            }
            break;
        }
        std::optional<Request> request =
            parseRequestHead(std::string_view(buffer).substr(0, headEnd));
        // Removes the head and its 4-byte blank line; the bytes after it stay as body or as the
        // next pipelined request.
        buffer.erase(0, headEnd + 4);
        Response response;
        if (!request) {
            response.status = 400;
            sendAll(fd, ssl, responseHead(response, true));
            break;
        }
        // Request bodies are framed only by Content-Length, so a chunked request gets 501.
        if (!request->header("Transfer-Encoding").empty()) {
            response.status = 501;
            sendAll(fd, ssl, responseHead(response, true));
            break;
        }
        const std::string lengthText = request->header("Content-Length");
        std::size_t length = 0;
        // A failed parse leaves length at 0: a missing or unreadable Content-Length means no body,
        // and "12abc" reads as 12.
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        if (length > bodyLimit)
            break;
        while (buffer.size() < length && receiveMore(fd, ssl, buffer, stopping_)) {
        }
        if (buffer.size() < length)
            break;
        request->body = buffer.substr(0, length);
        buffer.erase(0, length);
        request->secure = ssl != nullptr;
        request->httpBase = httpBase;
        request->httpsBase = httpsBase;

        answer(*request, response);
        // onAnswer sees the final response, injected fault included, before any byte is sent.
        if (behaviour_.onAnswer)
            behaviour_.onAnswer(*request, response);
        const bool closing = wantsClose(*request);
        switch (response.fault) {
        case Fault::Close:
            open = false;
            break;
        case Fault::Stall:
            stallUntilClientLeaves(fd, stopping_);
            open = false;
            break;
        case Fault::StallBody:
            if (sendAll(fd, ssl,
                        responseHead(response, false) +
                            response.body.substr(0, response.stallAfter)))
                stallUntilClientLeaves(fd, stopping_);
            open = false;
            break;
        case Fault::Reset: {
            const linger abort{1, 0}; // closing now sends a reset instead of an orderly end
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            open = false;
            break;
        }
        // Both send half the body after the head: a 1000-byte CutBody announces 1000 and sends
        // 500, while CutUnframed announces no length.
        case Fault::CutBody:
        case Fault::CutUnframed:
            sendAll(fd, ssl,
                    responseHead(response, true) +
                        response.body.substr(0, response.body.size() / 2));
            open = false;
            break;
        case Fault::NotHttp:
            sendAll(fd, ssl, "SSH-2.0-OpenSSH_8.4\r\nProtocol mismatch.\r\n");
            open = false;
            break;
        case Fault::Endless:
        case Fault::Huge:
            if (sendAll(fd, ssl, responseHead(response, true)))
                streamUntilClientLeaves(fd, ssl, response.fault == Fault::Endless, stopping_);
            open = false;
            break;
        case Fault::None:
            // A HEAD request gets the head, with the body's real length, but no body; the
            // connection stays open only if sending worked and the client did not ask to close.
            open = sendAll(fd, ssl,
                           responseHead(response, closing) +
                               (request->method == "HEAD" ? std::string() : response.body)) &&
                   !closing;
            break;
        }
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    // Closing and clearing fd under mutex_ keeps stop from shutting down a descriptor number that
    // may already be reused; finished is set last, after which the accept loop may join this
    // thread.
    std::lock_guard lock(mutex_);
    ::close(connection.fd);
    connection.fd = -1;
    connection.finished = true;
}

} // namespace caskwell::market
