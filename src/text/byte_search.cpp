/*
 * Finds a needle in a text, optionally ignoring ASCII letter case, by screening candidate
 * positions first. The constructor picks two needle positions whose bytes are rare in markup. find
 * compares those two bytes across 32-byte AVX2 or 16-byte SSE2 blocks and checks each position
 * where both match with equalsAt. A byte-by-byte scan covers what the blocks could not. The block
 * scans advance i in place so each later scan resumes where the earlier one stopped.
 */
#include "text/byte_search.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace caskwell {

namespace {

// OR-ed into an ASCII letter, the bit that makes it lower case.
constexpr char caseBit = 0x20;

constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// How often a byte turns up in markup and JSON, roughly: 0 for the rarest.
constexpr int commonnessOf(unsigned char byte) {
    if (byte >= 0x80)
        return byte >= 0xE4 && byte <= 0xE9 ? 1 : 0; // the lead bytes of most Chinese characters
    if (std::string_view(" \"':,{}<>=/.-\r\n\t").find(static_cast<char>(byte)) !=
        std::string_view::npos)
        return 4;
    if (isLetter(static_cast<char>(byte)) || (byte >= '0' && byte <= '9') || byte == '_')
        return 3;
    return 2;
}

// The table is built at compile time, so screenedPlaces pays only one lookup per needle byte.
constexpr std::array<std::uint8_t, 256> commonness = [] {
    std::array<std::uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[static_cast<std::size_t>(byte)] =
            static_cast<std::uint8_t>(commonnessOf(static_cast<unsigned char>(byte)));
    return table;
}();

} // namespace

ByteSearch::ByteSearch(std::string_view needle, bool ignoreAsciiCase)
    : needle_(needle), ignoreCase_(ignoreAsciiCase), screened_(screenedPlaces()) {}

std::array<std::size_t, 2> ByteSearch::screenedPlaces() const {
    // The rarest place, then the rarest of the others: the later one of equals, so that the two
    // lie apart.
    std::array<std::size_t, 2> places{};
    std::array<int, 2> ranks{5, 5};
    // For example, with "<td>" the < is taken first, then t displaces it to second place, then d
    // (equal in rank to t) takes second, giving places 1 and 2.
    for (std::size_t j = 0; j < needle_.size(); ++j) {
        const int rank = commonness[static_cast<unsigned char>(needle_[j])];
        if (rank < ranks[0]) {
            places[1] = places[0];
            ranks[1] = ranks[0];
            places[0] = j;
            ranks[0] = rank;
        } else if (rank <= ranks[1]) {
            places[1] = j;
            ranks[1] = rank;
        }
    }
    // With one byte both places are 0, so the blocks compare that byte twice.
    if (needle_.size() < 2)
        places[1] = places[0];
    return places;
}

char ByteSearch::caseBits(std::size_t j) const {
    // The case bit applies only to letters. OR-ing 0x20 into both sides makes 'A' (0x41) and 'a'
    // (0x61) equal, while '@' (0x40) and '`' (0x60) stay apart.
    return ignoreCase_ && isLetter(needle_[j]) ? caseBit : '\0';
}

bool ByteSearch::equalsAt(std::string_view text, std::size_t at) const {
    for (std::size_t j = 0; j < needle_.size(); ++j) {
        const char bits = caseBits(j);
        if ((text[at + j] | bits) != (needle_[j] | bits))
            return false;
    }
    return true;
}

std::size_t ByteSearch::find(std::string_view text, std::size_t from) const {
    const std::size_t n = needle_.size();
    // The check is written as n > size - from so that no sum can overflow.
    if (from > text.size() || n > text.size() - from)
        return std::string_view::npos;
    // An empty needle matches at from.
    if (n == 0)
        return from;
    std::size_t i = from;
#if defined(__x86_64__)
    static const bool wideBlocks = __builtin_cpu_supports("avx2");
    // When the wide scan finds nothing, it has moved i to where 32-byte blocks no longer fit. The
    // 16-byte scan and then the plain scan go on from there.
    if (wideBlocks)
        if (const std::size_t found = findInWideBlocks(text, i); found != std::string_view::npos)
            return found;
#endif
#if defined(__SSE2__)
    if (const std::size_t found = findInBlocks(text, i); found != std::string_view::npos)
        return found;
#endif
    return findByPlace(text, i);
}

#if defined(__SSE2__)
std::size_t ByteSearch::findInBlocks(std::string_view text, std::size_t& i) const {
    constexpr std::size_t blockSize = 16;
    const std::size_t n = needle_.size();
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const auto [a, b] = screened_;
    const __m128i aBits = _mm_set1_epi8(caseBits(a));
    const __m128i aByte = _mm_set1_epi8(static_cast<char>(needle_[a] | caseBits(a)));
    const __m128i bBits = _mm_set1_epi8(caseBits(b));
    const __m128i bByte = _mm_set1_epi8(static_cast<char>(needle_[b] | caseBits(b)));
    // A block is taken only while a needle starting at its last position would end inside the
    // text, so the loads at i + a and i + b and equalsAt stay within it. For example, with size 40
    // and n 4, blocks start at 0 and 16, and 32 + 3 + 16 = 51 > 40 stops the loop.
    for (; i + n - 1 + blockSize <= text.size(); i += blockSize) {
        const __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + a));
        const __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + b));
        // Bit k is set where both screened bytes match for a needle starting at i + k.
        auto fits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(atA, aBits), aByte),
                                            _mm_cmpeq_epi8(_mm_or_si128(atB, bBits), bByte))));
        // Clearing the lowest set bit each time tries candidates left to right, so the first match
        // returned is the leftmost.
        for (; fits != 0; fits &= fits - 1) {
            const std::size_t candidate = i + static_cast<std::size_t>(__builtin_ctz(fits));
            if (equalsAt(text, candidate))
                return candidate;
        }
    }
    return std::string_view::npos;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) std::size_t ByteSearch::findInWideBlocks(std::string_view text,
                                                                         std::size_t& i) const {
    constexpr std::size_t blockSize = 32;
    const std::size_t n = needle_.size();
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const auto [a, b] = screened_;
    const __m256i aBits = _mm256_set1_epi8(caseBits(a));
    const __m256i aByte = _mm256_set1_epi8(static_cast<char>(needle_[a] | caseBits(a)));
    const __m256i bBits = _mm256_set1_epi8(caseBits(b));
    const __m256i bByte = _mm256_set1_epi8(static_cast<char>(needle_[b] | caseBits(b)));
    for (; i + n - 1 + blockSize <= text.size(); i += blockSize) {
        const __m256i atA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + a));
        const __m256i atB = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + b));
        auto fits = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(atA, aBits), aByte),
                             _mm256_cmpeq_epi8(_mm256_or_si256(atB, bBits), bByte))));
        for (; fits != 0; fits &= fits - 1) {
            const std::size_t candidate = i + static_cast<std::size_t>(__builtin_ctz(fits));
            if (equalsAt(text, candidate))
                return candidate;
        }
    }
    return std::string_view::npos;
}
#endif

std::size_t ByteSearch::findByPlace(std::string_view text, std::size_t from) const {
    // Covers the positions the block scans left, or every position when no block scan is built.
    for (std::size_t i = from; i + needle_.size() <= text.size(); ++i)
        if (equalsAt(text, i))
            return i;
    return std::string_view::npos;
}

} // namespace caskwell
