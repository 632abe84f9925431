/*
 * Collapses SKUs that share a sale combination, for both package kinds. Each function walks the
 * entries in order and keeps a map from a combination key to an index in the merged list. The
 * first entry of each combination stays at its first position, and later duplicates are folded
 * into it. A result is returned only when the list got shorter.
 */
#include "check/sku_merge.h"

#include "check/json_read.h"
#include "check/taobao_rules.h"
#include "text/numbers.h"

#include <array>
#include <map>
#include <vector>

namespace caskwell {

namespace {

// The members of a Business Assistant SKU that add up, and those of which the lowest is kept.
constexpr std::array<std::string_view, 2> addedMembers{"amountOnSale", "saleCount"};
constexpr std::array<std::string_view, 2> lowestMembers{"price", "discountPrice"};

// A member's value as a number, whether the SKU wrote it as a number or as a text.
double numberOf(const nlohmann::json& value) {
    if (value.is_string())
        return readNumber(value.get<std::string>());
    // A member that is neither a string nor a number, such as null, counts as 0.
    return value.is_number() ? value.get<double>() : 0;
}

// `number` written as the member was: a text stays a text.
void setNumber(nlohmann::json& member, double number) {
    const std::string text = formatNumber(number);
    if (member.is_string())
        member = text;
    else
        member = nlohmann::json::parse(text, nullptr, false);
}

// `into` takes what `other` adds to a merged Business Assistant SKU.
void mergeInto(nlohmann::json& into, const nlohmann::json& other) {
    for (const std::string_view key : addedMembers) {
        const auto sum = into.find(key);
        const auto more = other.find(key);
        if (sum != into.end() && more != other.end())
            setNumber(*sum, numberOf(*sum) + numberOf(*more));
    }
    for (const std::string_view key : lowestMembers) {
        const auto kept = into.find(key);
        const auto offered = other.find(key);
        // When either side lacks the member, the kept value stays as it is; a cheaper offered
        // value is copied as written, whether text or number.
        if (kept != into.end() && offered != other.end() && numberOf(*offered) < numberOf(*kept))
            *kept = *offered;
    }
}

} // namespace

std::optional<MergedSkus> mergeSkuProps(std::string_view skuProps) {
    const std::vector<SkuEntry> entries = skuEntries(skuProps);
    std::vector<SkuEntry> merged;
    std::map<std::vector<std::string>, std::size_t> place;
    for (const SkuEntry& entry : entries) {
        // saleCombination sorts the values, so an SKU with values a and b and one with b and a are
        // the same combination.
        const auto [found, first] = place.try_emplace(saleCombination(entry), merged.size());
        if (first) {
            merged.push_back(entry);
            continue;
        }
        SkuEntry& into = merged[found->second];
        // For "10:5::a;8:3::a;" the two entries merge into one with quantity 8 and price "8", the
        // cheaper entry's own text.
        into.quantity = formatNumber(readNumber(into.quantity) + readNumber(entry.quantity));
        if (readNumber(entry.price) < readNumber(into.price))
            into.price = entry.price;
    }
    if (merged.size() == entries.size())
        return std::nullopt;
    return MergedSkus{skuPropsText(merged), entries.size(), merged.size()};
}

std::optional<MergedSkus> mergeSkuArray(std::string_view skuArray) {
    const std::optional<nlohmann::json> array = readJson(skuArray);
    if (!array || !array->is_array())
        return std::nullopt;
    nlohmann::json merged = nlohmann::json::array();
    std::map<std::string, std::size_t> place;
    for (const nlohmann::json& sku : *array) {
        // Any element that is not an object, or has no object "specAttributes", makes the whole
        // array unreadable, so nothing is merged.
        const auto attributes = sku.is_object() ? sku.find("specAttributes") : sku.end();
        if (attributes == sku.end() || !attributes->is_object())
            return std::nullopt;
        const auto [found, first] = place.try_emplace(canonicalJson(*attributes), merged.size());
        if (first)
            merged.push_back(sku);
        else
            mergeInto(merged[found->second], sku);
    }
    if (merged.size() == array->size())
        return std::nullopt;
    // The whole array is written back through canonicalJson, including the SKUs that were not
    // merged.
    return MergedSkus{canonicalJson(merged), array->size(), merged.size()};
}

} // namespace caskwell
