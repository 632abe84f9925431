/*
 * Checks one Taobao item row against the listing limits and parses its SKU list. taobaoRowProblems
 * reads fields by column name and runs the title, category, price, SKU, description and picture
 * rules in that order, so a row's problems come out in that order. skuEntries, skuTotals and
 * saleCombination are public and also used by the SKU merge. skuPropsText writes entries in the
 * form that skuEntries reads.
 */
#include "check/taobao_rules.h"

#include "check/listing_rules.h"
#include "text/numbers.h"
#include "text/text_split.h"

#include <algorithm>
#include <map>

namespace caskwell {

namespace {

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "价格" is six bytes but
        // two characters. The count is of characters only when the text is UTF-8.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::optional<PackageProblem> priceProblem(int row, std::string_view price) {
    const std::optional<double> value = wholeNumber(price);
    if (!value)
        return PackageProblem{row, ProblemCode::BadPrice, "价格不是数字：" + std::string(price)};
    if (*value <= 0)
        return PackageProblem{row, ProblemCode::BadPrice, "价格须大于 0：" + std::string(price)};
    if (*value > maxTaobaoPrice)
        return PackageProblem{row, ProblemCode::BadPrice,
                              "价格超过 100000000：" + std::string(price)};
    return std::nullopt;
}

std::vector<PackageProblem> skuProblems(int row, std::string_view price, std::string_view num,
                                        const std::vector<SkuEntry>& skus) {
    std::vector<PackageProblem> problems;
    // A row without SKUs has nothing to compare its price and num with, so no SKU rule applies.
    if (skus.empty())
        return problems;

    const SkuTotals totals = skuTotals(skus);
    // A price that is not a number has already been reported by priceProblem, so it is not also
    // tested against the SKU range.
    if (const std::optional<double> itemPrice = wholeNumber(price);
        itemPrice && priceOutsideSkuRange(*itemPrice, totals))
        problems.push_back({row, ProblemCode::PriceOutsideSkuRange,
                            "价格 " + std::string(price) + " 不在 SKU 价格 " +
                                formatNumber(totals.lowest) + "～" + formatNumber(totals.highest) +
                                " 之内"});
    if (stockDiffers(num, totals))
        problems.push_back(
            {row, ProblemCode::StockMismatch,
             "数量 " + std::string(num) + " 不等于 SKU 数量之和 " + formatNumber(totals.stock)});

    std::map<std::vector<std::string>, int> seen;
    for (const SkuEntry& sku : skus) {
        // Reporting only when a count reaches 2 gives one problem for each repeated combination:
        // three SKUs of one combination still yield a single duplicate-sku problem.
        if (++seen[saleCombination(sku)] != 2)
            continue;
        std::string shown;
        for (const std::string& value : sku.saleValues)
            shown += value + ";";
        problems.push_back({row, ProblemCode::DuplicateSku, "销售属性组合重复：" + shown});
    }
    return problems;
}

} // namespace

std::vector<SkuEntry> skuEntries(std::string_view skuProps) {
    std::vector<SkuEntry> entries;
    for (const std::string& piece : splitText(skuProps, ";")) {
        const std::size_t codeMark = piece.find("::");
        if (codeMark != std::string::npos) {
            // "price:quantity::" starts an entry; its first sale value follows the marks.
            const std::string head = piece.substr(0, codeMark);
            const std::size_t colon = head.find(':');
            SkuEntry entry;
            entry.price = head.substr(0, colon);
            // The piece "10:5::1:2" gives price "10", quantity "5" and first sale value "1:2"; the
            // pieces after it, up to the next one with "::", add more sale values.
            entry.quantity = colon == std::string::npos ? "" : head.substr(colon + 1);
            if (codeMark + 2 < piece.size())
                entry.saleValues.push_back(piece.substr(codeMark + 2));
            entries.push_back(std::move(entry));
        } else if (!entries.empty() && !piece.empty()) {
            entries.back().saleValues.push_back(piece);
        }
    }
    return entries;
}

std::string skuPropsText(const std::vector<SkuEntry>& entries) {
    std::string text;
    for (const SkuEntry& entry : entries) {
        text += entry.price + ":" + entry.quantity + "::";
        for (const std::string& value : entry.saleValues)
            text += value + ";";
        // An entry with no sale values still writes a ";", so that on reading, the next entry's
        // head starts a piece of its own instead of being joined to this one.
        if (entry.saleValues.empty())
            text += ";";
    }
    return text;
}

SkuTotals skuTotals(const std::vector<SkuEntry>& entries) {
    SkuTotals totals;
    if (entries.empty())
        return totals;
    // Starting from the first entry's price, not zero, keeps lowest from staying at 0; lowestPrice
    // keeps the cheapest entry's own text.
    totals.lowest = totals.highest = readNumber(entries.front().price);
    totals.lowestPrice = entries.front().price;
    for (const SkuEntry& sku : entries) {
        const double price = readNumber(sku.price);
        if (price < totals.lowest) {
            totals.lowest = price;
            totals.lowestPrice = sku.price;
        }
        totals.highest = std::max(totals.highest, price);
        totals.stock += readNumber(sku.quantity);
    }
    return totals;
}

bool priceOutsideSkuRange(double itemPrice, const SkuTotals& totals) {
    return itemPrice < totals.lowest || itemPrice > totals.highest;
}

bool stockDiffers(std::string_view num, const SkuTotals& totals) {
    const std::optional<double> itemStock = wholeNumber(num);
    // A num that is not a number always counts as differing, even when the SKU quantities add up
    // to 0.
    return !itemStock || *itemStock != totals.stock;
}

std::vector<std::string> saleCombination(const SkuEntry& entry) {
    std::vector<std::string> values = entry.saleValues;
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<PackageProblem> taobaoRowProblems(int row, const RowColumns& columns,
                                              const DelimitedRecord& fields,
                                              const std::filesystem::path& imageFolder) {
    std::vector<PackageProblem> problems;
    const std::string_view price = columns.field(fields, "price");
    const std::string_view description = columns.field(fields, "description");
    addProblem(problems, titleProblem(row, columns.field(fields, "title")));
    addProblem(problems, categoryProblem(row, columns.field(fields, "cid")));
    addProblem(problems, priceProblem(row, price));
    addProblems(problems, skuProblems(row, price, columns.field(fields, "num"),
                                      skuEntries(columns.field(fields, "skuProps"))));
    // The limit is in characters, not bytes: a description of 10000 Chinese characters takes 30000
    // UTF-8 bytes but counts as 10000.
    if (const std::size_t length = characterCount(description); length > maxDescriptionCharacters)
        problems.push_back({row, ProblemCode::DescriptionTooLong,
                            "描述 " + std::to_string(length) + " 字，超过 25000 字"});
    // Main and sale picture names are looked for in imageFolder with the ".tbi" extension.
    addProblems(problems, pictureProblems(row, columns.field(fields, "picture"), description,
                                          imageFolder, ".tbi"));
    return problems;
}

} // namespace caskwell
