#include "collect/first_page.h"

#include "text/numbers.h"
#include "text/text_split.h"

#include <initializer_list>

namespace caskwell {

namespace {

// The first non-empty value of the rules, in turn; `trimmed` values count as empty when they
// hold only spaces.
std::string firstFound(const PageRules& rules, std::string_view page,
                       std::initializer_list<RuleId> ids, bool trimmed) {
    for (const RuleId id : ids) {
        std::string text = rules[id].value(page);
        if (trimmed)
            text = trimText(text);
        if (!text.empty())
            return text;
    }
    return {};
}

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

FirstPageCounts listFirstPageCounts(const PageRules& rules, std::string_view page) {
    using enum RuleId;
    return counts(firstFound(rules, page, {listOfferCount, listSearchedCount}, true),
                  firstFound(rules, page, {listPageCount, listPageCountQuoted}, false),
                  firstFound(rules, page, {listSearchedCount}, true));
}

FirstPageCounts shopFirstPageCounts(const PageRules& rules, std::string_view page) {
    using enum RuleId;
    return counts(
        firstFound(rules, page, {shopOfferCount, shopItemCount}, true),
        firstFound(rules, page, {shopPageCount, shopPageLength, shopPageCountQuoted}, false),
        firstFound(rules, page, {shopItemCount}, true));
}

} // namespace caskwell
