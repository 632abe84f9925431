#pragma once
// The item routes of the sample marketplace answered in-process, without sockets: a request is
// made from a target and handed to a router that holds those routes.

#include "market/route_groups.h"
#include "market/router.h"
#include "text/gbk_codec.h"

#include <string>
#include <string_view>

namespace caskwell::market {

inline constexpr std::string_view testHttpBase = "http://127.0.0.1:8080";
inline constexpr std::string_view testHttpsBase = "https://127.0.0.1:8443";

inline const Router& itemRouter() {
    static const Router router = [] {
        Router made;
        addItemRoutes(made);
        return made;
    }();
    return router;
}

// The answer to `target` (a path with its query, or an address of either base).
inline Response serve(std::string_view target) {
    for (const std::string_view base : {testHttpBase, testHttpsBase})
        if (target.starts_with(base))
            target.remove_prefix(base.size());
    Request request;
    request.method = "GET";
    request.target = target;
    const std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string_view::npos)
        request.query = target.substr(question + 1);
    request.httpBase = testHttpBase;
    request.httpsBase = testHttpsBase;
    Response response;
    itemRouter().dispatch(request, response);
    return response;
}

// The body of the answer to `target` read as GBK text.
inline std::string servedText(std::string_view target) {
    return fromGbk(serve(target).body);
}

} // namespace caskwell::market
