#pragma once
// Requests and responses as the sample marketplace's routes see them. A request keeps its head
// exactly as it arrived, so tests can check which header lines a client sent and in what order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace caskwell::market {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;
    std::string target; // path and query as sent
    std::string path;   // the target before "?"
    std::string query;  // the target after "?", still encoded
    std::string version;
    HeaderFields headers; // in the order sent
    std::string head;     // request line and header lines as received, without the blank line
    std::string body;
    bool secure = false;   // arrived over TLS
    std::string httpBase;  // "http://127.0.0.1:PORT" of this marketplace
    std::string httpsBase; // "https://127.0.0.1:PORT" of this marketplace

    // The value of the first header field of that name (any letter case); empty when none.
    std::string header(std::string_view name) const;
    // Every value of a query parameter, percent-decoded ("+" is a space).
    std::vector<std::string> queryValues(std::string_view name) const;
    // The first value of a query parameter; empty when none.
    std::string queryValue(std::string_view name) const;
};

// How a response misbehaves, for testing clients against servers that do.
enum class Fault {
    None,
    Close,     // close the connection without answering
    Stall,     // never answer; wait until the client gives up
    StallBody, // send the head and the first `stallAfter` bytes of the body, then wait
    Reset,     // reset the connection without answering
    CutBody,   // send the head and half the body, then close the connection
    // send a head without a length (the body ends with the connection, as HTTP/1.0 frames it)
    // and half the body, then close the connection: only the body itself shows the cut
    CutUnframed,
    NotHttp, // send bytes that are no HTTP answer, then close the connection
    Endless, // a chunked body that never ends, until the client leaves
    Huge,    // announce `announcedLength` bytes and send bytes until the client leaves
};

struct Response {
    int status = 200;
    HeaderFields headers; // Content-Length and Connection are added when it is sent
    std::string body;
    Fault fault = Fault::None;
    std::size_t stallAfter = 0;
    std::uint64_t announcedLength = 0;

    void addHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
};

// The request head of `head` (request line and header lines, without the blank line); nullopt
// when it is not a request.
std::optional<Request> parseRequestHead(std::string_view head);

// The status line and header lines of `response`, blank line included.
std::string responseHead(const Response& response, bool closing);

std::string percentDecode(std::string_view text);

} // namespace caskwell::market
