// The offer-publishing page, the standard-product service and the sample items of the Business
// Assistant path (offer_publishing_fixtures.h, offer_publishing_items.h).
#include "market/offer_publishing_fixtures.h"
#include "market/offer_publishing_items.h"
#include "market/route_groups.h"
#include "text/gbk_codec.h"

namespace caskwell::market {

namespace {

// Every answer in this file goes through here, so the charset named in Content-Type and the body's
// encoding by toGbk always match. Callers pass UTF-8 text.
void gbkPage(Response& response, std::string_view contentType, std::string_view text) {
    response.addHeader("Content-Type", std::string(contentType) + ";charset=GBK");
    response.body = toGbk(text);
}

} // namespace

void addOfferPublishingRoutes(Router& router) {
    router.add("/offer/post/fill_product_info.htm", [](const Request& request, Response& response) {
        // Other methods get a bare 405 with no body and no Content-Type.
        if (request.method != "POST") {
            response.status = 405;
            return;
        }
        // The checks on account cookies, token, session cookie and referrer all happen in
        // offerPublishingAnswer. This route only hands over the body and the two headers.
        gbkPage(response, "text/html",
                offerPublishingAnswer(request.body, request.header("Cookie"),
                                      request.header("Referer")));
    });
    // The login browser's page: one button that signs the browser in.
    router.add("/member/login.jhtml", [](const Request&, Response& response) {
        // The form's GET action is offerSignInPath, so pressing the button reaches the route
        // below, which sets the session cookie.
        gbkPage(response, "text/html",
                "<html><head><meta charset=\"gbk\" /><title>会员登录</title></head><body>"
                "<h3>示例市场 会员登录</h3><form method=\"get\" action=\"" +
                    std::string(offerSignInPath) +
                    "\"><button type=\"submit\">登录示例账号</button></form></body></html>");
    });
    // Any method signs in. Path=/ makes the browser send the cookie with the later post to
    // /offer/post/fill_product_info.htm.
    router.add(std::string(offerSignInPath), [](const Request&, Response& response) {
        response.addHeader("Set-Cookie", std::string(offerSessionCookie) + "; Path=/");
        gbkPage(response, "text/html", "<html><body>登录成功</body></html>");
    });
    // The three query values are passed through unchanged. The reply is wrapped in the given
    // callback.
    router.add("/spu/ajax/getLevelInfoByPath.htm", [](const Request& request, Response& response) {
        gbkPage(response, "application/javascript",
                standardProductAnswer(request.queryValue("callback"), request.queryValue("catId"),
                                      request.queryValue("pathValues")));
    });
    // Two exact routes per item. The lambdas capture the item by reference, which stays valid
    // because bizSampleItems returns a static table.
    for (const BizSampleItem& item : bizSampleItems()) {
        router.add("/offer/" + item.offerId + ".html",
                   [&item](const Request& request, Response& response) {
                       // The HTTPS base is used, so the picture and description addresses on the
                       // page point at the HTTPS server.
                       gbkPage(response, "text/html", bizItemPage(item, request.httpsBase));
                   });
        router.add("/desc/biz/" + item.offerId + ".js",
                   [&item](const Request& request, Response& response) {
                       gbkPage(response, "application/javascript",
                               bizDescriptionDocument(item, request.httpsBase));
                   });
    }
}

} // namespace caskwell::market
