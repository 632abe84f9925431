/*
 * Maps request paths to handlers. dispatch tries an exact path first, then the longest registered
 * prefix, and otherwise answers a plain-text 404 that names the path.
 */
#include "market/router.h"

namespace caskwell::market {

void Router::add(std::string path, Handler handler) {
    // Registering a path again replaces the earlier handler.
    exact_.insert_or_assign(std::move(path), std::move(handler));
}

void Router::addPrefix(std::string prefix, Handler handler) {
    prefixes_.insert_or_assign(std::move(prefix), std::move(handler));
}

void Router::dispatch(const Request& request, Response& response) const {
    // An exact path wins even when a longer prefix would also match.
    if (const auto route = exact_.find(request.path); route != exact_.end()) {
        route->second(request, response);
        return;
    }
    const Handler* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, handler] : prefixes_) {
        // With "/offer/" and "/offer/8" both registered, "/offer/8000001.html" goes to "/offer/8".
        if (request.path.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
            best = &handler;
            bestLength = prefix.size();
        }
    }
    if (best) {
        (*best)(request, response);
        return;
    }
    response.status = 404;
    response.addHeader("Content-Type", "text/plain");
    response.body = "not found: " + request.path;
}

} // namespace caskwell::market
