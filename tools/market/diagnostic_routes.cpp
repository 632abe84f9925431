// The diagnostic routes, all below "/diag/":
//   echo[/anything]        the request's head as received, a blank line, then its body
//   set-cookie?h=V&h=V...  one Set-Cookie header for every h, given exactly
//   many-cookies?count=N&size=S  N cookies c0..c(N-1), each with a value of S letters
//   redirect?code=C&to=U   answers status C (302 when absent) with Location U
//   stall                  never answers
//   stall-body?bytes=N     announces 2N bytes of body, sends N, then waits
//   fail                   closes the connection without answering
//   big?bytes=N            a body of N bytes
//   login?next=P           sets the cookie member=yes and redirects to P (default members)
//   members                "welcome member" with that cookie, "please log in" without it
//   flaky?key=K&kind=F&fails=N  the first N requests of key K fail as F (reset, cut, not-http,
//                          or a status number), the later ones answer "ok"; a failing status
//                          carries "Retry-After: S" with &retry-after=S
//   endless                a chunked body that never ends
#include "market/route_groups.h"

#include <charconv>
#include <map>
#include <mutex>
#include <string>

namespace caskwell::market {

namespace {

std::size_t numberParameter(const Request& request, std::string_view name, std::size_t fallback) {
    const std::string text = request.queryValue(name);
    std::size_t value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void plainText(Response& response, std::string body) {
    response.addHeader("Content-Type", "text/plain");
    response.body = std::move(body);
}

std::string patternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// How often each key of the flaky route was asked for.
std::uint64_t flakyRequestNumber(const std::string& key) {
    static std::mutex mutex;
    static std::map<std::string, std::uint64_t, std::less<>> counts;
    std::lock_guard lock(mutex);
    return ++counts[key];
}

void answerFlaky(const Request& request, Response& response) {
    plainText(response, "ok");
    if (flakyRequestNumber(request.queryValue("key")) > numberParameter(request, "fails", 0))
        return;
    const std::string kind = request.queryValue("kind");
    if (kind == "reset") {
        response.fault = Fault::Reset;
    } else if (kind == "cut") {
        response.body = patternBytes(1000);
        response.fault = Fault::CutBody;
    } else if (kind == "not-http") {
        response.fault = Fault::NotHttp;
    } else {
        response.status = static_cast<int>(numberParameter(request, "kind", 500));
        response.body = "failed " + kind;
        if (const std::string wait = request.queryValue("retry-after"); !wait.empty())
            response.addHeader("Retry-After", wait);
    }
}

} // namespace

void addDiagnosticRoutes(Router& router) {
    router.addPrefix("/diag/echo", [](const Request& request, Response& response) {
        plainText(response, request.head + "\r\n\r\n" + request.body);
    });
    router.add("/diag/set-cookie", [](const Request& request, Response& response) {
        for (std::string& value : request.queryValues("h"))
            response.addHeader("Set-Cookie", std::move(value));
        plainText(response, "cookies set");
    });
    router.add("/diag/many-cookies", [](const Request& request, Response& response) {
        const std::size_t count = numberParameter(request, "count", 100);
        const std::string value(numberParameter(request, "size", 40), 'v');
        for (std::size_t i = 0; i < count; ++i)
            response.addHeader("Set-Cookie", "c" + std::to_string(i) + "=" + value + "; Path=/");
        plainText(response, std::to_string(count) + " cookies set");
    });
    router.add("/diag/redirect", [](const Request& request, Response& response) {
        response.status = static_cast<int>(numberParameter(request, "code", 302));
        response.addHeader("Location", request.queryValue("to"));
        plainText(response, "redirecting");
    });
    router.add("/diag/stall",
               [](const Request&, Response& response) { response.fault = Fault::Stall; });
    router.add("/diag/stall-body", [](const Request& request, Response& response) {
        const std::size_t sent = numberParameter(request, "bytes", 1000);
        response.body = patternBytes(2 * sent);
        response.fault = Fault::StallBody;
        response.stallAfter = sent;
    });
    router.add("/diag/flaky", answerFlaky);
    router.add("/diag/endless",
               [](const Request&, Response& response) { response.fault = Fault::Endless; });
    router.add("/diag/fail",
               [](const Request&, Response& response) { response.fault = Fault::Close; });
    router.add("/diag/big", [](const Request& request, Response& response) {
        response.addHeader("Content-Type", "application/octet-stream");
        response.body = patternBytes(numberParameter(request, "bytes", 1 << 20));
    });
    router.add("/diag/login", [](const Request& request, Response& response) {
        const std::string next = request.queryValue("next");
        response.status = 302;
        response.addHeader("Set-Cookie", "member=yes; Path=/");
        response.addHeader("Location", next.empty() ? std::string("members") : next);
        plainText(response, "logged in");
    });
    router.add("/diag/members", [](const Request& request, Response& response) {
        const bool member = request.header("Cookie").find("member=yes") != std::string::npos;
        plainText(response, member ? "welcome member" : "please log in");
    });
}

} // namespace caskwell::market
