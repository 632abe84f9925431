/*
 * Tests the inspection that runs every rule of one page kind over a page and reports what each
 * rule read. It covers the values found on a sample item page, the required rules that found
 * nothing, a list page where one of several layouts is enough, and how a value is shortened for
 * showing.
 */
#include "rules/rule_inspection.h"

#include <gtest/gtest.h>

#include <string>

namespace caskwell {
namespace {

// A small item page that holds just what the shipped item rules look for: the description meta,
// the price spans, the page config with the offer id, the category id and a SKU map with two
// entries.
const std::string itemPage =
    "<meta name=\"description\" content=\"货源。这是草帽的详细页面。材质:草。我们还为您\" />\r\n"
    "<span class=\"unit\">&yen;</span>\r\n    <span class=\"value\">9.90</span>\r\n"
    "var pageConfig = {offer_id:\"600000000009\",member_id:\"x\"};\r\n"
    "'catid':'1031910',\r\n"
    "\"skuMap\":{\"红色\":{\"canBookCount\":5,\"price\":\"9.90\"},"
    "\"蓝色\":{\"canBookCount\":6,\"price\":\"9.90\"}}\r\n";

// Looks up a reading by rule name. An unknown name fails the test, and the first reading is
// returned so that the caller still gets a reference.
const RuleReading& readingOf(const PageInspection& inspection, std::string_view name) {
    for (const RuleReading& reading : inspection.readings)
        if (reading.name == name)
            return reading;
    ADD_FAILURE() << name;
    return inspection.readings.front();
}

TEST(RuleInspection, RunsEveryRuleOfTheKindAndShowsWhatItFound) {
    const PageInspection inspection = inspectPage(*shippedRules(), "item", itemPage);
    EXPECT_TRUE(inspection.requiredFound);
    EXPECT_EQ(readingOf(inspection, "item.title").value, "草帽");
    EXPECT_EQ(readingOf(inspection, "item.price").value, "9.90");
    // A rule that matches many times shows the count of matches and then the named groups of the
    // first match.
    EXPECT_EQ(readingOf(inspection, "item.sku_one_level_stock_leading").value,
              "2 处：value=红色 quantity=5");
    EXPECT_FALSE(readingOf(inspection, "item.description_address").found);
    for (const RuleReading& reading : inspection.readings)
        EXPECT_TRUE(reading.name.starts_with("item.")) << reading.name;
}

TEST(RuleInspection, NamesTheRequiredRulesThatFoundNothing) {
    std::string changed = itemPage;
    // Six bytes are the two three-byte characters the title rule needs before the title, so after
    // the change only item.title is reported missing.
    changed.replace(changed.find("这是"), 6, "此为");
    const PageInspection inspection = inspectPage(*shippedRules(), "item", changed);
    EXPECT_FALSE(inspection.requiredFound);
    EXPECT_EQ(inspection.missing, std::vector<std::string>{"item.title"});
}

TEST(RuleInspection, OneLayoutOfAListPageIsEnough) {
    const std::string page = "<li>\n<div class=\"image\">\n<a href=\"https://d/offer/12.html\" "
                             "title=\"草帽\" target=\"_blank\">";
    const PageInspection inspection = inspectPage(*shippedRules(), "list", page);
    EXPECT_TRUE(inspection.requiredFound);
    // The two layout rules are alternatives: one finding nothing doesn't matter while the other
    // finds the item.
    EXPECT_FALSE(readingOf(inspection, "list.items_plain_shop").found);
    EXPECT_EQ(readingOf(inspection, "list.items_shop_street").value,
              "1 处：address=https://d/offer/12.html title=草帽");
    const PageInspection empty = inspectPage(*shippedRules(), "list", "<html></html>");
    // When no layout matches, the missing list names the whole group with a wildcard instead of
    // each layout rule.
    EXPECT_EQ(empty.missing, std::vector<std::string>{"list.items_*"});
}

TEST(RuleInspection, AValueIsShownShortAndOnOneLine) {
    // Each tab, carriage return and line feed becomes one space, so "\r\n" turns into two spaces.
    EXPECT_EQ(shownValue("a\tb\r\nc"), "a b  c");
    EXPECT_EQ(shownValue(std::string(100, 'x')), std::string(80, 'x'));
    std::string chinese;
    for (int i = 0; i < 90; ++i)
        chinese += "字";
    // The 80 limit counts characters, not bytes: 90 three-byte characters are cut to 80 whole
    // characters, which is 240 bytes.
    EXPECT_EQ(shownValue(chinese).size(), 80u * 3);
}

} // namespace
} // namespace caskwell
