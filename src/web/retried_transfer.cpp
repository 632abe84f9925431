#include "web/retried_transfer.h"

#include "web/download_failures.h"
#include "web/request_gate.h"
#include "web/sliced_wait.h"
#include "web/web_limits.h"

#include <random>

namespace caskwell {

namespace {

// False when the work was stopped during the wait. The thread's share of the work goes to
// another thread meanwhile, so a back-off holds up no one else.
bool waitBeforeRetry(std::chrono::milliseconds wait) {
    RequestGate* gate = currentRequestGate();
    if (gate)
        gate->beforeWait();
    return waitInSlices(wait, [gate] { return !gate || !gate->cancelled(); });
}

bool failedStatus(long status) {
    return status >= 500 || status == 429;
}

} // namespace

bool isFailedDownload(const TransferResult& result) {
    return result.sent && !result.cancelled && (!result.complete || failedStatus(result.status));
}

std::string failureReason(const TransferResult& result) {
    if (!result.complete)
        return result.error.empty() ? std::string("no answer") : result.error;
    return "HTTP " + std::to_string(result.status);
}

std::chrono::milliseconds retryWait(std::chrono::milliseconds first, int retry) {
    thread_local std::minstd_rand random{std::random_device{}()};
    const std::chrono::milliseconds wait = first * (1 << std::min(retry - 1, 10));
    std::uniform_int_distribution<long long> jitter(0, wait.count() / 4);
    return wait + std::chrono::milliseconds(jitter(random));
}

TransferResult retriedTransfer(const TransferRequest& request) {
    const WebLimits limits = webLimits();
    const int retries = singleTryDownloads() ? 0 : limits.retries;
    TransferResult result = transfer(request);
    for (int retry = 1;
         retry <= retries && isFailedDownload(result) && (result.retryable || result.complete);
         ++retry) {
        if (!waitBeforeRetry(retryWait(limits.retryDelay, retry)))
            return result;
        result = transfer(request);
    }
    if (isFailedDownload(result))
        noteDownloadFailure(request.url, failureReason(result));
    return result;
}

} // namespace caskwell
