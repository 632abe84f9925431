#pragma once
// One download as every request path of the web client makes it: its header lines in their
// order, no proxy, certificates verified, redirects followed hop by hop (so a cookie store sees
// every response; a Cookie line of the caller's own is not sent to another host; an https request
// never follows a redirect to plain http), an answer body bounded in size, and the calling
// thread's request gate honoured: no request when it refuses, an abort when it cancels; a paced
// request waits for its turn at its host before it asks the gate.

#include "result/outcome.h"
#include "web/cookie_store.h"

#include <chrono>
#include <string>
#include <vector>

namespace caskwell {

class RequestPacer;

struct TransferRequest {
    std::string url;                      // as the caller wrote it
    std::string method = "GET";           // "GET", "POST" or "HEAD"
    std::string body;                     // the bytes a POST sends
    std::vector<std::string> headerLines; // sent in this order, as GBK bytes
    std::string agent;                    // the User-Agent value; empty: none unless a line has one
    CookieStore* cookies = nullptr;       // gives the Cookie line and keeps Set-Cookie, every hop
    std::chrono::milliseconds connectLimit{0}; // zero: curl's default
    std::chrono::seconds idleLimit{0};         // zero: none
    std::chrono::milliseconds totalLimit{0};   // zero: none
    std::size_t bodyLimit = 0;                 // the largest body taken; zero: no limit
    bool separateHandle = false;               // no connection outlives the call
    // A picture: a body that begins as one but ends before the picture does is cut
    // (PictureNotWhole, worth another try), whatever the framing of the answer said.
    bool picture = false;
    // retriedTransfer: a transient failure is tried this many more times, after waits that
    // start at `retryDelay` and double each time.
    int retries = 0;
    std::chrono::milliseconds retryDelay{0};
    // A 429 or 503 answer with Retry-After is tried again after that wait, at most this long.
    std::chrono::seconds retryAfterMax{60};
    // When set, a request that is no picture waits for its turn at its host first.
    RequestPacer* pacer = nullptr;
};

struct TransferResult {
    std::string body;        // whatever arrived of the last response's body
    std::string headerBlock; // the last response's header lines, separated by "\r\n"
    bool sent = false;       // the gate let the request go
    bool complete = false;   // the last response arrived whole
    bool cancelled = false;  // the gate aborted the transfer
    long status = 0;         // the last response's status; 0 when none arrived
    OutcomeKind failure = OutcomeKind::Done; // why it did not complete
    // Whether trying again may help: false for a refused redirect, a body over its limit and an
    // exchange that ran out of its whole time.
    bool retryable = true;
};

TransferResult transfer(TransferRequest request);

} // namespace caskwell
