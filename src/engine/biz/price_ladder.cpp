#include "engine/biz/price_ladder.h"

#include "regex/regex_matcher.h"
#include "text/text_search.h"

namespace caskwell {

namespace {

constexpr std::string_view stepSeparator = "`";

std::string rangeListLadder(std::string_view pageText) {
    const std::string list = textBetween(pageText, "#引号priceRange#引号:[[", "]],");
    return replaceAll(replaceAll(list, "], [", stepSeparator), ", ", ":");
}

std::string dataRangeLadder(std::string_view pageText) {
    RegexMatcher range;
    range.compile(R"re(data-range='{"begin":"(\d*?)","end":".*?","price":"(.*?)"}'>)re");
    const int count = range.execute(pageText);
    std::string ladder;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            ladder += stepSeparator;
        ladder += range.submatch(i, 1) + ":" + range.submatch(i, 2);
    }
    return ladder;
}

} // namespace

PriceLadder priceLadder(std::string_view pageText) {
    PriceLadder ladder;
    ladder.ranges = rangeListLadder(pageText);
    if (ladder.ranges.empty())
        ladder.ranges = dataRangeLadder(pageText);
    if (ladder.ranges.empty()) {
        ladder.skuPriced = true;
        const std::string quantity = textBetween(pageText, "&ge;", "</span>");
        const std::string price =
            textBetween(pageText, "&yen;</span>\r\n    <span class=\"value\">", "</span>");
        // A page without either shows no ladder: the field stays empty rather than a bare ":".
        if (!quantity.empty() || !price.empty())
            ladder.ranges = quantity + ":" + price;
    }
    return ladder;
}

std::string productFeatureList(std::string_view attributeIdText, std::string_view ladder,
                               std::string_view pageText) {
    const std::string pairs = replaceAll(replaceAll(ladder, stepSeparator, ";"), ":", ",,");
    std::string object(attributeIdText);
    object += "\"\"4341\"\":\"\"" + pairs + "\"\"，";
    object += "\"\"1459\"\":\"\"" + textBetween(pageText, "unit':'", "'") + "\"\"，";
    object += "\"\"8021\"\":\"\"" +
              textBetween(pageText, "<td class=#引号de-value#引号>&yen;", "</td>") + "\"\"";
    object = replaceAll(object, "，", ",");
    if (const std::size_t first = object.find(','); first != std::string::npos)
        object.erase(first, 1);
    return "{" + object + "}";
}

} // namespace caskwell
