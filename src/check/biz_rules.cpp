/*
 * Checks one row of a business package: title, category, price ladder, product features, SKU array
 * and pictures, in that order, collecting every problem found.
 */
#include "check/biz_rules.h"

#include "check/json_read.h"
#include "check/listing_rules.h"
#include "text/text_split.h"

#include <set>

namespace caskwell {

namespace {

// A ladder is "quantity:price" steps separated by grave accents: quantities whole, positive
// and ascending, prices positive.
std::optional<PackageProblem> ladderProblem(int row, std::string_view ladder) {
    // Every ladder problem quotes the whole ladder text after its reason.
    const auto problem = [&](const std::string& why) {
        return PackageProblem{row, ProblemCode::BadPriceLadder,
                              "价格区间" + why + "：" + std::string(ladder)};
    };
    if (ladder.empty())
        return problem("为空");
    // Starting at 0 forces the first quantity to be positive; e.g. "1:5`10:4" passes, while
    // "10:5`10:4" fails at its second step because 10 is not above 10.
    double lastQuantity = 0;
    for (const std::string& step : splitText(ladder, "`")) {
        const std::size_t colon = step.find(':');
        if (colon == std::string::npos)
            return problem("格式不正确");
        const std::optional<double> quantity = wholeNumber(step.substr(0, colon));
        const std::optional<double> price = wholeNumber(step.substr(colon + 1));
        // A quantity must convert and have no fraction; a price only needs to convert.
        if (!quantity || !price || *quantity != static_cast<long long>(*quantity))
            return problem("格式不正确");
        if (*quantity <= lastQuantity)
            return problem("的起批量须为正数且递增");
        if (*price <= 0)
            return problem("的价格须大于 0");
        lastQuantity = *quantity;
    }
    return std::nullopt;
}

std::vector<PackageProblem> skuArrayProblems(int row, std::string_view skuArray) {
    // An empty SKU field is no problem.
    if (skuArray.empty())
        return {};
    const std::optional<nlohmann::json> array = readJson(skuArray);
    if (!array || !array->is_array())
        return {{row, ProblemCode::BadSkuArray, "SKU属性不是正确的 JSON 数组"}};
    std::vector<PackageProblem> problems;
    std::set<std::string> seen;
    std::set<std::string> reported;
    for (const nlohmann::json& sku : *array) {
        const auto attributes = sku.is_object() ? sku.find("specAttributes") : sku.end();
        // A malformed entry replaces the whole result with this single problem and drops any
        // duplicates already found.
        if (attributes == sku.end() || !attributes->is_object())
            return {{row, ProblemCode::BadSkuArray, "SKU属性中有一项没有 specAttributes 对象"}};
        const std::string key = canonicalJson(*attributes);
        // Entries are compared by the canonical text of their specAttributes; the second set
        // reports each repeated combination once, however often it recurs.
        if (!seen.insert(key).second && reported.insert(key).second)
            problems.push_back({row, ProblemCode::DuplicateSku, "销售属性组合重复：" + key});
    }
    return problems;
}

std::optional<PackageProblem> featureListProblem(int row, std::string_view features) {
    const std::optional<nlohmann::json> object = readJson(features);
    // Text that reads as JSON but is not an object, such as an array, is reported as well.
    if (object && object->is_object())
        return std::nullopt;
    return PackageProblem{row, ProblemCode::BadFeatureList, "产品属性不是正确的 JSON 对象"};
}

} // namespace

std::vector<PackageProblem> bizRowProblems(int row, const RowColumns& columns,
                                           const DelimitedRecord& fields,
                                           const std::filesystem::path& imageFolder) {
    // The single checks add at most one problem each; the SKU and picture checks add any number.
    std::vector<PackageProblem> problems;
    addProblem(problems, titleProblem(row, columns.field(fields, "subject")));
    addProblem(problems, categoryProblem(row, columns.field(fields, "postCategryId")));
    addProblem(problems, ladderProblem(row, columns.field(fields, "priceRanges")));
    addProblem(problems, featureListProblem(row, columns.field(fields, "productFeatureList")));
    addProblems(problems, skuArrayProblems(row, columns.field(fields, "skuArray")));
    addProblems(problems, pictureProblems(row, columns.field(fields, "imageList"),
                                          columns.field(fields, "details"), imageFolder, ".ali"));
    return problems;
}

} // namespace caskwell
