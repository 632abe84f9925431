#include "market/sample_shops.h"

#include "market/sample_items.h"

#include <array>
#include <string>
#include <vector>

namespace caskwell::market {

namespace {

using enum ShopLayout;
using enum PageCountForm;
using enum ItemCountForm;

// name, pages, items a page, layout, the shop list's page and item counts, the other lists'
// page and item counts, priced items, offer addresses, items after the pager.
constexpr std::array sampleShops{
    SampleShop{"shop1", 1, 4, Plain, PlainEm, OfferCount, PlainEm, OfferCount, 4, true, 0},
    SampleShop{"shop3", 3, 5, Wangpu, PageLength, ShopInfo, QuotedEm, Searched, 5, true, 0},
    SampleShop{"shop50", 50, 2, ShopStreet, QuotedEm, OfferCount, PlainEm, Searched, 2, true, 0},
    // No page count anywhere: read as one page. One price short.
    SampleShop{"tmall", 1, 20, NewTmall, None, ShopInfo, None, OfferCount, 19, true, 0},
    // No page count and no items.
    SampleShop{"empty", 0, 0, Plain, None, ShopInfo, None, Searched, 0, true, 0},
    SampleShop{"nooffer", 1, 3, Plain, PlainEm, OfferCount, PlainEm, OfferCount, 3, false, 0},
    SampleShop{"pager", 1, 3, Plain, PlainEm, OfferCount, PlainEm, OfferCount, 3, true, 2},
};

} // namespace

std::optional<SampleShop> findSampleShop(std::string_view name) {
    for (const SampleShop& shop : sampleShops)
        if (shop.name == name)
            return shop;
    return std::nullopt;
}

std::string sampleOfferId(std::size_t index) {
    static const std::vector<std::string> offerIds = [] {
        std::vector<std::string> ids;
        for (const SampleItem& item : sampleItems())
            if (item.offerId != securityCheckOfferId && !item.title.empty())
                ids.push_back(item.offerId);
        return ids;
    }();
    if (index < offerIds.size())
        return offerIds[index];
    // A shop lists each offer once: the items of a long list past the sample ones have ids of
    // their own, which the marketplace does not know.
    return std::to_string(880'000'000'000 + index);
}

} // namespace caskwell::market
