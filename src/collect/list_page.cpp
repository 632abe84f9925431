#include "collect/list_page.h"

#include "text/text_search.h"

namespace caskwell {

namespace {

struct LayoutPatterns {
    std::string_view items;
    std::string_view prices;
};

// In order: the plain shop, the "旺铺" shop, the shop street and the new Tmall-style pages.
constexpr std::array<LayoutPatterns, 4> layoutPatterns{{
    {"class=title.*? href=\"(.*?)\" target=_blank>(.*?)</A>.*?\r\n<DIV class=attributes",
     ">￥</span> <em>(.*?)</em>"},
    {"class=title [\\s\\S]*? href=\"(.*?)\" target=_blank>(.*?)</A>.*?\r\n<DIV class=attributes>",
     ">￥</span> <em>(.*?)</em>"},
    {"\n<div class=\"image\">\\s*?<a href=\"(.*?)\" title=\"(.*?)\" target=\"_blank\">",
     "\">&yen;</span>\n        \t<em>(.*?)</em>"},
    {"class=\"title\">\n[\\s\\S]*? href=\"(.*?)\" target=\"_blank\">(.*?)</A>[\\s\\S]*?<div "
     "class=\"attributes\">",
     ">￥</span>\n        \t<em>(.*?)</em>"},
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

ListPageReader::ListPageReader() {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        layouts_[i].items.compile(layoutPatterns[i].items, false);
        layouts_[i].prices.compile(layoutPatterns[i].prices, false);
    }
}

std::vector<ItemEntry> ListPageReader::read(std::string_view page) const {
    if (const std::size_t pager = page.find("分页器&quot"); pager != std::string_view::npos)
        page = page.substr(0, pager);
    for (const Layout& layout : layouts_) {
        const std::vector<RegexMatchRecord> items = layout.items.searchAll(page);
        if (items.empty())
            continue;
        const std::vector<RegexMatchRecord> prices = layout.prices.searchAll(page);
        std::vector<ItemEntry> entries;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string address = RegexSearch::groupText(items[i], page, 1);
            std::string offerId = textBetween(address, "offer/", ".html");
            if (!isOfferId(offerId))
                continue;
            entries.push_back(
                {RegexSearch::groupText(items[i], page, 2),
                 i < prices.size() ? RegexSearch::groupText(prices[i], page, 1) : std::string(),
                 address, std::move(offerId)});
        }
        return entries;
    }
    return {};
}

} // namespace caskwell
