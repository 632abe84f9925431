#pragma once
// A download with its outcome known: a transient failure (no connection, reset, time-out, a cut
// body, an answer that is not HTTP, status 5xx or 429) is tried again after a growing wait; the
// outcome tells of a failure that persists. Final answers such as 404 are answers, not failures.

#include "web/download.h"
#include "web/transfer.h"
#include "web/web_limits.h"

#include <chrono>
#include <optional>

namespace caskwell {

// Whether the exchange failed: it went out and was not stopped, but no whole answer came, or the
// server answered 5xx or 429.
bool isFailedDownload(const TransferResult& result);

// How the transfer of `request` ended: Stopped when the thread's request gate refused or
// cancelled it, the transport's failure when no whole answer came (TooLarge with the request's
// body limit), ServerError for 5xx and 429, else Done. The address is the request's.
Outcome transferOutcome(const TransferRequest& request, const TransferResult& result);

// The wait before retry number `retry` (1, 2, ...): `first` doubled for each retry after the
// first, plus a jitter of up to a quarter of it.
std::chrono::milliseconds retryWait(std::chrono::milliseconds first, int retry);

// The wait a 429 or 503 answer asks for in its Retry-After line (seconds, or a date), at most
// `most`; none for another answer, or one without a line that can be read.
std::optional<std::chrono::milliseconds> retryAfterWait(const TransferResult& result,
                                                        std::chrono::seconds most);

// Gives `request` the retries, the Retry-After bound and the pacer of `limits`.
void takeRetryLimits(TransferRequest& request, const WebLimits& limits);

// transfer() tried again while it fails transiently, at most the request's `retries` more times
// (none with Tries::Once), after the wait a 429 or 503 answer asks for (retryAfterWait) or else
// the growing one. The waits end early when the thread's request gate stops the work; a
// paused gate holds the next try back. The body and the outcome of the last try.
Download retriedTransfer(const TransferRequest& request, Tries tries = Tries::WithRetries);
// As above, with the whole result of the last try (its header lines, its cookies' source).
TransferResult retriedTransferResult(const TransferRequest& request, Tries tries, Outcome& outcome);

} // namespace caskwell
