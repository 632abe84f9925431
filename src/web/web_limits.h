#pragma once
// How long downloads may take, how large an answer may be and how often a download that failed
// on the way is tried again. A dead, stalled or endless server must never hang a worker for good
// nor fill its memory; the defaults suit the marketplaces, tests set short ones. Each web client
// (web.h) holds its own.

#include <chrono>
#include <cstddef>
#include <memory>

namespace caskwell {

class RequestPacer;

struct WebLimits {
    // fetch: establishing the connection, name lookup and TLS handshake included.
    std::chrono::milliseconds connect{30'000};
    // fetch: the longest wait without receiving a byte.
    std::chrono::seconds idle{60};
    // fetch: the whole exchange, redirects included.
    std::chrono::milliseconds total{300'000};
    // fallbackFetch and imageRefetch: each phase (connecting, then every wait for data).
    std::chrono::seconds fallbackPhase{15};
    // timedDownload: the whole exchange.
    std::chrono::milliseconds timedDownload{90'000};
    // The largest answer body of a page or a service, and of a picture.
    std::size_t pageBytes = 32u << 20;
    std::size_t pictureBytes = 16u << 20;
    // A download that failed on the way is tried this many more times, after waits that start
    // at `retryDelay` and double each time (with a little jitter).
    int retries = 3;
    std::chrono::milliseconds retryDelay{500};
    // A 429 or 503 answer that says when to come back (Retry-After) is tried again after that
    // wait, at most this long, instead of the growing one.
    std::chrono::seconds retryAfterMax{60};
    // Keeps page requests to the marketplace's page hosts below a rate, shared by every copy of
    // these limits, so over all threads; none: no limit. Pictures are not paced.
    std::shared_ptr<RequestPacer> pacer;
};

} // namespace caskwell
