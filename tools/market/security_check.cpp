#include "market/security_check.h"

#include "market/offer_pages.h"
#include "market/sample_items.h"
#include "text/gbk_codec.h"

namespace caskwell::market {

bool SecurityCheck::take() {
    int remaining = remaining_.load();
    while (remaining > 0)
        if (remaining_.compare_exchange_weak(remaining, remaining - 1))
            return true;
    return false;
}

void addSecurityCheckRoute(Router& router, SecurityCheck& check) {
    const std::string path = "/offer/" + std::string(securityCheckOfferId) + ".html";
    router.add(path, [&check](const Request& request, Response& response) {
        if (!check.take()) {
            answerItemPage(request, response);
            return;
        }
        response.addHeader("Content-Type", "text/html;charset=GBK");
        const std::string itemAddress =
            (request.secure ? request.httpsBase : request.httpBase) + request.target;
        response.body = toGbk(securityCheckPageText(check.host(), itemAddress));
    });
}

} // namespace caskwell::market
