#include "regex/literal_finder.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace caskwell {

namespace {

constexpr std::string_view kelvinSign = "\u212A";
constexpr std::string_view longS = "\u017F";

// Shorter parts without letters are found faster by the folding search.
constexpr std::size_t shortestAnchor = 4;

// OR-ed into an ASCII letter, the bit that makes it lower case.
constexpr char caseBit = 0x20;

#if defined(__SSE2__)
constexpr std::size_t blockSize = 16;
#endif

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
    caseBits_.assign(literal_.size(), '\0');
    for (std::size_t j = 0; j < literal_.size(); ++j) {
        char& c = literal_[j];
        c = static_cast<char>(fold(c));
        foldsBeyondAscii_ |= c == 'k' || c == 's';
        if (isLetter(c))
            caseBits_[j] = caseBit;
    }
    const std::size_t n = literal_.size();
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
        if ((text[at + j] | caseBits_[j]) != literal_[j])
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

// Places where the literal's first and last bytes both fit are found sixteen at a time, and
// only those are compared whole: a page has few of them, so most of it is passed over in blocks.
std::size_t LiteralFinder::findFolded(std::string_view text, std::size_t from) const {
    const std::size_t n = literal_.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const __m128i firstBits = _mm_set1_epi8(caseBits_.front());
    const __m128i first = _mm_set1_epi8(literal_.front());
    const __m128i lastBits = _mm_set1_epi8(caseBits_.back());
    const __m128i last = _mm_set1_epi8(literal_.back());
    for (; i + n - 1 + blockSize <= text.size(); i += blockSize) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
        auto fits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(starts, firstBits), first),
                                            _mm_cmpeq_epi8(_mm_or_si128(ends, lastBits), last))));
        for (; fits != 0; fits &= fits - 1) {
            const std::size_t candidate = i + static_cast<std::size_t>(__builtin_ctz(fits));
            if (equalsFolded(text, candidate))
                return candidate;
        }
    }
#endif
    for (; i + n <= text.size(); ++i)
        if (equalsFolded(text, i))
            return i;
    return std::string_view::npos;
}

bool LiteralFinder::covers(std::string_view text) const {
    return !foldsBeyondAscii_ || (text.find(kelvinSign) == std::string_view::npos &&
                                  text.find(longS) == std::string_view::npos);
}

} // namespace caskwell
