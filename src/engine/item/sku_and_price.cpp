#include "engine/item/sku_and_price.h"

#include "engine/item/adjust_price.h"
#include "engine/run_context.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"

#include <algorithm>
#include <array>

namespace caskwell {

namespace {

// The marketplace has written its SKU map in several layouts over time; they are tried from the
// most specific (two-level keys with a discount price) to the loosest (one-level keys, stock
// only), until one finds entries. A layout without a price group takes the reference price.
constexpr std::array<RuleId, 7> skuLayouts{
    RuleId::itemSkuTwoLevelDiscountFirst, RuleId::itemSkuTwoLevelStockFirst,
    RuleId::itemSkuTwoLevelStockOnly,     RuleId::itemSkuOneLevelStockFirst,
    RuleId::itemSkuOneLevelDiscountFirst, RuleId::itemSkuOneLevelStockLeading,
    RuleId::itemSkuOneLevelStockOnly,
};

} // namespace

SkuList readSkuList(const PageRules& rules, const RegexSubject& page, const RunOptions& options) {
    const std::string_view pageText = page.text();
    SkuList list;
    std::string referencePrice;
    RegexMatcher matcher;
    int count = 0;
    for (const RuleId layout : skuLayouts) {
        const PageRule& rule = rules[layout];
        if (count != 0 || !rule.runsOn(pageText))
            continue;
        const int priceGroup = rule.group("price");
        // The only value of a one-level key, else the second of a two-level key, comes first.
        const int firstWritten = std::max(rule.group("value"), rule.group("second_value"));
        const int firstValue = rule.group("first_value");
        const int quantity = rule.group("quantity");
        if (priceGroup == 0)
            referencePrice =
                adjustPrice(rules[RuleId::itemReferencePrice].value(pageText), options);
        count = rule.execute(matcher, page);
        for (int i = 1; i <= count; ++i) {
            const std::string price = priceGroup == 0
                                          ? referencePrice
                                          : adjustPrice(matcher.submatch(i, priceGroup), options);
            std::string entry = price + ":" + matcher.submatch(i, quantity) +
                                "::" + matcher.submatch(i, firstWritten) + ";";
            if (firstValue != 0)
                entry += matcher.submatch(i, firstValue) + ";";
            list.skuText.insert(0, entry);
            list.price = price;
        }
    }
    // When nothing was found every step ran, the last of them reading the reference price.
    if (count == 0)
        list.price = referencePrice;
    return list;
}

Outcome readSkuAndPrice(JobServices&, const RunContext& env, ItemWork& work) {
    const SkuList list = readSkuList(*env.rules, work.page(), env.options);
    work.skuText = list.skuText;
    work.record.price = list.price;
    return {};
}

} // namespace caskwell
