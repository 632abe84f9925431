/*
 * Serves the marketplace's security check: the check page that stands in for item pages, the form
 * that passes it, and that form's answer. The answer sets the pass cookie and redirects back.
 * SecurityCheck keeps two independent states: an atomic count of wanted checks for the one
 * security-check item, and a mutex-guarded count of served item pages together with the time a
 * recurring check began. addSecurityCheckRoute puts both in front of the item page handler, which
 * runs only when neither state asks for the check.
 */
#include "market/security_check.h"

#include "market/offer_pages.h"
#include "market/sample_items.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"

namespace caskwell::market {

namespace {

void answerCheckPage(const SecurityCheck& check, const Request& request, Response& response) {
    response.addHeader("Content-Type", "text/html;charset=GBK");
    response.addHeader(std::string(securityCheckMark), "1");
    const std::string itemAddress =
        (request.secure ? request.httpsBase : request.httpBase) + request.target;
    // The header promises GBK, so the page text is converted before it is sent.
    response.body = toGbk(securityCheckPageText(check.base(request), itemAddress));
}

std::string htmlEscaped(std::string_view text) {
    // Ampersands are replaced first, so the entities added afterwards are not escaped a second
    // time.
    std::string escaped = replaceAll(text, "&", "&amp;");
    escaped = replaceAll(escaped, "\"", "&quot;");
    escaped = replaceAll(escaped, "<", "&lt;");
    return replaceAll(escaped, ">", "&gt;");
}

// The check form: its answer goes to the item host (127.0.0.1), so the cookie it sets is the
// item host's.
void answerCheckForm(const Request& request, Response& response) {
    response.addHeader("Content-Type", "text/html;charset=UTF-8");
    response.body = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\" />"
                    "<title>安全验证</title></head><body>\r\n"
                    "<p>亲，请拖动滑块完成验证</p>\r\n"
                    "<form id=\"check\" method=\"post\" action=\"" +
                    (request.secure ? request.httpsBase : request.httpBase) +
                    "/cskw_sec/pass\">"
                    "<input type=\"hidden\" name=\"smReturn\" value=\"" +
                    htmlEscaped(request.queryValue("smReturn")) +
                    "\" /><input type=\"submit\" value=\"验证\" /></form>\r\n</body></html>\r\n";
}

// The form's answer: the cookie, then back to the blocked page when it is one of ours.
void answerCheckPassed(SecurityCheck& check, const Request& request, Response& response) {
    check.pass();
    std::string back;
    for (const std::string& part : splitText(request.body, "&"))
        if (part.starts_with("smReturn="))
            back = percentDecode(std::string_view(part).substr(9));
    // Only addresses under this marketplace's own bases are followed; anything else, including a
    // missing value, goes to the HTTPS root.
    if (!back.starts_with(request.httpsBase + "/") && !back.starts_with(request.httpBase + "/"))
        back = request.httpsBase + "/";
    response.status = 302;
    response.addHeader("Set-Cookie", std::string(securityPassCookie) + "; Path=/");
    response.addHeader("Location", back);
}

} // namespace

std::string SecurityCheck::base(const Request& request) const {
    if (!host_.empty())
        return "https://" + host_;
    return replaceAll(request.httpBase, "http://127.0.0.1", "http://localhost");
}

bool SecurityCheck::take() {
    int remaining = remaining_.load();
    // On failure compare_exchange_weak reloads `remaining`, so the loop retries with the current
    // count and never takes it below zero.
    while (remaining > 0)
        if (remaining_.compare_exchange_weak(remaining, remaining - 1))
            return true;
    return false;
}

bool SecurityCheck::checks(const Request& request) {
    // These checks run before the lock is taken, so cookie holders and a disabled play cost no
    // locking.
    if (every_ <= 0 || contains(request.header("Cookie"), securityPassCookie))
        return false;
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (since_ && liftsAfter_.count() > 0 && now - *since_ >= liftsAfter_) {
        since_.reset();
        served_ = 0;
    }
    if (since_)
        return true;
    // With every_ 3, the first three uncookied pages raise served_ to 3 and pass. The fourth
    // starts the check, and so does each page after it until pass() or the lift.
    if (served_ >= every_) {
        since_ = now;
        return true;
    }
    ++served_;
    return false;
}

void SecurityCheck::pass() {
    std::lock_guard lock(mutex_);
    since_.reset();
    served_ = 0;
}

void addSecurityCheckRoute(Router& router, SecurityCheck& check, Handler itemPage) {
    const std::string path = "/offer/" + std::string(securityCheckOfferId) + ".html";
    router.add(path, [&check, itemPage](const Request& request, Response& response) {
        // When take() succeeds, checks() is skipped, so that request does not count toward the
        // recurring play.
        if (check.take() || check.checks(request))
            answerCheckPage(check, request, response);
        else
            itemPage(request, response);
    });
    // The lambdas keep `check` by reference, which is why it must outlive the router, and copy
    // `itemPage`.
    router.addPrefix("/offer/", [&check, itemPage](const Request& request, Response& response) {
        if (check.checks(request))
            answerCheckPage(check, request, response);
        else
            itemPage(request, response);
    });
    router.add("/query.htm", answerCheckForm);
    router.add("/cskw_sec/pass", [&check](const Request& request, Response& response) {
        answerCheckPassed(check, request, response);
    });
}

} // namespace caskwell::market
