#include "engine/item/sku_and_price.h"

#include "engine/item/adjust_price.h"
#include "engine/run_context.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "text/text_search.h"

#include <array>

namespace caskwell {

namespace {

// Which group of a pattern holds what; group 0 means "not in this pattern". A step without a
// price group uses the reference price.
struct SkuStep {
    std::string_view pattern;
    int priceGroup;
    int quantityGroup;
    int secondValueGroup; // written first: the second value of a two-level key, or the only one
    int firstValueGroup;  // the first value of a two-level key
};

// The marketplace has written its SKU map in several layouts over time; they are tried from the
// most specific (two-level keys with a discount price) to the loosest (one-level keys, stock
// only). The first step runs only where the page mentions a discount price, the second only
// after the first ran without result.
constexpr std::array<SkuStep, 7> skuSteps{{
    {R"re("([^"]*?)&gt;([^{]*?)":{[^{]*?discountPrice":"([^{]*?)",[^{]*?canBookCount":([^{]*?),)re",
     3, 4, 2, 1},
    {R"re("(.[^"]*?)&gt;(.*?)":{.*?canBookCount":(.*?),.*?discountPrice":"(.*?)",)re", 4, 3, 2, 1},
    {R"re("(.[^"]*?)&gt;(.*?)":{.*?canBookCount":(.*?),().*?})re", 0, 3, 2, 1},
    {R"re("(.[^"]*?)":{[^{]*?canBookCount":([^{]*?),[^{]*?discountPrice":"(.*?)".*?})re", 3, 2, 1,
     0},
    {R"re("(.[^"]*?)":{[^{]*?discountPrice":"(.*?)",[^{]*?canBookCount":([^{]*?),.*?})re", 2, 3, 1,
     0},
    {R"re("(.[^"]*?)":{"canBookCount":(.*?),.*?})re", 0, 2, 1, 0},
    {R"re("(.[^"]*?)":{[^{]*?canBookCount":(.*?),.*?})re", 0, 2, 1, 0},
}};

bool stepRuns(std::size_t step, std::string_view pageText, int previousCount) {
    if (step == 0)
        return contains(pageText, "discountPrice");
    if (step == 1)
        return contains(pageText, "discountPrice") && previousCount == 0;
    return previousCount == 0;
}

} // namespace

SkuList readSkuList(const RegexSubject& page, const RunOptions& options) {
    const std::string_view pageText = page.text();
    SkuList list;
    std::string referencePrice;
    RegexMatcher matcher;
    int count = 0;
    for (std::size_t step = 0; step < skuSteps.size(); ++step) {
        if (!stepRuns(step, pageText, count))
            continue;
        const SkuStep& s = skuSteps[step];
        if (s.priceGroup == 0)
            referencePrice = adjustPrice(textBetween(pageText, "refPrice':'", "'"), options);
        matcher.compile(s.pattern);
        count = matcher.execute(page);
        for (int i = 1; i <= count; ++i) {
            const std::string price = s.priceGroup == 0
                                          ? referencePrice
                                          : adjustPrice(matcher.submatch(i, s.priceGroup), options);
            std::string entry = price + ":" + matcher.submatch(i, s.quantityGroup) +
                                "::" + matcher.submatch(i, s.secondValueGroup) + ";";
            if (s.firstValueGroup != 0)
                entry += matcher.submatch(i, s.firstValueGroup) + ";";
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
    const SkuList list = readSkuList(work.page(), env.options);
    work.skuText = list.skuText;
    work.record.price = list.price;
    return {};
}

} // namespace caskwell
