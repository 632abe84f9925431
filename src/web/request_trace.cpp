/*
 * Holds the process's single request watcher in a function-local static, passes each trace to it
 * when one is set, and formats traces as log lines. Addresses are rebuilt from readUrl's parts
 * (scheme, host, a given port, target). Query fields with a secret-sounding name keep their name
 * but lose their value.
 */
#include "web/request_trace.h"

#include "result/outcome_words.h"
#include "text/text_search.h"
#include "text/text_split.h"
#include "web/url.h"

#include <array>

namespace caskwell {

namespace {

// A function-local static, so the watcher exists before first use; watchRequests replaces it
// without any lock.
RequestWatcher& watcher() {
    static RequestWatcher current;
    return current;
}

// Case-insensitive substring match, so "X-Auth-Id" matches through "auth" and "password" through
// "pass".
bool secretField(std::string_view name) {
    static constexpr std::array<std::string_view, 8> marks{"token",   "pass",   "pwd",  "secret",
                                                           "session", "cookie", "csrf", "auth"};
    const std::string lower = lowerAscii(name);
    for (std::string_view mark : marks)
        if (contains(lower, mark))
            return true;
    return false;
}

// Fields keep their order and are joined with "&". "a=1&token=x&flag" becomes
// "a=1&token=***&flag"; a field without "=" is kept whole.
std::string maskedQuery(std::string_view query) {
    std::string masked;
    for (const std::string& field : splitText(query, "&")) {
        const std::size_t equals = field.find('=');
        if (!masked.empty())
            masked += '&';
        if (equals != std::string::npos && secretField(std::string_view(field).substr(0, equals)))
            masked += field.substr(0, equals + 1) + "***";
        else
            masked += field;
    }
    return masked;
}

} // namespace

void watchRequests(RequestWatcher newWatcher) {
    watcher() = std::move(newWatcher);
}

bool requestsWatched() {
    return static_cast<bool>(watcher());
}

void traceRequest(const RequestTrace& trace) {
    if (watcher())
        watcher()(trace);
}

std::string requestTraceLine(const RequestTrace& trace) {
    std::string line = trace.method + " " + trace.address + " ";
    // When a failure is set, its words stand in place of the status number.
    if (trace.failure != OutcomeKind::Done)
        line += std::string(outcomeKindWords(trace.failure));
    else
        line += std::to_string(trace.status);
    return line + " " + std::to_string(trace.bytes) + " 字节 " +
           std::to_string(trace.time.count()) + " 毫秒";
}

std::string logAddress(std::string_view url) {
    const std::optional<UrlParts> parts = readUrl(url);
    if (!parts)
        return std::string(url);
    std::string address = (parts->secure ? "https://" : "http://") + parts->host;
    if (parts->portGiven)
        address += ":" + std::to_string(parts->port);
    // Only scheme, host, a given port and target are put back, so any other part readUrl separated
    // is left out. The text before "?" is kept as it is.
    const std::size_t question = parts->target.find('?');
    if (question == std::string::npos)
        return address + parts->target;
    return address + parts->target.substr(0, question + 1) +
           maskedQuery(std::string_view(parts->target).substr(question + 1));
}

} // namespace caskwell
