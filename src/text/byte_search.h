#pragma once
// Finding a needle in long texts, with or without ASCII letter case. The text is screened in
// blocks of sixteen or thirty-two bytes for two of the needle's bytes, the two that are rarest
// in markup and JSON, and only the places where both fit are compared whole: most of a page is
// passed over in blocks, whichever marker is looked for.

#include <array>
#include <cstddef>
#include <string_view>

namespace caskwell {

class ByteSearch {
public:
    // With `ignoreAsciiCase` an ASCII letter of the needle also matches its other case; no
    // other byte does. The needle must outlive the search; making one costs no allocation, so
    // a search may be made for every call.
    ByteSearch(std::string_view needle, bool ignoreAsciiCase);

    // Where the needle next occurs at or after `from`; npos when nowhere. An empty needle
    // occurs at `from` itself while that is inside the text or at its end.
    std::size_t find(std::string_view text, std::size_t from = 0) const;

    std::size_t size() const { return needle_.size(); }

private:
    bool equalsAt(std::string_view text, std::size_t at) const;
    std::size_t findByPlace(std::string_view text, std::size_t from) const;
    // The search in blocks of sixteen bytes, and of thirty-two where the processor has AVX2,
    // from `i` on; `i` ends where the blocks end, for the next search to go on from.
    std::size_t findInBlocks(std::string_view text, std::size_t& i) const;
    std::size_t findInWideBlocks(std::string_view text, std::size_t& i) const;
    // The two places in the needle (the same one twice when it has a single byte) whose bytes
    // the text is screened for: the rarest ones.
    std::array<std::size_t, 2> screenedPlaces() const;

    // The bits a byte of the needle at `j` and the text byte it meets are OR-ed with before they
    // are compared: 0x20 for a letter when case is ignored, so both cases meet; 0 otherwise.
    char caseBits(std::size_t j) const;

    std::string_view needle_;
    bool ignoreCase_;
    std::array<std::size_t, 2> screened_;
};

} // namespace caskwell
