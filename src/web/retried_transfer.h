#pragma once
// A download with its outcome known: a transient failure (no connection, reset, time-out, a cut
// body, an answer that is not HTTP, status 5xx or 429) is tried again after a growing wait; a
// failure that persists is noted for the item being copied (download_failures.h). Final answers
// such as 404 are answers, not failures.

#include "web/transfer.h"

#include <chrono>
#include <string>

namespace caskwell {

// Whether the exchange failed: it went out and was not stopped, but no whole answer came, or the
// server answered 5xx or 429.
bool isFailedDownload(const TransferResult& result);

// The reason of a failed download for the log: the transport's text, else "HTTP " + status.
std::string failureReason(const TransferResult& result);

// The wait before retry number `retry` (1, 2, ...): `first` doubled for each retry after the
// first, plus a jitter of up to a quarter of it.
std::chrono::milliseconds retryWait(std::chrono::milliseconds first, int retry);

// transfer() tried again while it fails transiently, at most webLimits().retries more times. The
// waits end early when the thread's request gate stops the work; a paused gate holds the next
// try back. A failure left after the tries is noted with noteDownloadFailure.
TransferResult retriedTransfer(const TransferRequest& request);

} // namespace caskwell
