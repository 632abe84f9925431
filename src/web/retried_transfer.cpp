/*
 * Wraps transfer() in a retry loop. isFailedDownload decides whether a result failed, and
 * retryAfterWait or else retryWait chooses the pause. waitBeforeRetry sleeps in slices while
 * letting the request gate hand the thread's work elsewhere. transferOutcome maps the last result
 * to an Outcome. takeRetryLimits copies the retry settings and pacer from WebLimits into a
 * request; retriedTransfer keeps only the body and outcome of retriedTransferResult.
 */
#include "web/retried_transfer.h"

#include "text/text_search.h"
#include "text/text_split.h"
#include "web/request_gate.h"
#include "web/sliced_wait.h"

#include <curl/curl.h>

#include <algorithm>
#include <ctime>
#include <random>

namespace caskwell {

namespace {

// False when the work was stopped during the wait. The thread's share of the work goes to
// another thread meanwhile, so a back-off holds up no one else.
bool waitBeforeRetry(std::chrono::milliseconds wait) {
    // With no gate on this thread the wait runs to its end. With a gate, beforeWait is called
    // first and each slice asks whether the gate has cancelled.
    RequestGate* gate = currentRequestGate();
    if (gate)
        gate->beforeWait();
    return waitInSlices(wait, [gate] { return !gate || !gate->cancelled(); });
}

// 429 counts with every 5xx as a failure worth retrying; other statuses such as 404 are answers.
bool failedStatus(long status) {
    return status >= 500 || status == 429;
}

} // namespace

bool isFailedDownload(const TransferResult& result) {
    return result.sent && !result.cancelled && (!result.complete || failedStatus(result.status));
}

Outcome transferOutcome(const TransferRequest& request, const TransferResult& result) {
    // An unsent result means the pacer or the gate refused before anything went out; both that
    // case and a cancel are Stopped.
    if (!result.sent || result.cancelled)
        return outcomeOf(OutcomeKind::Stopped, request.url);
    if (!result.complete) {
        Outcome outcome = outcomeOf(result.failure, request.url);
        if (outcome.kind == OutcomeKind::Done) // a transport that gave no reason
            outcome.kind = OutcomeKind::NoConnection;
        // TooLarge carries the limit the body passed.
        if (outcome.kind == OutcomeKind::TooLarge)
            outcome.size = request.bodyLimit;
        return outcome;
    }
    if (failedStatus(result.status)) {
        Outcome outcome = outcomeOf(OutcomeKind::ServerError, request.url);
        outcome.status = result.status;
        return outcome;
    }
    return {};
}

std::chrono::milliseconds retryWait(std::chrono::milliseconds first, int retry) {
    thread_local std::minstd_rand random{std::random_device{}()};
    // The exponent is capped at 10. With first = 500 ms, retry 1 waits 500 ms, retry 3 waits 2000
    // ms, and retry 11 or later waits 512000 ms, each plus a jitter of up to a quarter more (0 to
    // 125 ms on the first).
    const std::chrono::milliseconds wait = first * (1 << std::min(retry - 1, 10));
    std::uniform_int_distribution<long long> jitter(0, wait.count() / 4);
    return wait + std::chrono::milliseconds(jitter(random));
}

std::optional<std::chrono::milliseconds> retryAfterWait(const TransferResult& result,
                                                        std::chrono::seconds most) {
    // A cut answer or any other status gives no wait, and the caller falls back to retryWait.
    if (!result.complete || (result.status != 429 && result.status != 503))
        return std::nullopt;
    constexpr std::string_view name = "retry-after:";
    for (const std::string& line : splitText(result.headerBlock, "\r\n")) {
        if (!lowerAscii(line).starts_with(name))
            continue;
        // The header name is matched lowercased and the value after it is trimmed, so
        // "Retry-After: 120" gives 120 s, capped at most.
        const std::string value = trimText(std::string_view(line).substr(name.size()));
        long long seconds = 0;
        if (!value.empty() &&
            std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
            // More digits than any bound: the bound.
            seconds = value.size() > 9 ? most.count() : std::stoll(value);
        } else {
            // A value that is not all digits is read as an HTTP date. A date already past gives 0
            // s; an unreadable one gives none, even if a later line could be read.
            const time_t when = curl_getdate(value.c_str(), nullptr);
            if (when < 0)
                return std::nullopt;
            seconds = std::max<long long>(0, when - std::time(nullptr));
        }
        return std::chrono::milliseconds(
            std::chrono::seconds(std::min<long long>(seconds, most.count())));
    }
    return std::nullopt;
}

void takeRetryLimits(TransferRequest& request, const WebLimits& limits) {
    request.retries = limits.retries;
    request.retryDelay = limits.retryDelay;
    request.retryAfterMax = limits.retryAfterMax;
    request.pacer = limits.pacer.get();
}

TransferResult retriedTransferResult(const TransferRequest& request, Tries tries,
                                     Outcome& outcome) {
    // With Tries::Once the loop body never runs.
    const int retries = tries == Tries::Once ? 0 : request.retries;
    TransferResult result = transfer(request);
    // A failure is retried only when the transport marked it retryable or a whole 5xx/429 answer
    // came, so a TooLarge body or a spent total time stops here.
    for (int retry = 1;
         retry <= retries && isFailedDownload(result) && (result.retryable || result.complete);
         ++retry) {
        // A server's Retry-After takes the place of the growing wait.
        const std::chrono::milliseconds wait = retryAfterWait(result, request.retryAfterMax)
                                                   .value_or(retryWait(request.retryDelay, retry));
        // A stop during the wait returns the last failed result with the outcome Stopped, not its
        // own failure.
        if (!waitBeforeRetry(wait)) {
            outcome = outcomeOf(OutcomeKind::Stopped, request.url);
            return result;
        }
        result = transfer(request);
    }
    outcome = transferOutcome(request, result);
    return result;
}

Download retriedTransfer(const TransferRequest& request, Tries tries) {
    Download download;
    // Only the body is kept; the header block and the rest of the result are dropped.
    download.body = std::move(retriedTransferResult(request, tries, download.outcome).body);
    return download;
}

} // namespace caskwell
