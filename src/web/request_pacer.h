#pragma once
// Keeps the requests to the marketplace's page hosts below a rate, each host on its own, over
// every thread that requests through it: a marketplace that sees pages asked for faster than a
// person reads them puts its security check in front of them.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

class RequestPacer {
public:
    using Clock = std::chrono::steady_clock;

    // At most `pagesPerSecond` requests a second (more than 0) to each of `pageHosts` ("host" or
    // "host:port", as services.ini names them) and to every host under the domain a named host
    // belongs to (the list and shop pages beside the item pages); the gaps vary by a tenth either
    // way, so they do not tick like a machine.
    RequestPacer(double pagesPerSecond, const std::vector<std::string>& pageHosts);

    // Whether requests to `url` are paced.
    bool paces(std::string_view url) const;
    // Waits until a request to `url` may go, when it is paced. False as soon as `goOn` says to
    // stop waiting (asked every 50 ms).
    bool pace(std::string_view url, const std::function<bool()>& goOn);

private:
    const std::chrono::nanoseconds gap_;
    std::vector<std::string> hosts_;   // with their ports
    std::vector<std::string> domains_; // the registrable domains of the named hosts
    std::mutex mutex_;                 // guards next_
    std::map<std::string, Clock::time_point, std::less<>> next_; // per host: the next free time
};

} // namespace caskwell
