#include "regex/literal_finder.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace caskwell {

namespace {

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

// How often a byte turns up in markup and JSON, roughly: 0 for the rarest. The search screens
// the text for the literal's two rarest bytes, so that few places need a whole comparison.
int commonness(unsigned char byte) {
    if (byte >= 0x80)
        return byte >= 0xE4 && byte <= 0xE9 ? 1 : 0; // the lead bytes of most Chinese characters
    if (std::string_view(" \"':,{}<>=/.-\r\n\t").find(static_cast<char>(byte)) !=
        std::string_view::npos)
        return 4;
    if (isLetter(static_cast<char>(byte)) || (byte >= '0' && byte <= '9') || byte == '_')
        return 3;
    return 2;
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
    const auto rarer = [this](std::size_t a, std::size_t b) {
        return commonness(static_cast<unsigned char>(literal_[a])) <
               commonness(static_cast<unsigned char>(literal_[b]));
    };
    if (literal_.size() < 2)
        return;
    for (std::size_t j = 1; j < literal_.size(); ++j)
        if (rarer(j, screened_[0]))
            screened_[0] = j;
    screened_[1] = screened_[0] == 0 ? 1 : 0;
    for (std::size_t j = 0; j < literal_.size(); ++j)
        if (j != screened_[0] && !rarer(screened_[1], j))
            screened_[1] = j;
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
    return findFolded(text, from);
}

bool LiteralFinder::equalsFolded(std::string_view text, std::size_t at) const {
    for (std::size_t j = 0; j < literal_.size(); ++j)
        if ((text[at + j] | caseBits_[j]) != literal_[j])
            return false;
    return true;
}

// Places where the literal's two screened bytes both fit are found sixteen at a time, and only
// those are compared whole: a page has few of them, so most of it is passed over in blocks.
std::size_t LiteralFinder::findFolded(std::string_view text, std::size_t from) const {
    const std::size_t n = literal_.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const auto [a, b] = screened_;
    const __m128i aBits = _mm_set1_epi8(caseBits_[a]);
    const __m128i aByte = _mm_set1_epi8(literal_[a]);
    const __m128i bBits = _mm_set1_epi8(caseBits_[b]);
    const __m128i bByte = _mm_set1_epi8(literal_[b]);
    for (; i + n - 1 + blockSize <= text.size(); i += blockSize) {
        const __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + a));
        const __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + b));
        auto fits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(atA, aBits), aByte),
                                            _mm_cmpeq_epi8(_mm_or_si128(atB, bBits), bByte))));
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

bool LiteralFinder::covers(const RegexSubject& subject) const {
    return !foldsBeyondAscii_ || !subject.holdsFoldedLookalikes();
}

} // namespace caskwell
