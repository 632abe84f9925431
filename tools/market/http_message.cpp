/*
 * Turns a received request head into a Request, answers lookups on its headers and query, and
 * writes the status line and header lines of a Response. parseRequestHead splits the request line
 * at its first and last space and each header line at its first colon, keeping headers in the
 * order sent. Header lookups then match names in any letter case, and query lookups split on "&"
 * and "=" and percent-decode both sides. responseHead picks the length header from the response's
 * fault, so the framing a client sees matches what the server goes on to send.
 */
#include "market/http_message.h"

#include "text/blank_trim.h"

#include <algorithm>

namespace caskwell::market {

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // Only ASCII A to Z are folded, so GBK and other high bytes compare unchanged;
        // std::ranges::equal also fails on names of different length.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// -1 marks a non-hex character, which makes percentDecode keep the "%" and what follows as literal
// text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    // Any code not listed, such as the 503 sent by the fault mode, gets this placeholder phrase.
    default:
        return "Status";
    }
}

} // namespace

std::string Request::header(std::string_view name) const {
    // A linear scan in sent order, so with duplicate fields the first one wins.
    for (const auto& [fieldName, value] : headers)
        if (sameNameIgnoringCase(fieldName, name))
            return value;
    return {};
}

std::vector<std::string> Request::queryValues(std::string_view name) const {
    std::vector<std::string> values;
    std::string_view rest = query;
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        // With no "&" left the whole rest is consumed, which ends the loop after the last pair.
        rest.remove_prefix(amp == std::string_view::npos ? rest.size() : amp + 1);
        const std::size_t eq = pair.find('=');
        // The name is decoded before comparing, and a pair without "=" yields an empty value: for
        // the query "a=1&a=2&b", queryValues("a") gives {"1","2"} and queryValues("b") gives {""}.
        if (percentDecode(pair.substr(0, eq)) == name)
            values.push_back(eq == std::string_view::npos ? std::string()
                                                          : percentDecode(pair.substr(eq + 1)));
    }
    return values;
}

std::string Request::queryValue(std::string_view name) const {
    const std::vector<std::string> values = queryValues(name);
    return values.empty() ? std::string() : values.front();
}

std::optional<Request> parseRequestHead(std::string_view head) {
    Request request;
    request.head = head;
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    // Splitting at the first and last space means "GET /offer/1.html?x=2 HTTP/1.1" gives method
    // "GET", target "/offer/1.html?x=2" and version "HTTP/1.1"; a line with a single space is
    // rejected.
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace)
        return std::nullopt;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    request.version = requestLine.substr(lastSpace + 1);
    // A doubled space, as in "GET  HTTP/1.1", leaves the target empty and is rejected here.
    if (!request.version.starts_with("HTTP/") || request.target.empty())
        return std::nullopt;
    const std::size_t question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos)
        request.query = request.target.substr(question + 1);

    // A head with no CRLF is only a request line and has no header fields.
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        const std::size_t colon = line.find(':');
        // Any line without a colon, or starting with one, rejects the whole head; the name is kept
        // as sent and only the value is trimmed.
        if (colon == std::string_view::npos || colon == 0)
            return std::nullopt;
        request.headers.emplace_back(line.substr(0, colon), trimBlanks(line.substr(colon + 1)));
    }
    return request;
}

std::string responseHead(const Response& response, bool closing) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " ";
    head += reasonPhrase(response.status);
    head += "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // Endless announces chunking and Huge its announced size, CutUnframed gets no length so only
    // the connection's end frames it, and every other response, CutBody included, announces its
    // full body size.
    if (response.fault == Fault::Endless)
        head += "Transfer-Encoding: chunked\r\n";
    else if (response.fault == Fault::Huge)
        head += "Content-Length: " + std::to_string(response.announcedLength) + "\r\n";
    else if (response.fault != Fault::CutUnframed)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (closing)
        head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // A "%" is decoded only with two hex digits after it: "a%41b" becomes "aAb", while
            // "%zz" or a trailing "%4" stay as written.
            decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace caskwell::market
