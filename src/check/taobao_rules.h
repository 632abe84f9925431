#pragma once
// The listing rules of a Taobao Assistant row.

#include "check/package_problem.h"
#include "check/row_columns.h"

#include <filesystem>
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

} // namespace caskwell
