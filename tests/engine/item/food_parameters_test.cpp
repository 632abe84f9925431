/*
 * Checks extractFoodParameters, which reads an attribute text of "name:value;" entries and builds
 * the food parameter string from entries whose names are whole food labels. It also removes the
 * entries it used from the text it was given. The result lists fixed keys in alphabetical order as
 * "key:value;" and is empty when the text does not mark a food item. Each row checks both the
 * returned string and what remains of the attribute text.
 */
#include "engine/item/food_parameters.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(FoodParametersTest, TakesTheFoodEntriesOutOfTheAttributes) {
    struct Case {
        const char* name;
        std::string attrText;
        std::string foodparame;
        std::string remaining;
    };
    // Only the first 配料表 fills mix: an entry with another value stays behind, while a repeat with
    // the same value leaves too. A factory name fills both factory and supplier. A production
    // range of 2016-03-01 to 2016-08-31 gives stock dates of 2016-09-01 to 2016-09-08, the day
    // after the end through seven days later. A range ending on 2016年12月28日 gives 2016-12-29 to
    // 2017-01-05, across the year. 保质期 or 厂名 alone does not make a food item, and 水果种类 does but
    // stays in the text.
    const std::vector<Case> cases = {
        {"first entry of a label taken", "品牌:甲;配料表:水;配料表:糖;保质期:12个月;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:水;period:12个月;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;;supplier:;",
         "品牌:甲;配料表:糖;"},
        {"production range gives the stock dates",
         "生产许可证编号:QS3301;生产日期:2016-03-01 至 2016-08-31;厂名:某食品厂;",
         "contact:;design_code:;factory:某食品厂;factory_site:;food_additive:;mix:;period:;"
         "plan_storage:;prd_license_no:QS3301;product_date_end:2016-08-31;product_date_start:"
         "2016-03-01;stock_date_end:2016-09-08;stock_date_start:2016-09-01;supplier:某食品厂;",
         ""},
        {"stock dates run into the next year",
         "配料表:面粉;生产日期:2016年12月1日 至 2016年12月28日;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:面粉;period:;"
         "plan_storage:;prd_license_no:;product_date_end:2016-12-28;product_date_start:"
         "2016-12-01;stock_date_end:2017-01-05;stock_date_start:2016-12-29;supplier:;",
         ""},
        {"unreadable dates stay empty", "配料表:水;生产日期:近期 至 见包装;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:水;period:;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;supplier:;",
         ""},
        {"fruit kind alone makes a food item", "水果种类:苹果;产地:山东;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:;period:;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;;supplier:;",
         "水果种类:苹果;产地:山东;"},
        {"commas become full-width", "食品添加剂:a,b;厂址:x,y;",
         "contact:;design_code:;factory:;factory_site:x，y;food_additive:a，b;mix:;period:;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;;supplier:;",
         ""},
        // Labels are whole attribute names: 生产厂名 is not 厂名, 主要配料表 not 配料表.
        {"label inside a longer name is another attribute", "配料表:水;生产厂名:乙厂;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:水;period:;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;;supplier:;",
         "生产厂名:乙厂;"},
        {"trigger inside a longer name makes no food item", "主要配料表:水;厂名:丙厂;", "",
         "主要配料表:水;厂名:丙厂;"},
        {"the production period is read from its own entry",
         "配料表:水;适用年龄:3 至 5岁;生产日期:2016-03-01 至 2016-08-31;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:水;period:;"
         "plan_storage:;prd_license_no:;product_date_end:2016-08-31;product_date_start:"
         "2016-03-01;stock_date_end:2016-09-08;stock_date_start:2016-09-01;supplier:;",
         "适用年龄:3 至 5岁;"},
        {"a repeated entry leaves with the first", "配料表:水;配料表:水;品牌:甲;",
         "contact:;design_code:;factory:;factory_site:;food_additive:;mix:水;period:;"
         "plan_storage:;prd_license_no:;product_date_end:;product_date_start:;stock_date_end:;"
         "stock_date_start:;;supplier:;",
         "品牌:甲;"},
        {"not a food item", "品牌:甲;保质期:12个月;厂名:丙厂;", "",
         "品牌:甲;保质期:12个月;厂名:丙厂;"},
        {"no attributes", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is needed because extractFoodParameters edits its argument in place, and the
        // row itself is const.
        std::string attrText = c.attrText;
        EXPECT_EQ(extractFoodParameters(attrText), c.foodparame);
        EXPECT_EQ(attrText, c.remaining);
    }
}

} // namespace
} // namespace caskwell
