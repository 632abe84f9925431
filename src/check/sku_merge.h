#pragma once
// SKUs with the same combination of sale values merged into one: the listing program refuses an
// item that offers one combination twice. The merged SKU is the first of its combination, with
// the quantities added and the lowest price kept.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct MergedSkus {
    std::string text; // the list written back
    std::size_t before = 0;
    std::size_t after = 0;
};

// The Taobao SKU list ("price:quantity::pid:vid;...") merged; nothing when no combination
// repeats.
std::optional<MergedSkus> mergeSkuProps(std::string_view skuProps);

// The Business Assistant SKU array (a JSON array of objects with "specAttributes") merged:
// "amountOnSale" and "saleCount" added, the lowest "price" and "discountPrice" kept. Nothing when
// no combination repeats or the array is not one the check can read.
std::optional<MergedSkus> mergeSkuArray(std::string_view skuArray);

} // namespace caskwell
