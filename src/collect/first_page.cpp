#include "collect/first_page.h"

#include "text/numbers.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <initializer_list>
#include <utility>

namespace caskwell {

namespace {

using Markers = std::pair<std::string_view, std::string_view>;

// The first non-empty text between a pair of markers, letter case ignored; `trimmed` texts
// count as empty when they hold only spaces.
std::string firstBetween(std::string_view page, std::initializer_list<Markers> markers,
                         bool trimmed) {
    for (const auto& [left, right] : markers) {
        std::string text = textBetween(page, left, right, 0, true);
        if (trimmed)
            text = trimText(text);
        if (!text.empty())
            return text;
    }
    return {};
}

constexpr Markers offerCount{"offer-count\">", "</em>条"};
constexpr Markers searchedCount{"共搜索到<em>", "</span></em>个符合条件的产品"};
constexpr Markers shopItemCount{"erinfo_wplist\">", "条</a>"};
constexpr Markers plainPageCount{"<em class=page-count>", "</em>页"};
constexpr Markers quotedPageCount{"<em class=\"page-count\">", "</em>页"};
constexpr Markers shopPageLength{"<b class=ui-page-s-len>", "</b>"};

// A page count that does not read as a number means one page, unless the page says it found
// no items at all.
FirstPageCounts counts(std::string itemCount, std::string pageCount, std::string_view zeroCheck) {
    FirstPageCounts result{std::move(itemCount), std::move(pageCount)};
    if (readNumber(result.pageCount) == 0) {
        if (zeroCheck == "0")
            result.empty = true;
        else
            result.pageCount = std::string("1"); // a move: GCC 12 warns wrongly on the literal
    }
    return result;
}

} // namespace

FirstPageCounts listFirstPageCounts(std::string_view page) {
    return counts(firstBetween(page, {offerCount, searchedCount}, true),
                  firstBetween(page, {plainPageCount, quotedPageCount}, false),
                  firstBetween(page, {searchedCount}, true));
}

FirstPageCounts shopFirstPageCounts(std::string_view page) {
    return counts(firstBetween(page, {offerCount, shopItemCount}, true),
                  firstBetween(page, {plainPageCount, shopPageLength, quotedPageCount}, false),
                  firstBetween(page, {shopItemCount}, true));
}

} // namespace caskwell
