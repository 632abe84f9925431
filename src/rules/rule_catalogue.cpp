/*
 * Holds the fixed table of every rule the programs know, one RuleEntry per RuleId, and looks
 * entries up by id or by name. The table is constexpr, and a static_assert checks at compile time
 * that each entry sits at the index of its own id. That check is what lets ruleEntry and PageRules
 * index by the id's number. The four list.items_* entries share the alternatives name
 * "list.items_*".
 */
#include "rules/rule_catalogue.h"

namespace caskwell {

namespace {

using enum RuleId;
using enum RuleUse;

// Fields follow RuleEntry in order: id, name, use, groups, then placeholders, ignoreCase and
// alternatives, each optional with its default when left out. So {itemTitle, "item.title", value,
// {}} has no group names, no placeholders and case-sensitive matching. In {bizAttributeDefinition,
// ..., "children,id", "name"} the pattern must have groups children and id, and the code fills in
// {name}. The trailing true marks the rules whose markers and value patterns ignore ASCII letter
// case.
constexpr std::array<RuleEntry, ruleCount> entries{{
    {itemTitle, "item.title", value, {}},
    {itemOfferId, "item.offer_id", value, {}, {}, true},
    {itemPageTitle, "item.page_title", value, {}, {}, true},
    {itemPageTitleSpaced, "item.page_title_spaced", value, {}, {}, true},
    {itemPrice, "item.price", value, {}},
    {itemOrderMinimum, "item.order_minimum", value, {}},
    {itemStock, "item.stock", value, {}},
    {itemCategoryId, "item.category_id", value, {}},
    {itemCertificate, "item.certificate", value, {}},
    {itemReferencePrice, "item.reference_price", value, {}},
    {itemSkuTwoLevelDiscountFirst, "item.sku_two_level_discount_first", matcherMatches,
     "first_value,second_value,price,quantity"},
    {itemSkuTwoLevelStockFirst, "item.sku_two_level_stock_first", matcherMatches,
     "first_value,second_value,price,quantity"},
    {itemSkuTwoLevelStockOnly, "item.sku_two_level_stock_only", matcherMatches,
     "first_value,second_value,quantity"},
    {itemSkuOneLevelStockFirst, "item.sku_one_level_stock_first", matcherMatches,
     "value,price,quantity"},
    {itemSkuOneLevelDiscountFirst, "item.sku_one_level_discount_first", matcherMatches,
     "value,price,quantity"},
    {itemSkuOneLevelStockLeading, "item.sku_one_level_stock_leading", matcherMatches,
     "value,quantity"},
    {itemSkuOneLevelStockOnly, "item.sku_one_level_stock_only", matcherMatches, "value,quantity"},
    {itemAttributes, "item.attributes", value, {}},
    {itemAttributePair, "item.attribute_pair", matcherMatches, "name,value"},
    {itemMainImage, "item.main_image", matcherMatches, {}},
    {itemSaleImage, "item.sale_image", matcherMatches, "address,name"},
    {itemProvince, "item.province", value, {}},
    {itemCity, "item.city", value, {}},
    {itemDescriptionAddress, "item.description_address", value, {}},
    {itemPriceLadderList, "item.price_ladder_list", value, {}},
    {itemPriceStep, "item.price_step", matcherMatches, "begin,price"},
    {itemUnit, "item.unit", value, {}},
    {itemTablePrice, "item.table_price", value, {}},
    {itemSkuMap, "item.sku_map", value, {}},
    {itemSkuPicture, "item.sku_picture", matcherMatches, "address,name"},
    {itemSkuPictureProperty, "item.sku_picture_property", matcherMatches, {}},
    {descriptionContent, "description.content", value, {}},
    {descriptionLegacy, "description.legacy", value, {}},
    {descriptionPicture, "description.picture", matcherMatches, {}},
    {descriptionBackgroundPicture, "description.background_picture", matcherMatches, {}},
    {bizAttributeDefinition, "biz.attribute_definition", matcherMatches, "children,id", "name"},
    {bizNamedId, "biz.named_id", matcherMatches, {}, "name"},
    {bizLevel, "biz.level", matcherMatches, "id,name,children"},
    {bizValueId, "biz.value_id", matcherMatches, {}, "value"},
    {bizChildValueId, "biz.child_value_id", value, {}, "value"},
    {catalogueCategoryId, "catalogue.category_id", value, {}},
    {catalogueValueAndName, "catalogue.value_and_name", matcherMatches, "pid,vid", "value,name"},
    {catalogueProperty, "catalogue.property", matcherMatches, {}, "name"},
    {catalogueParentProperty, "catalogue.parent_property", matcherMatches, {}, "name"},
    {catalogueDependentProperty,
     "catalogue.dependent_property",
     matcherMatches,
     {},
     "name,parent_pid,parent_vid"},
    {catalogueValueOfProperty, "catalogue.value_of_property", matcherMatches, "pid,vid",
     "value,pid"},
    {catalogueVidOfProperty, "catalogue.vid_of_property", matcherMatches, {}, "value,pid"},
    {catalogueStandardValues, "catalogue.standard_values", matcherMatches, {}, "pid"},
    {listItemsPlainShop,
     "list.items_plain_shop",
     searchMatches,
     "address,title",
     {},
     true,
     "list.items_*"},
    {listItemsWangpu,
     "list.items_wangpu",
     searchMatches,
     "address,title",
     {},
     true,
     "list.items_*"},
    {listItemsShopStreet,
     "list.items_shop_street",
     searchMatches,
     "address,title",
     {},
     true,
     "list.items_*"},
    {listItemsNew, "list.items_new", searchMatches, "address,title", {}, true, "list.items_*"},
    {listPricesPlainShop, "list.prices_plain_shop", searchMatches, {}, {}, true},
    {listPricesWangpu, "list.prices_wangpu", searchMatches, {}, {}, true},
    {listPricesShopStreet, "list.prices_shop_street", searchMatches, {}, {}, true},
    {listPricesNew, "list.prices_new", searchMatches, {}, {}, true},
    {listPager, "list.pager", presence, {}},
    {listOfferIdInAddress, "list.offer_id_in_address", value, {}},
    {listOfferCount, "list.offer_count", value, {}, {}, true},
    {listSearchedCount, "list.searched_count", value, {}, {}, true},
    {listPageCount, "list.page_count", value, {}, {}, true},
    {listPageCountQuoted, "list.page_count_quoted", value, {}, {}, true},
    {shopOfferCount, "shop.offer_count", value, {}, {}, true},
    {shopItemCount, "shop.item_count", value, {}, {}, true},
    {shopPageCount, "shop.page_count", value, {}, {}, true},
    {shopPageLength, "shop.page_length", value, {}, {}, true},
    {shopPageCountQuoted, "shop.page_count_quoted", value, {}, {}, true},
}};

// True only when entries[i].id equals i for every i, so an entry out of order or a wrong id in any
// slot fails the build.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (static_cast<std::size_t>(entries[i].id) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table lists the rules in the order of RuleId");

} // namespace

// The whole table in RuleId order; RulesBuilder names missing rules by their index into it.
const std::array<RuleEntry, ruleCount>& ruleEntries() {
    return entries;
}

// ruleCount is the last enumerator plus one, so every named RuleId is a valid index.
const RuleEntry& ruleEntry(RuleId id) {
    return entries[static_cast<std::size_t>(id)];
}

std::optional<RuleId> ruleNamed(std::string_view name) {
    // An exact, case-sensitive match of the whole name: "list.pager" gives listPager, while
    // "pager" or "List.pager" give nothing; the first entry of that name wins.
    for (const RuleEntry& entry : entries)
        if (entry.name == name)
            return entry.id;
    return std::nullopt;
}

} // namespace caskwell
