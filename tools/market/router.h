#pragma once
// Which route answers a request: an exact path first, else the longest matching path prefix.
// Route groups live in their own files and are registered through addMarketRoutes (route_groups.h).

#include "market/http_message.h"

#include <functional>
#include <map>
#include <string>

namespace caskwell::market {

using Handler = std::function<void(const Request&, Response&)>;

class Router {
public:
    void add(std::string path, Handler handler);
    void addPrefix(std::string prefix, Handler handler);

    // Answers `request` through its route; 404 when there is none.
    void dispatch(const Request& request, Response& response) const;

private:
    std::map<std::string, Handler, std::less<>> exact_;
    std::map<std::string, Handler, std::less<>> prefixes_;
};

} // namespace caskwell::market
