#pragma once
// How long downloads may take. A dead or stalled server must never hang a worker for good; the
// defaults suit the marketplaces, tests set short ones.

#include <chrono>

namespace caskwell {

struct WebLimits {
    // fetch: establishing the connection, name lookup and TLS handshake included.
    std::chrono::milliseconds connect{30'000};
    // fetch: the longest wait without receiving a byte.
    std::chrono::seconds idle{60};
    // fallbackFetch and imageRefetch: each phase (connecting, then every wait for data).
    std::chrono::seconds otherPathsPhase{15};
    // timedDownload: the whole exchange.
    std::chrono::milliseconds timedDownload{90'000};
};

WebLimits webLimits();
void setWebLimits(const WebLimits& limits);

} // namespace caskwell
