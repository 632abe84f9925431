/*
 * Paces requests per host. The constructor turns the named hosts into an exact host list and a
 * list of registrable domains, and paces() checks a URL against both. pace() reserves the next
 * free slot for the URL's host while holding the mutex, then sleeps outside it. Each reservation
 * moves that host's next free time one gap, scaled by a random factor between 0.9 and 1.1, past
 * the slot it took, so concurrent callers queue up in turn. Waits go through waitInSlices, so a
 * stop can end them early.
 */
#include "web/request_pacer.h"

#include "text/text_search.h"
#include "web/public_suffix.h"
#include "web/sliced_wait.h"
#include "web/url.h"

#include <algorithm>
#include <random>

namespace caskwell {

namespace {

// The name a person could register that `host` (no port) lies under: "1688.com" for
// "detail.1688.com"; empty for an address or a name that is a public suffix itself.
std::string registrableDomain(std::string_view host) {
    // A bracketed IPv6 literal, or a name made only of digits and dots such as an IPv4 address,
    // has no registrable domain.
    if (host.empty() || host.front() == '[' ||
        std::ranges::all_of(host, [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return {};
    std::string_view domain = host;
    // Walks up one label at a time. For "detail.1688.com" the parent is "1688.com", then "com";
    // once "com" is a public suffix, "1688.com" is returned, unless it is a suffix itself.
    for (std::size_t dot = domain.find('.'); dot != std::string_view::npos;
         dot = domain.find('.')) {
        const std::string_view parent = domain.substr(dot + 1);
        if (isPublicSuffix(parent))
            return isPublicSuffix(domain) ? std::string() : std::string(domain);
        domain = parent;
    }
    return {};
}

// "a.1688.com" is under "1688.com" but "x1688.com" is not, because the character before the match
// must be a dot.
bool under(std::string_view host, std::string_view domain) {
    return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                              host[host.size() - domain.size() - 1] == '.');
}

} // namespace

RequestPacer::RequestPacer(double pagesPerSecond, const std::vector<std::string>& pageHosts)
    : gap_(std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::duration<double>(1.0 / pagesPerSecond))) {
    for (const std::string& named : pageHosts) {
        const std::string host = lowerAscii(named);
        if (host.empty())
            continue;
        hosts_.push_back(host);
        const std::string domain = registrableDomain(urlHost("http://" + host));
        if (!domain.empty() && std::ranges::find(domains_, domain) == domains_.end())
            domains_.push_back(domain);
    }
}

bool RequestPacer::paces(std::string_view url) const {
    // Exact match first, keyed with the port (the true argument); failing that, any host under a
    // named domain, compared without the port.
    if (std::ranges::find(hosts_, urlHost(url, true)) != hosts_.end())
        return true;
    const std::string host = urlHost(url);
    return std::ranges::any_of(domains_,
                               [&](const std::string& domain) { return under(host, domain); });
}

bool RequestPacer::pace(std::string_view url, const std::function<bool()>& goOn) {
    if (!paces(url))
        return true;
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_real_distribution<double> spread(0.9, 1.1);
    Clock::time_point at;
    {
        const std::lock_guard lock(mutex_);
        // Keyed by host with port. A new entry starts at the clock's epoch, so the first request
        // to a host goes at once.
        Clock::time_point& next = next_[urlHost(url, true)];
        at = std::max(next, Clock::now());
        // The slot is taken before the sleep, so another thread asking for the same host meanwhile
        // gets the slot after this one.
        next = at + std::chrono::duration_cast<Clock::duration>(gap_ * spread(random));
    }
    // Rounded up to whole milliseconds and never negative. A slot already past gives a zero wait,
    // which still asks goOn once.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
        std::max(at - Clock::now(), Clock::duration{}));
    return waitInSlices(wait, goOn);
}

} // namespace caskwell
