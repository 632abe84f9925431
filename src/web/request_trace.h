#pragma once
// Each exchange the web client makes, told to whoever watches (caskwell-cli --verbose): the
// address as a log may show it, the status, the size of the body and the time it took.

#include "result/outcome.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace caskwell {

struct RequestTrace {
    std::string method;    // "GET", "POST" or "HEAD"
    std::string address;   // logAddress() of the address asked for
    long status = 0;       // 0 when no answer came
    std::size_t bytes = 0; // of the body that arrived
    std::chrono::milliseconds time{0};
    OutcomeKind failure = OutcomeKind::Done; // why no whole answer came
};

using RequestWatcher = std::function<void(const RequestTrace&)>;

// The watcher of the process: set before the first request and left alone while requests run.
void watchRequests(RequestWatcher watcher);
bool requestsWatched();
// Called by the transfer after each exchange, each hop of a redirect included.
void traceRequest(const RequestTrace& trace);

// "GET http://a.example/p 200 1234 字节 12 毫秒"; the outcome's words in place of the status
// when no whole answer came.
std::string requestTraceLine(const RequestTrace& trace);

// `url` as a log may show it: no user name or password, no fragment, and the value of every
// query field whose name speaks of a secret (token, password, session, cookie, …) as "***".
// The text as it was when it is no address.
std::string logAddress(std::string_view url);

} // namespace caskwell
