#pragma once
// Every page rule the programs know: what each reads and how the code runs it. A rules file
// gives each of them its text; a name this table lacks is refused.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace caskwell {

enum class RuleId {
    itemTitle,
    itemOfferId,
    itemPageTitle,
    itemPageTitleSpaced,
    itemPrice,
    itemOrderMinimum,
    itemStock,
    itemCategoryId,
    itemCertificate,
    itemReferencePrice,
    itemSkuTwoLevelDiscountFirst,
    itemSkuTwoLevelStockFirst,
    itemSkuTwoLevelStockOnly,
    itemSkuOneLevelStockFirst,
    itemSkuOneLevelDiscountFirst,
    itemSkuOneLevelStockLeading,
    itemSkuOneLevelStockOnly,
    itemAttributes,
    itemAttributePair,
    itemMainImage,
    itemSaleImage,
    itemProvince,
    itemCity,
    itemDescriptionAddress,
    itemPriceLadderList,
    itemPriceStep,
    itemUnit,
    itemTablePrice,
    itemSkuMap,
    itemSkuPicture,
    itemSkuPictureProperty,
    descriptionContent,
    descriptionLegacy,
    descriptionPicture,
    descriptionBackgroundPicture,
    bizAttributeDefinition,
    bizNamedId,
    bizLevel,
    bizValueId,
    bizChildValueId,
    catalogueCategoryId,
    catalogueValueAndName,
    catalogueProperty,
    catalogueParentProperty,
    catalogueDependentProperty,
    catalogueValueOfProperty,
    catalogueVidOfProperty,
    catalogueStandardValues,
    listItemsPlainShop,
    listItemsWangpu,
    listItemsShopStreet,
    listItemsNew,
    listPricesPlainShop,
    listPricesWangpu,
    listPricesShopStreet,
    listPricesNew,
    listPager,
    listOfferIdInAddress,
    listOfferCount,
    listSearchedCount,
    listPageCount,
    listPageCountQuoted,
    shopOfferCount,
    shopItemCount,
    shopPageCount,
    shopPageLength,
    shopPageCountQuoted,
};

inline constexpr std::size_t ruleCount = static_cast<std::size_t>(RuleId::shopPageCountQuoted) + 1;

// How the code reads with a rule.
enum class RuleUse {
    // One value: the text between two markers, or the value group of the first match.
    value,
    // Every match, by the matcher of the extraction patterns ("." stops at a line feed, letter
    // case ignored, "^" and "$" at line boundaries).
    matcherMatches,
    // Every match, by the crawler's search ("." matches every character).
    searchMatches,
    // Only where the first match starts.
    presence,
};

struct RuleEntry {
    RuleId id;
    std::string_view name; // section "." key
    RuleUse use;
    // The named groups a pattern must have, separated by ","; empty: one value, from the group
    // "value", else group 1. A presence rule needs none.
    std::string_view groups;
    // What the code puts into the text, each written "{name}" there, separated by ",".
    std::string_view placeholders = {};
    // Markers and value patterns are found without regard to ASCII letter case.
    bool ignoreCase = false;
    // Rules the code tries in turn, one of which a page satisfies: a required one counts as
    // found when one of them finds something. Named so in messages.
    std::string_view alternatives = {};
};

const std::array<RuleEntry, ruleCount>& ruleEntries();

const RuleEntry& ruleEntry(RuleId id);

// The rule of that name; nothing for a name no rule has.
std::optional<RuleId> ruleNamed(std::string_view name);

} // namespace caskwell
