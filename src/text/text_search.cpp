/*
 * Implements the marker searches on top of ByteSearch: findText checks the start offset and needle
 * length before searching, textBetween chains two findText calls after expanding the quote token,
 * and both replace functions share one loop that copies the text between matches. Case folding
 * works on single bytes and touches only 'A' to 'Z', so the bytes of multibyte UTF-8 characters
 * are never altered.
 */
#include "text/text_search.h"

#include "text/byte_search.h"

#include <algorithm>

namespace caskwell {

namespace {

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// An empty pattern returns the text unchanged. Otherwise the search resumes after each match, so
// matches never overlap: replacing "aa" in "aaa" makes one replacement and keeps the final "a".
std::string replacingEvery(std::string_view text, const ByteSearch& search, std::string_view to) {
    if (search.size() == 0)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t at; (at = search.find(text, pos)) != std::string_view::npos;
         pos = at + search.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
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
    // The check is written as a subtraction so that from plus the needle size cannot overflow. A
    // needle longer than the rest of the text gives npos without building a search.
    if (from > text.size() || needle.size() > text.size() - from)
        return std::string_view::npos;
    return ByteSearch(needle, ignoreCase).find(text, from);
}

std::string textBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::size_t start, bool ignoreCase) {
    const std::string l = expandQuoteToken(left);
    const std::string r = expandQuoteToken(right);
    const std::size_t at = findText(text, l, start, ignoreCase);
    if (at == std::string_view::npos)
        return {};
    // The right marker is searched only after the left one ends. With left "<b>" and right "</b>"
    // in "<b>x</b>", begin is 3 and end is 4, giving "x".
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
    return replacingEvery(text, ByteSearch(from, false), to);
}

std::string replaceAllIgnoreCase(std::string_view text, std::string_view from,
                                 std::string_view to) {
    return replacingEvery(text, ByteSearch(from, true), to);
}

} // namespace caskwell
