#include "web/transfer.h"

#include "bytes/image_type.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"
#include "web/curl_session.h"
#include "web/request_gate.h"
#include "web/request_pacer.h"
#include "web/request_trace.h"
#include "web/tls_trust.h"
#include "web/url.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace caskwell {

namespace {

constexpr int redirectLimit = 20;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The most room taken ahead for a body without a limit of its own, whatever length it announces.
constexpr std::size_t largestAnnouncedRoom = 16 * 1024 * 1024;

// The body as it arrives, ended as soon as it passes its limit.
struct BodySink {
    CURL* curl = nullptr;
    std::string bytes;
    std::size_t limit = 0;
    bool overLimit = false;
};

// Room for the length the answer announces, taken once: a page of megabytes is then not moved
// again and again as it grows. A length past the limit gets no room; the body ends there anyway.
void reserveAnnouncedLength(BodySink& body) {
    curl_off_t announced = -1;
    if (curl_easy_getinfo(body.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK ||
        announced <= 0)
        return;
    const auto length = static_cast<std::uint64_t>(announced);
    if (length <= (body.limit > 0 ? body.limit : largestAnnouncedRoom))
        body.bytes.reserve(static_cast<std::size_t>(length));
}

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* body = static_cast<BodySink*>(sink);
    if (body->limit > 0 && body->bytes.size() + size * count > body->limit) {
        body->overLimit = true;
        return 0; // curl ends the transfer with a write error
    }
    if (body->bytes.empty())
        reserveAnnouncedLength(*body);
    body->bytes.append(data, size * count);
    return size * count;
}

std::size_t keepHeaderLine(char* data, std::size_t size, std::size_t count, void* block) {
    auto* headers = static_cast<std::string*>(block);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) // a new response: an interim one or the next hop's
        headers->clear();
    headers->append(line);
    return size * count;
}

// Watches a transfer in flight: the gate may cancel it, and a server that sends or takes no
// byte for the idle limit ends it.
struct Watch {
    using Clock = std::chrono::steady_clock;

    RequestGate* gate = nullptr;
    std::chrono::seconds idleLimit{0};
    curl_off_t bytesSeen = 0;
    Clock::time_point lastActivity = Clock::now();
    bool cancelled = false;
    bool idle = false;
};

int watchTransfer(void* data, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto* watch = static_cast<Watch*>(data);
    if (watch->gate && watch->gate->cancelled()) {
        watch->cancelled = true;
        return 1;
    }
    const auto now = Watch::Clock::now();
    if (received + sent != watch->bytesSeen) {
        watch->bytesSeen = received + sent;
        watch->lastActivity = now;
    } else if (watch->idleLimit.count() > 0 && now - watch->lastActivity >= watch->idleLimit) {
        watch->idle = true;
        return 1;
    }
    return 0;
}

void recordCookies(CookieStore& store, const std::string& url, std::string_view headerBlock) {
    for (const std::string& line : splitText(headerBlock, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos &&
            lowerAscii(trimText(line.substr(0, colon))) == "set-cookie")
            store.setFromResponse(url, std::string_view(line).substr(colon + 1));
    }
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A request that went out and was given up: nothing of it counts.
TransferResult abandonedTransfer(bool cancelled, OutcomeKind failure, bool retryable) {
    TransferResult result;
    result.sent = true;
    result.cancelled = cancelled;
    result.failure = failure;
    result.retryable = retryable;
    return result;
}

struct Hop {
    CURLcode outcome = CURLE_OK;
    bool cancelled = false;
    long status = 0;
    std::string location;
    BodySink body;
    std::string headers;
    OutcomeKind failure = OutcomeKind::Done;
    bool retryable = true;
};

// The kind of a transport failure.
OutcomeKind transportFailure(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return OutcomeKind::TimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return OutcomeKind::CutBody;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        return OutcomeKind::NotHttp;
    default:
        return OutcomeKind::NoConnection;
    }
}

// Why a hop did not complete.
void describeFailure(Hop& hop, const Watch& watch) {
    if (hop.body.overLimit || hop.outcome == CURLE_FILESIZE_EXCEEDED) {
        hop.failure = OutcomeKind::TooLarge;
        hop.retryable = false;
    } else if (watch.idle) {
        hop.failure = OutcomeKind::TimedOut;
    } else {
        hop.failure = transportFailure(hop.outcome);
        // The whole time of the exchange is spent; another try would start without any.
        hop.retryable = hop.outcome != CURLE_OPERATION_TIMEDOUT;
    }
}

Hop sendHop(CURL* curl, const TransferRequest& request, RequestGate* gate,
            std::chrono::milliseconds timeLeft) {
    Hop hop;
    const std::string wire = requestUrl(request.url);
    curl_easy_setopt(curl, CURLOPT_URL, wire.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    applyTlsTrust(curl);
    if (request.connectLimit.count() > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(request.connectLimit.count()));
    if (timeLeft.count() > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLeft.count()));
    if (!request.agent.empty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, toGbk(request.agent).c_str());

    HeaderList headers(nullptr, curl_slist_free_all);
    const auto addLine = [&](const std::string& line) {
        headers.reset(curl_slist_append(headers.release(), toGbk(line).c_str()));
    };
    for (const std::string& line : request.headerLines)
        addLine(line);
    if (request.cookies) {
        const std::string cookieLine = request.cookies->cookieHeaderFor(request.url, true);
        if (!cookieLine.empty())
            addLine("Cookie: " + cookieLine);
    }
    addLine("Expect:"); // no "100-continue" round before a POST body
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

    hop.body.curl = curl;
    hop.body.limit = request.bodyLimit;
    if (request.bodyLimit > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.bodyLimit));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &hop.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, keepHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &hop.headers);
    Watch watch;
    watch.gate = gate;
    watch.idleLimit = request.idleLimit;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);

    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    hop.outcome = curl_easy_perform(curl);
    hop.cancelled = watch.cancelled;
    if (hop.outcome != CURLE_OK)
        describeFailure(hop, watch);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &hop.status);
    const char* location = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        hop.location = location;
    return hop;
}

// The hop told to the watcher of requests, if any.
void traceHop(const TransferRequest& request, const Hop& hop, std::chrono::milliseconds time) {
    if (!requestsWatched())
        return;
    RequestTrace trace;
    trace.method = request.method;
    trace.address = logAddress(request.url);
    trace.status = hop.status;
    trace.bytes = hop.body.bytes.size();
    trace.time = time;
    trace.failure = hop.outcome == CURLE_OK ? OutcomeKind::Done : hop.failure;
    traceRequest(trace);
}

} // namespace

TransferResult transfer(TransferRequest request) {
    TransferResult result;
    RequestGate* gate = currentRequestGate();
    // The turn at a paced host first, so that a pause that begins meanwhile still holds the
    // request back.
    if (request.pacer && !request.picture &&
        !request.pacer->pace(request.url, [gate] { return !gate || !gate->cancelled(); }))
        return result;
    if (gate && !gate->admitRequest(request.url))
        return result;
    result.sent = true;

    CurlHandle separate;
    CURL* curl = nullptr;
    if (request.separateHandle) {
        separate = separateCurlHandle();
        curl = separate.get();
    } else {
        curl = threadCurlHandle();
    }
    if (!curl) {
        result.failure = OutcomeKind::NoConnection;
        return result;
    }

    const std::string originHost = urlHost(request.url);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + request.totalLimit;
    for (int hopCount = 0;; ++hopCount) {
        std::chrono::milliseconds timeLeft{0};
        if (request.totalLimit.count() > 0) {
            timeLeft =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (timeLeft.count() <= 0)
                return abandonedTransfer(false, OutcomeKind::TimedOut, false);
        }
        if (hopCount > 0)
            curl_easy_reset(curl);
        const Clock::time_point sentAt = Clock::now();
        Hop hop = sendHop(curl, request, gate, timeLeft);
        traceHop(request, hop,
                 std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sentAt));
        if (hop.cancelled)
            return abandonedTransfer(true, OutcomeKind::Stopped, false);
        result.headerBlock = fromGbk(hop.headers);
        if (request.cookies)
            recordCookies(*request.cookies, request.url, result.headerBlock);
        result.body = std::move(hop.body.bytes);
        result.complete = hop.outcome == CURLE_OK;
        result.status = hop.status;
        result.failure = hop.failure;
        result.retryable = hop.retryable;
        // Without a length a body ends where the connection does, so an answer cut short reads
        // as whole; a picture shows it by its own end.
        if (request.picture && result.complete && !isRedirect(hop.status) &&
            pictureState(result.body) == PictureState::Cut) {
            result.complete = false;
            result.failure = OutcomeKind::PictureNotWhole;
        }
        if (!result.complete || !isRedirect(hop.status) || hop.location.empty() ||
            hopCount == redirectLimit)
            return result;
        // A secure exchange is never continued in the clear.
        if (isSecureUrl(request.url) && !isSecureUrl(hop.location))
            return abandonedTransfer(false, OutcomeKind::DowngradeRefused, false);
        if ((request.method == "POST" && hop.status <= 303) ||
            (hop.status == 303 && request.method != "HEAD")) {
            request.method = "GET";
            request.body.clear();
        }
        request.url = hop.location;
        // A caller's own Cookie line stays with the host it was meant for.
        if (urlHost(request.url) != originHost)
            std::erase_if(request.headerLines, [](const std::string& line) {
                return lowerAscii(line).starts_with("cookie:");
            });
        if (gate && gate->cancelled())
            return abandonedTransfer(true, OutcomeKind::Stopped, false);
    }
}

} // namespace caskwell
