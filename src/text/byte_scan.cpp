#include "text/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cstddef>
#endif

namespace caskwell {

namespace {

// One bit per byte of a block of sixteen, set where the byte is of the kind looked for.
#if defined(__SSE2__)
int nonAsciiBits(__m128i block) {
    return _mm_movemask_epi8(block);
}

int asciiBits(__m128i block) {
    return ~_mm_movemask_epi8(block) & 0xFFFF;
}

int gbkSequenceEndBits(__m128i block) {
    // Compared as signed bytes, the bytes from 0x80 up are negative: they drop out here.
    const __m128i ascii = _mm_cmpgt_epi8(block, _mm_set1_epi8(-1));
    const __m128i low = _mm_cmplt_epi8(block, _mm_set1_epi8(0x30));
    const __m128i punctuation = _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(0x39)),
                                              _mm_cmplt_epi8(block, _mm_set1_epi8(0x40)));
    return _mm_movemask_epi8(_mm_and_si128(ascii, _mm_or_si128(low, punctuation)));
}
#else
// Without SSE2 every byte is looked at in turn.
constexpr std::nullptr_t nonAsciiBits = nullptr;
constexpr std::nullptr_t asciiBits = nullptr;
constexpr std::nullptr_t gbkSequenceEndBits = nullptr;
#endif

// The first byte at or after `from` for which `isOfKind` holds, taking sixteen bytes at a time
// through `blockBits` where the processor allows it.
template <typename BlockBits, typename ByteTest>
std::size_t firstOfKind(std::string_view text, std::size_t from,
                        [[maybe_unused]] BlockBits blockBits, ByteTest isOfKind) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (const int bits = blockBits(block); bits != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
    }
#endif
    for (; i < text.size(); ++i)
        if (isOfKind(static_cast<unsigned char>(text[i])))
            return i;
    return text.size();
}

} // namespace

std::size_t firstNonAscii(std::string_view text, std::size_t from) {
    return firstOfKind(text, from, nonAsciiBits, [](unsigned char byte) { return byte >= 0x80; });
}

std::size_t firstAscii(std::string_view text, std::size_t from) {
    return firstOfKind(text, from, asciiBits, [](unsigned char byte) { return byte < 0x80; });
}

std::size_t firstGbkSequenceEnd(std::string_view text, std::size_t from) {
    return firstOfKind(text, from, gbkSequenceEndBits, [](unsigned char byte) {
        return byte < 0x30 || (byte >= 0x3A && byte <= 0x3F);
    });
}

void zeroBytesToSpaces(std::string& text) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(' ');
    for (; i + 16 <= text.size(); i += 16) {
        auto* at = reinterpret_cast<__m128i*>(text.data() + i);
        const __m128i block = _mm_loadu_si128(at);
        const __m128i zeros = _mm_cmpeq_epi8(block, zero);
        if (_mm_movemask_epi8(zeros) != 0)
            _mm_storeu_si128(at, _mm_or_si128(block, _mm_and_si128(zeros, space)));
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == '\0')
            text[i] = ' ';
}

} // namespace caskwell
