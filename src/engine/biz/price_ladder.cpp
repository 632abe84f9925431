/*
 * Builds an item's price ladder from page rules, falling back from the page's range list to its
 * data-range matches to the minimum quantity with the shown price, and writes a ladder into the
 * attribute object.
 */
#include "engine/biz/price_ladder.h"

#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/text_search.h"

namespace caskwell {

namespace {

constexpr std::string_view stepSeparator = "`";

std::string rangeListLadder(const PageRules& rules, std::string_view pageText) {
    const std::string list = rules[RuleId::itemPriceLadderList].value(pageText);
    // The step separator goes in first: replacing ", " first would turn "], [" into "]:[". So "1,
    // 9.5], [100, 8" gives "1:9.5`100:8".
    return replaceAll(replaceAll(list, "], [", stepSeparator), ", ", ":");
}

std::string dataRangeLadder(const PageRules& rules, std::string_view pageText) {
    const PageRule& step = rules[RuleId::itemPriceStep];
    RegexMatcher range;
    const int count = step.execute(range, RegexSubject(pageText));
    std::string ladder;
    // Matches count from 1; every step but the first is preceded by a grave accent.
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            ladder += stepSeparator;
        ladder +=
            range.submatch(i, step.group("begin")) + ":" + range.submatch(i, step.group("price"));
    }
    return ladder;
}

} // namespace

PriceLadder priceLadder(const PageRules& rules, std::string_view pageText) {
    PriceLadder ladder;
    ladder.ranges = rangeListLadder(rules, pageText);
    if (ladder.ranges.empty())
        ladder.ranges = dataRangeLadder(rules, pageText);
    if (ladder.ranges.empty()) {
        ladder.skuPriced = true;
        const std::string quantity = rules[RuleId::itemOrderMinimum].value(pageText);
        const std::string price = rules[RuleId::itemPrice].value(pageText);
        // A page without either shows no ladder: the field stays empty rather than a bare ":".
        if (!quantity.empty() || !price.empty())
            ladder.ranges = quantity + ":" + price;
    }
    return ladder;
}

std::string productFeatureList(const PageRules& rules, std::string_view attributeIdText,
                               std::string_view ladder, std::string_view pageText) {
    // A ladder "1:9.5`100:8" becomes "1,,9.5;100,,8".
    const std::string pairs = replaceAll(replaceAll(ladder, stepSeparator, ";"), ":", ",,");
    std::string object(attributeIdText);
    object += "\"\"4341\"\":\"\"" + pairs + "\"\"，";
    object += "\"\"1459\"\":\"\"" + rules[RuleId::itemUnit].value(pageText) + "\"\"，";
    object += "\"\"8021\"\":\"\"" + rules[RuleId::itemTablePrice].value(pageText) + "\"\"";
    // All full-width commas, also any in the keyed attributes or page values, become ASCII ones;
    // then the first comma of the whole text is removed.
    object = replaceAll(object, "，", ",");
    if (const std::size_t first = object.find(','); first != std::string::npos)
        object.erase(first, 1);
    return "{" + object + "}";
}

} // namespace caskwell
