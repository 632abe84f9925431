/*
 * Writes and reads cookie files as text. formatCookieFile writes one tab-separated line per cookie
 * under a header comment. parseCookieFile splits the text into lines and hands each to parseLine,
 * which rejects any line it could not write back the same way. loadCookieFile tells an absent file
 * (empty list) from an unreadable one (nullopt). saveCookieFile writes through replaceFileContent
 * with mode 0600.
 */
#include "web/cookie_file.h"

#include "text/text_search.h"
#include "web/url.h"

#include "files/file_read.h"
#include "files/file_replace.h"

#include <algorithm>
#include <charconv>

namespace caskwell {

namespace {

constexpr std::string_view httpOnlyPrefix = "#HttpOnly_";

// Splits on every tab without trimming, so "a\t\tb" gives three fields with an empty middle one. A
// line without a tab is a single field.
std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::optional<Cookie> parseLine(std::string_view line) {
    Cookie cookie;
    // The HttpOnly prefix is tested before the comment test, because it also begins with "#". Any
    // other "#" line, the header included, is dropped.
    if (line.starts_with(httpOnlyPrefix)) {
        cookie.httpOnly = true;
        line.remove_prefix(httpOnlyPrefix.size());
    } else if (line.starts_with('#')) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = tabFields(line);
    // A line needs exactly seven fields, a domain and a name; the value may be empty. A control
    // character in any field, such as a stray carriage return, rejects the whole line.
    if (fields.size() != 7 || fields[0].empty() || fields[5].empty() ||
        std::ranges::any_of(fields, hasControlCharacter))
        return std::nullopt;
    std::string_view domain = fields[0];
    // Any value other than exactly "TRUE" makes the cookie host-only.
    cookie.hostOnly = fields[1] != "TRUE";
    if (domain.starts_with('.'))
        domain.remove_prefix(1);
    // No host is empty or starts with "#"; written back, such a line would be lost or a comment.
    if (domain.empty() || domain.starts_with('#'))
        return std::nullopt;
    cookie.domain = lowerAscii(domain);
    cookie.path = fields[2];
    cookie.secure = fields[3] == "TRUE";
    long long seconds = 0;
    // The expiry must be a whole decimal number that fills its field. "0" means a session cookie,
    // so no expiry is stored. A negative number is accepted and gives an expiry before 1970, which
    // then counts as expired.
    const auto [end, error] =
        std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), seconds);
    if (error != std::errc() || end != fields[4].data() + fields[4].size())
        return std::nullopt;
    if (seconds != 0)
        cookie.expiry = CookieTime{std::chrono::seconds(seconds)};
    cookie.name = fields[5];
    cookie.value = fields[6];
    return cookie;
}

} // namespace

std::string formatCookieFile(const std::vector<Cookie>& cookies) {
    std::string text = "# Netscape HTTP Cookie File\n";
    for (const Cookie& cookie : cookies) {
        if (cookie.httpOnly)
            text += httpOnlyPrefix;
        // A leading dot marks a domain cookie, matching the TRUE flag written after the domain.
        // parseLine strips the dot again on reading.
        text += cookie.hostOnly ? "" : ".";
        text += cookie.domain;
        text += cookie.hostOnly ? "\tFALSE\t" : "\tTRUE\t";
        text += cookie.path;
        text += cookie.secure ? "\tTRUE\t" : "\tFALSE\t";
        // A session cookie is written as 0, the same value parseLine reads back as "no expiry".
        text += std::to_string(cookie.expiry ? cookie.expiry->time_since_epoch().count() : 0);
        text += '\t';
        text += cookie.name;
        text += '\t';
        text += cookie.value;
        text += '\n';
    }
    return text;
}

std::vector<Cookie> parseCookieFile(std::string_view text) {
    std::vector<Cookie> cookies;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line need not end in a newline. In that case the whole rest is removed, which
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (auto cookie = parseLine(line))
            cookies.push_back(std::move(*cookie));
    }
    return cookies;
}

std::optional<std::vector<Cookie>> loadCookieFile(const std::filesystem::path& path) {
    std::error_code error;
    // exists sets error when it cannot tell whether the file is there. Only a clear "no" yields an
    // empty list.
    if (!std::filesystem::exists(path, error))
        return error ? std::nullopt : std::optional(std::vector<Cookie>());
    const std::optional<std::string> content = readFileBytes(path);
    if (!content)
        return std::nullopt;
    return parseCookieFile(*content);
}

bool saveCookieFile(const std::filesystem::path& path, const std::vector<Cookie>& cookies) {
    return static_cast<bool>(replaceFileContent(path, formatCookieFile(cookies), 0600));
}

} // namespace caskwell
