#include "collect/list_page.h"

#include "regex/regex_search.h"
#include "regex/regex_subject.h"
#include "text/text_search.h"

#include <array>

namespace caskwell {

namespace {

struct Layout {
    RuleId items;
    RuleId prices;
};

// In order: the plain shop, the "旺铺" shop, the shop street and the new Tmall-style pages.
constexpr std::array<Layout, 4> layouts{{
    {RuleId::listItemsPlainShop, RuleId::listPricesPlainShop},
    {RuleId::listItemsWangpu, RuleId::listPricesWangpu},
    {RuleId::listItemsShopStreet, RuleId::listPricesShopStreet},
    {RuleId::listItemsNew, RuleId::listPricesNew},
}};

} // namespace

std::string listPageAddress(CollectMode mode, const CrawlState& state, int page) {
    const std::string number = std::to_string(page);
    const std::string shop = "http://" + state.shopHost;
    if (mode == CollectMode::Shop)
        return shop + "/page/offerlist.htm?&pageNum=" + number;
    if (mode != CollectMode::List)
        return {};
    switch (state.listKind) {
    case ListKind::Scid:
        return shop + "/search.htm?&search=y&scid=" + state.listKey +
               "&viewType=grid&orderType=_hotsell&pageNum=" + number;
    case ListKind::Category:
        return shop + "/search.htm?&search=y&catId=" + state.listKey +
               "&viewType=grid&orderType=_hotsell&pageNum=" + number;
    case ListKind::OfferList:
        // An address without a query of its own starts one: after the path the number would
        // only change the file name the shop is asked for.
        return state.listKey + (contains(state.listKey, "?") ? "&pageNum=" : "?pageNum=") + number;
    case ListKind::None:
        break;
    }
    return {};
}

ListPageReader::ListPageReader(const PageRules& rules) : rules_(rules) {}

std::vector<ItemEntry> ListPageReader::read(std::string_view page) const {
    if (const std::size_t pager = rules_[RuleId::listPager].find(page);
        pager != std::string_view::npos)
        page = page.substr(0, pager);
    const RegexSubject subject(page);
    for (const Layout& layout : layouts) {
        const PageRule& itemRule = rules_[layout.items];
        const std::vector<RegexMatchRecord> items = itemRule.search(subject);
        if (items.empty())
            continue;
        const PageRule& priceRule = rules_[layout.prices];
        const std::vector<RegexMatchRecord> prices = priceRule.search(subject);
        const int addressGroup = itemRule.group("address");
        const int titleGroup = itemRule.group("title");
        const int priceGroup = priceRule.group("value");
        std::vector<ItemEntry> entries;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string address = RegexSearch::groupText(items[i], page, addressGroup);
            std::string offerId = rules_[RuleId::listOfferIdInAddress].value(address);
            if (!isOfferId(offerId))
                continue;
            entries.push_back({RegexSearch::groupText(items[i], page, titleGroup),
                               i < prices.size()
                                   ? RegexSearch::groupText(prices[i], page, priceGroup)
                                   : std::string(),
                               address, std::move(offerId)});
        }
        return entries;
    }
    return {};
}

} // namespace caskwell
