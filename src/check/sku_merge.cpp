#include "check/sku_merge.h"

#include "check/json_value.h"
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

JsonValue* memberOf(JsonValue& object, std::string_view key) {
    for (std::size_t i = 0; i < object.keys.size(); ++i)
        if (object.keys[i] == key)
            return &object.items[i];
    return nullptr;
}

// `into` takes what `other` adds to a merged Business Assistant SKU.
void mergeInto(JsonValue& into, const JsonValue& other) {
    for (const std::string_view key : addedMembers) {
        JsonValue* sum = memberOf(into, key);
        const JsonValue* more = other.member(key);
        if (sum && more)
            sum->text = formatNumber(readNumber(sum->text) + readNumber(more->text));
    }
    for (const std::string_view key : lowestMembers) {
        JsonValue* kept = memberOf(into, key);
        const JsonValue* offered = other.member(key);
        if (kept && offered && readNumber(offered->text) < readNumber(kept->text))
            *kept = *offered;
    }
}

} // namespace

std::optional<MergedSkus> mergeSkuProps(std::string_view skuProps) {
    const std::vector<SkuEntry> entries = skuEntries(skuProps);
    std::vector<SkuEntry> merged;
    std::map<std::vector<std::string>, std::size_t> place;
    for (const SkuEntry& entry : entries) {
        const auto [found, first] = place.try_emplace(saleCombination(entry), merged.size());
        if (first) {
            merged.push_back(entry);
            continue;
        }
        SkuEntry& into = merged[found->second];
        into.quantity = formatNumber(readNumber(into.quantity) + readNumber(entry.quantity));
        if (readNumber(entry.price) < readNumber(into.price))
            into.price = entry.price;
    }
    if (merged.size() == entries.size())
        return std::nullopt;
    return MergedSkus{skuPropsText(merged), entries.size(), merged.size()};
}

std::optional<MergedSkus> mergeSkuArray(std::string_view skuArray) {
    const std::optional<JsonValue> array = parseJson(skuArray);
    if (!array || array->kind != JsonValue::Kind::Array)
        return std::nullopt;
    std::vector<JsonValue> merged;
    std::map<std::string, std::size_t> place;
    for (const JsonValue& sku : array->items) {
        const JsonValue* attributes =
            sku.kind == JsonValue::Kind::Object ? sku.member("specAttributes") : nullptr;
        if (!attributes || attributes->kind != JsonValue::Kind::Object)
            return std::nullopt;
        const auto [found, first] = place.try_emplace(canonicalJson(*attributes), merged.size());
        if (first)
            merged.push_back(sku);
        else
            mergeInto(merged[found->second], sku);
    }
    if (merged.size() == array->items.size())
        return std::nullopt;
    JsonValue written;
    written.kind = JsonValue::Kind::Array;
    written.items = std::move(merged);
    return MergedSkus{canonicalJson(written), array->items.size(), written.items.size()};
}

} // namespace caskwell
