#include "regex/literal_finder.h"

#include <cstring>

namespace caskwell {

namespace {

constexpr std::string_view kelvinSign = "\u212A";
constexpr std::string_view longS = "\u017F";

// Shorter parts without letters are found faster by the folding search.
constexpr std::size_t shortestAnchor = 4;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

unsigned char fold(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

LiteralFinder::LiteralFinder(std::string literal, bool ignoreCase)
    : literal_(std::move(literal)), ignoreCase_(ignoreCase) {
    if (!ignoreCase_)
        return;
    for (char& c : literal_) {
        c = static_cast<char>(fold(c));
        foldsBeyondAscii_ |= c == 'k' || c == 's';
    }
    // Horspool's shifts over folded bytes.
    const std::size_t n = literal_.size();
    skip_.fill(n);
    for (std::size_t j = 0; j + 1 < n; ++j)
        skip_[static_cast<unsigned char>(literal_[j])] = n - 1 - j;
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        while (end < n && !isLetter(literal_[end]))
            ++end;
        if (end - start >= shortestAnchor && end - start > anchorLength_) {
            anchorAt_ = start;
            anchorLength_ = end - start;
        }
        start = end + 1;
    }
}

std::size_t LiteralFinder::find(std::string_view text, std::size_t from) const {
    const std::size_t n = literal_.size();
    if (from > text.size() || n > text.size() - from)
        return std::string_view::npos;
    if (n == 0)
        return from;
    if (!ignoreCase_) {
        const void* found = ::memmem(text.data() + from, text.size() - from, literal_.data(), n);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                     : std::string_view::npos;
    }
    return anchorLength_ == 0 ? findFolded(text, from) : findByAnchor(text, from);
}

bool LiteralFinder::equalsFolded(std::string_view text, std::size_t at) const {
    for (std::size_t j = 0; j < literal_.size(); ++j)
        if (fold(text[at + j]) != static_cast<unsigned char>(literal_[j]))
            return false;
    return true;
}

// The part without letters is searched as bytes; each place it occurs is checked whole.
std::size_t LiteralFinder::findByAnchor(std::string_view text, std::size_t from) const {
    const std::size_t n = literal_.size();
    const char* anchor = literal_.data() + anchorAt_;
    for (std::size_t at = from + anchorAt_; at + anchorLength_ <= text.size();) {
        const void* found = ::memmem(text.data() + at, text.size() - at, anchor, anchorLength_);
        if (!found)
            break;
        const std::size_t candidate =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) - anchorAt_;
        if (candidate + n > text.size())
            break;
        if (equalsFolded(text, candidate))
            return candidate;
        at = candidate + anchorAt_ + 1;
    }
    return std::string_view::npos;
}

// Horspool's search over folded bytes.
std::size_t LiteralFinder::findFolded(std::string_view text, std::size_t from) const {
    const std::size_t n = literal_.size();
    const auto last = static_cast<unsigned char>(literal_[n - 1]);
    for (std::size_t i = from; i + n <= text.size();) {
        const unsigned char end = fold(text[i + n - 1]);
        if (end == last) {
            std::size_t j = 0;
            while (j + 1 < n && fold(text[i + j]) == static_cast<unsigned char>(literal_[j]))
                ++j;
            if (j + 1 >= n)
                return i;
        }
        i += skip_[end];
    }
    return std::string_view::npos;
}

bool LiteralFinder::covers(std::string_view text) const {
    return !foldsBeyondAscii_ || (text.find(kelvinSign) == std::string_view::npos &&
                                  text.find(longS) == std::string_view::npos);
}

} // namespace caskwell
