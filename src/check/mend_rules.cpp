/*
 * Mends the fields of one item row in place through a fixed table of rules, each keyed by the
 * problem code it remedies. mendListingFields runs every rule in table order on the same fields,
 * so a later rule sees the changes of the earlier ones. A rule that returns a text has changed
 * something, and that text becomes a RowMend; nullopt means the rule left the fields alone.
 * Picture names that a rule removes are collected in the outcome for the caller.
 */
#include "check/mend_rules.h"

#include "check/listing_rules.h"
#include "check/picture_files.h"
#include "check/sku_merge.h"
#include "check/taobao_rules.h"
#include "check/title_cut.h"
#include "text/gbk_codec.h"
#include "text/log_time.h"
#include "text/numbers.h"
#include "text/text_split.h"

#include <algorithm>
#include <array>
#include <optional>

namespace caskwell {

namespace {

using Change = std::optional<std::string>;

Change cutLongTitle(ListingFields& fields, MendOutcome&) {
    const std::size_t before = gbkLength(fields.title);
    // A title of at most 60 GBK bytes is left as it is; otherwise the message reports the byte
    // count before and after the cut, followed by the new title.
    if (before <= maxTitleBytes)
        return std::nullopt;
    fields.title = cutTitle(fields.title, maxTitleBytes);
    return "标题 " + std::to_string(before) + " 字节 → " + std::to_string(gbkLength(fields.title)) +
           " 字节：" + fields.title;
}

// Runs before the price and stock rules, which then see the merged list.
Change mergeDuplicateSkus(ListingFields& fields, MendOutcome&) {
    const bool biz = fields.kind == PackageKind::Biz;
    std::string& list = biz ? fields.skuArray : fields.skuProps;
    // Taobao lists its SKUs in skuProps and Business Assistant in skuArray, and each has its own
    // merge; nullopt from the merge leaves the list untouched.
    const std::optional<MergedSkus> merged = biz ? mergeSkuArray(list) : mergeSkuProps(list);
    if (!merged)
        return std::nullopt;
    list = merged->text;
    return "SKU " + std::to_string(merged->before) + " 个 → " + std::to_string(merged->after) +
           " 个（合并销售属性组合相同的 SKU）";
}

Change stockFromSkus(ListingFields& fields, MendOutcome&) {
    const std::vector<SkuEntry> skus = skuEntries(fields.skuProps);
    if (skus.empty())
        return std::nullopt;
    const SkuTotals totals = skuTotals(skus);
    // The stock is rewritten only when stockDiffers says num does not match the SKU totals; the
    // new value is the SKU stock total, formatted as a number.
    if (!stockDiffers(fields.num, totals))
        return std::nullopt;
    const std::string before = fields.num;
    fields.num = formatNumber(totals.stock);
    return "数量 " + before + " → " + fields.num;
}

Change priceFromSkus(ListingFields& fields, MendOutcome&) {
    const std::vector<SkuEntry> skus = skuEntries(fields.skuProps);
    const std::optional<double> price = wholeNumber(fields.price);
    // A price that is not a plain number, or a row without SKUs, is not touched; a numeric price
    // outside the SKU range is replaced by the lowest SKU price.
    if (skus.empty() || !price)
        return std::nullopt;
    const SkuTotals totals = skuTotals(skus);
    if (!priceOutsideSkuRange(*price, totals))
        return std::nullopt;
    const std::string before = fields.price;
    fields.price = totals.lowestPrice;
    return "价格 " + before + " → " + fields.price;
}

// The main pictures after the first maxMainPictures of the column go, with their entries.
Change dropExtraPictures(ListingFields& fields, MendOutcome& outcome) {
    const PictureEntries entries = pictureEntries(fields.picture);
    if (entries.mainImages.size() <= maxMainPictures)
        return std::nullopt;
    const std::vector<std::string> dropped(entries.mainImages.begin() + maxMainPictures,
                                           entries.mainImages.end());
    std::string kept;
    std::size_t mainCount = 0;
    for (const std::string& entry : splitText(fields.picture, "|;")) {
        // An entry counts as a main picture when, parsed alone with its separator restored, it
        // gives exactly one main image; entries of every other kind are kept.
        const bool main = pictureEntries(entry + "|;").mainImages.size() == 1;
        if (main && ++mainCount > maxMainPictures)
            continue;
        kept += entry + "|;";
    }
    fields.picture = kept;
    const PictureEntries left = pictureEntries(kept);
    // A dropped name that a kept main or sale-attribute picture still uses is not reported, so its
    // file is not removed.
    for (const std::string& name : dropped)
        if (std::ranges::find(left.mainImages, name) == left.mainImages.end() &&
            std::ranges::find(left.saleImages, name) == left.saleImages.end())
            outcome.droppedPictures.push_back(name);
    return "主图 " + std::to_string(entries.mainImages.size()) + " 张 → " +
           std::to_string(maxMainPictures) + " 张";
}

struct MendRule {
    ProblemCode code; // the refusal the rule mends
    Change (*mend)(ListingFields&, MendOutcome&);
};

constexpr std::array<MendRule, 5> mendRules{{
    {ProblemCode::TitleTooLong, cutLongTitle},
    {ProblemCode::DuplicateSku, mergeDuplicateSkus},
    {ProblemCode::StockMismatch, stockFromSkus},
    {ProblemCode::PriceOutsideSkuRange, priceFromSkus},
    {ProblemCode::TooManyPictures, dropExtraPictures},
}};

} // namespace

bool isMendable(ProblemCode code) {
    return std::ranges::any_of(mendRules,
                               [code](const MendRule& rule) { return rule.code == code; });
}

MendOutcome mendListingFields(ListingFields& fields) {
    MendOutcome outcome;
    for (const MendRule& rule : mendRules)
        if (Change change = rule.mend(fields, outcome))
            outcome.mends.push_back({rule.code, std::move(*change)});
    return outcome;
}

std::string mendText(int itemNumber, const RowMend& mend) {
    return "修正：第 " + std::to_string(itemNumber) + " 个宝贝 " + mend.change;
}

std::string mendLogLine(int itemNumber, const RowMend& mend) {
    return logTime() + " " + mendText(itemNumber, mend) + "\r\n";
}

} // namespace caskwell
