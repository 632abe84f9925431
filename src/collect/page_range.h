#pragma once
// The page-range question: a list of more than 35 pages is read only in a range the user picks,
// since reading many pages at once can get the address locked out by the marketplace. Both hosts
// check the answer with the same rules.

#include <string_view>

namespace caskwell {

inline constexpr int maxPagesWithoutRange = 35;

struct PageRange {
    int first = 0;
    int last = 0;

    bool operator==(const PageRange&) const = default;
};

inline bool needsPageRange(int pageCount) {
    return pageCount > maxPagesWithoutRange;
}

// A page number read from a page or a page box: its leading number with the fraction dropped, 0
// when it is empty or does not begin with a number.
int readPageNumber(std::string_view text);

// The window's message for `range` of a list of `pageCount` pages; empty when the range is
// accepted. An accepted range lies within the list, does not start on its last page and covers
// at most 36 pages.
std::string_view pageRangeError(int pageCount, PageRange range);

} // namespace caskwell
