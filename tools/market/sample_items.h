#pragma once
// The sample items of the wholesale marketplace: one row per item, holding the pieces its page
// is made of. Texts are UTF-8 and written as the marketplace writes them (HTML entities stay).
// tools/market/README.md lists the offer ids and what each item is there for.

#include <string>
#include <string_view>
#include <vector>

namespace caskwell::market {

struct PriceStep {
    std::string begin{}; // the smallest quantity of the step
    std::string end{};
    std::string price{};
};

struct SampleItem {
    std::string offerId{};
    // The item name of the page's description line; empty: the page has no such line.
    std::string title{};
    std::string categoryId{}; // the marketplace's own category id
    // The attribute text: name:value pairs separated by "，", several values by ",".
    std::string attributes{};
    std::string stock{};    // the largest amount one can order
    std::string refPrice{}; // the reference price; empty: the page names none
    // The members of the SKU map as the page writes them; empty: the page has no SKU map.
    std::string skuMap{};
    // Pictures of the colour values: value name and picture file below "/img/".
    std::vector<std::pair<std::string, std::string>> colourPictures{};
    std::vector<std::string> mainImages{}; // picture files below "/img/", in gallery order
    std::string province{};                // empty: the page gives no location
    std::string city{};
    // The description document below "/desc/"; empty: the page names none.
    std::string description{};
    // The price ladder of the SKU data ("[[2, 25.00], [50, 22.00]]"); empty: none.
    std::string priceRange{};
    std::vector<PriceStep> priceSteps{}; // the ladder as price rows of the page; may be empty
    std::string beginAmount{};           // the smallest order, shown after "&ge;"
    std::string unitPrice{};             // the single price shown beside it
    bool spacedTitleTag = false;         // the page writes its title tag "<title >"
};

// The item whose page asks for the security check while the marketplace wants it to.
inline constexpr std::string_view securityCheckOfferId = "600000000016";

const std::vector<SampleItem>& sampleItems();

// The sample item of that offer id; nullptr when the marketplace has none.
const SampleItem* findSampleItem(std::string_view offerId);

} // namespace caskwell::market
