#pragma once
// The listing rules of a Taobao Assistant row.

#include "check/package_problem.h"
#include "check/row_columns.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

inline constexpr double maxTaobaoPrice = 100000000;
inline constexpr std::size_t maxDescriptionCharacters = 25000;

// The problems of item row `row`; pictures are looked up in `imageFolder` as ".tbi" files.
std::vector<PackageProblem> taobaoRowProblems(int row, const RowColumns& columns,
                                              const DelimitedRecord& fields,
                                              const std::filesystem::path& imageFolder);

// One entry of a SKU list ("price:quantity::pid:vid;pid:vid;..."): its texts and its sale
// values.
struct SkuEntry {
    std::string price;
    std::string quantity;
    std::vector<std::string> saleValues;
};
std::vector<SkuEntry> skuEntries(std::string_view skuProps);

// The SKU list written back from its entries: "price:quantity::" and each sale value followed
// by ";". An entry without sale values keeps its ";".
std::string skuPropsText(const std::vector<SkuEntry>& entries);

// The lowest and highest SKU price and the sum of the SKU quantities of a non-empty list.
struct SkuTotals {
    double lowest = 0;
    double highest = 0;
    double stock = 0;
    std::string lowestPrice; // the price text of the first SKU with the lowest price
};
SkuTotals skuTotals(const std::vector<SkuEntry>& entries);

// The item price outside the SKU price range, and the stock that is not the SKU sum.
bool priceOutsideSkuRange(double itemPrice, const SkuTotals& totals);
bool stockDiffers(std::string_view num, const SkuTotals& totals);

// The sale values of an SKU in a fixed order: two entries with the same combination in different
// orders give the same key.
std::vector<std::string> saleCombination(const SkuEntry& entry);

} // namespace caskwell
