#include "collect/page_range.h"

#include "collect/collect_texts.h"
#include "text/numbers.h"

#include <climits>

namespace caskwell {

int readPageNumber(std::string_view text) {
    const double value = readNumber(text);
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string_view pageRangeError(int pageCount, PageRange range) {
    const auto [first, last] = range;
    if (last > pageCount || first >= pageCount || first < 1 || last < 1)
        return collecttext::rangeOutOfBounds;
    if (last - first > maxPagesWithoutRange || first > last)
        return collecttext::rangeTooWide;
    return {};
}

} // namespace caskwell
