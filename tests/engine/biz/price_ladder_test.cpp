/*
 * Tests priceLadder, which takes the first price form a page has, in the order priceRange list,
 * data-range cells, shown price. It also tests productFeatureList, which turns a comma-separated
 * attribute text into one object and appends the ladder, the unit and the price cell.
 */
#include "engine/biz/price_ladder.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// The three price forms as page fragments; the cases join them in different subsets, so each case
// leaves the earlier forms out.
const std::string priceRangeList = "\"priceRange\":[[2, 45.5], [50, 42], [200, 39.8]],\n";
const std::string dataRanges =
    "<td data-range='{\"begin\":\"1\",\"end\":\"9\",\"price\":\"12.00\"}'>12.00</td>\n"
    "<td data-range='{\"begin\":\"10\",\"end\":\"\",\"price\":\"11.50\"}'>11.50</td>\n";
const std::string shownPrice = "<span class=\"price-unit\">&yen;</span>\r\n    <span "
                               "class=\"value\">68.00</span>\n<span>&ge;3</span>\n";

TEST(PriceLadder, TakesTheFirstFormThePageHas) {
    struct Case {
        std::string page;
        std::string ranges;
        bool skuPriced;
    };
    // Only the shown-price form, or no form at all, marks the ladder skuPriced. A lone &ge;5 with
    // no price still gives the quantity, as 5:.
    const std::vector<Case> cases{
        {priceRangeList + dataRanges + shownPrice, "2:45.5`50:42`200:39.8", false},
        {dataRanges + shownPrice, "1:12.00`10:11.50", false},
        {shownPrice, "3:68.00", true},
        {"<span>&ge;5</span>", "5:", true},
        {"<html></html>", "", true},
    };
    for (const Case& c : cases) {
        const PriceLadder ladder = priceLadder(*shippedRules(), c.page);
        EXPECT_EQ(ladder.ranges, c.ranges) << c.page;
        EXPECT_EQ(ladder.skuPriced, c.skuPriced) << c.page;
    }
}

TEST(ProductFeatureList, AddsLadderUnitAndPriceCellAndMakesOneObject) {
    const std::string page =
        "var c = {'catid':'1031910','unit':'件'};\n<td class=\"de-value\">&yen;39.80-45.50</td>";
    struct Case {
        std::string attributes, ladder, object;
    };
    const std::vector<Case> cases{
        {"，\"\"2176\"\":\"\"甲\"\"，\"\"3216\"\":\"\"红，蓝，绿\"\"，", "2:45.5`50:42",
         "{\"\"2176\"\":\"\"甲\"\",\"\"3216\"\":\"\"红,蓝,绿\"\",\"\"4341\"\":\"\"2,,45.5;50,,"
         "42\"\","
         "\"\"1459\"\":\"\"件\"\",\"\"8021\"\":\"\"39.80-45.50\"\"}"},
        // Without a single attribute id the object still has the three fixed attributes.
        {"，", "3:68.00",
         "{\"\"4341\"\":\"\"3,,68.00\"\",\"\"1459\"\":\"\"件\"\",\"\"8021\"\":\"\"39.80-45."
         "50\"\"}"},
    };
    // The ladder 2:45.5`50:42 is written under 4341 as 2,,45.5;50,,42. 件 comes from the page's
    // unit, and 39.80-45.50 from the de-value cell. Full-width commas inside a value become ASCII
    // commas.
    for (const Case& c : cases)
        EXPECT_EQ(productFeatureList(*shippedRules(), c.attributes, c.ladder, page), c.object)
            << c.attributes;
}

} // namespace
} // namespace caskwell
