#include "text/text_search.h"

#include <algorithm>
#include <cstring>

namespace caskwell {

namespace {

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A needle whose first byte is rare in the text (a Chinese marker in markup) is found fastest by
// memchr on that byte; one whose first byte keeps turning up (a letter in megabytes of tags) by
// memmem. The search starts as the first and turns to memmem once the byte proves common.
constexpr int falseStartsBeforeMemmem = 16;

std::size_t findBytes(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty())
        return from;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + from;
    for (int falseStarts = 0; falseStarts < falseStartsBeforeMemmem; ++falseStarts) {
        if (static_cast<std::size_t>(end - at) < needle.size())
            return std::string_view::npos;
        const auto* found = static_cast<const char*>(std::memchr(
            at, needle.front(), static_cast<std::size_t>(end - at) - needle.size() + 1));
        if (!found)
            return std::string_view::npos;
        if (std::memcmp(found, needle.data(), needle.size()) == 0)
            return static_cast<std::size_t>(found - begin);
        at = found + 1;
    }
    if (static_cast<std::size_t>(end - at) < needle.size())
        return std::string_view::npos;
    const void* found =
        ::memmem(at, static_cast<std::size_t>(end - at), needle.data(), needle.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin)
                 : std::string_view::npos;
}

std::string expandQuoteToken(std::string_view marker) {
    return replaceAll(marker, "#引号", "\"");
}

} // namespace

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = foldAscii(c);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from,
                     bool ignoreCase) {
    if (from > text.size() || needle.size() > text.size() - from)
        return std::string_view::npos;
    if (!ignoreCase)
        return findBytes(text, needle, from);
    const auto it =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                    needle.end(), [](char a, char b) { return foldAscii(a) == foldAscii(b); });
    if (it == text.end() && !needle.empty())
        return std::string_view::npos;
    return static_cast<std::size_t>(it - text.begin());
}

std::string textBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::size_t start, bool ignoreCase) {
    const std::string l = expandQuoteToken(left);
    const std::string r = expandQuoteToken(right);
    const std::size_t at = findText(text, l, start, ignoreCase);
    if (at == std::string_view::npos)
        return {};
    const std::size_t begin = at + l.size();
    const std::size_t end = findText(text, r, begin, ignoreCase);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, end - begin));
}

std::string textBefore(std::string_view text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at));
}

std::string textAfterLast(std::string_view text, std::string_view separator) {
    const std::size_t at = text.rfind(separator);
    return at == std::string_view::npos ? std::string()
                                        : std::string(text.substr(at + separator.size()));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at; (at = findBytes(text, from, pos)) != std::string_view::npos;
         pos = at + from.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

std::string replaceAllIgnoreCase(std::string_view text, std::string_view from,
                                 std::string_view to) {
    if (from.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at; (at = findText(text, from, pos, true)) != std::string_view::npos;
         pos = at + from.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace caskwell
