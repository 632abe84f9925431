/*
 * Builds the HTML of one sample shop list page. shopListPageText derives each item's title,
 * address and price from the page number and the shop's settings, renders it with itemText in the
 * shop's layout, and joins into one document the item and page totals, the items, a pager block
 * and the items placed after the pager. The count markup, layout and address form all come from
 * the SampleShop, so every page of one shop shares one markup.
 */
#include "market/shop_page.h"

#include <vector>

namespace caskwell::market {

namespace {

// One rendered offer, filled by shopListPageText and read only by itemText.
struct ListedItem {
    std::string title;
    std::string address;
    std::string price; // empty: the item shows no price
};

// The total item count in one of three markups the shop chooses; a form outside the enum gives an
// empty string.
std::string itemCountText(ItemCountForm form, int count) {
    const std::string n = std::to_string(count);
    switch (form) {
    case ItemCountForm::OfferCount:
        return "<span class=\"total\">共<em class=\"offer-count\">" + n + "</em>条</span>";
    case ItemCountForm::Searched:
        return "<span class=\"total\">共搜索到<em>" + n + "</span></em>个符合条件的产品";
    case ItemCountForm::ShopInfo:
        return "<a href=\"/page/offerlist.htm\" class=\"userinfo_wplist\">" + n + "条</a>";
    }
    return {};
}

// None, and any form outside the enum, give an empty string, so that page shows no page total.
std::string pageCountText(PageCountForm form, int pages) {
    const std::string n = std::to_string(pages);
    switch (form) {
    case PageCountForm::None:
        break;
    case PageCountForm::PlainEm:
        return "<span class=page-info>共<em class=page-count>" + n + "</em>页</span>";
    case PageCountForm::QuotedEm:
        return "<span class=\"page-info\">共<em class=\"page-count\">" + n + "</em>页</span>";
    case PageCountForm::PageLength:
        return "<span class=ui-page-s>共<b class=ui-page-s-len>" + n + "</b>页</span>";
    }
    return {};
}

// Only the markup varies by layout: Plain and Wangpu use upper-case tags with CRLF line ends,
// while ShopStreet and NewTmall use lower-case tags with LF.
std::string itemText(ShopLayout layout, const ListedItem& item) {
    const std::string& t = item.title;
    const std::string& a = item.address;
    switch (layout) {
    case ShopLayout::Plain:
    case ShopLayout::Wangpu: {
        // An empty price prints 面议 in place of an amount.
        const std::string price =
            item.price.empty()
                ? "<SPAN class=price>面议</SPAN>"
                : "<SPAN class=price><span class=rmb>￥</span> <em>" + item.price + "</em></SPAN>";
        // Plain and Wangpu differ only in the title link: Plain carries a title attribute, and
        // Wangpu has a space before the class tag's closing bracket.
        const std::string title =
            layout == ShopLayout::Plain
                ? "<DIV class=title><A title=\"" + t + "\" href=\"" + a + "\" target=_blank>"
                : "<DIV class=title ><A href=\"" + a + "\" target=_blank>";
        return "<DIV class=offer>\r\n<DIV class=image><A href=\"" + a +
               "\" target=_blank><IMG alt=\"" + t + "\" src=\"/img/list.jpg\"></A></DIV>\r\n" +
               title + t + "</A></DIV>\r\n<DIV class=attributes>" + price + "</DIV>\r\n</DIV>\r\n";
    }
    // ShopStreet puts the title only in the link's title attribute and the image's alt attribute,
    // with no visible title text.
    case ShopLayout::ShopStreet: {
        const std::string price =
            item.price.empty() ? "<div class=\"price\">面议</div>"
                               : "<div class=\"price\"><span class=\"rmb\">&yen;</span>\n" +
                                     std::string(8, ' ') + "\t<em>" + item.price + "</em></div>";
        return "<li>\n<div class=\"image\">\n    <a href=\"" + a + "\" title=\"" + t +
               "\" target=\"_blank\"><img src=\"/img/list.jpg\" alt=\"" + t + "\"></a>\n</div>\n" +
               price + "\n</li>\n";
    }
    // NewTmall shows the title as link text and has no image.
    case ShopLayout::NewTmall: {
        const std::string price = item.price.empty()
                                      ? "面议"
                                      : "<span class=\"rmb\">￥</span>\n" + std::string(8, ' ') +
                                            "\t<em>" + item.price + "</em>";
        return "<div class=\"item\">\n<div class=\"title\">\n    <a href=\"" + a +
               "\" target=\"_blank\">" + t + "</a>\n</div>\n<div class=\"attributes\">" + price +
               "</div>\n</div>\n";
    }
    }
    // Reached only for a layout value outside the enum.
    return {};
}

std::string itemAddress(const ShopListPage& list, const std::string& offerId) {
    return list.shop.offerAddresses ? list.itemBase + "/offer/" + offerId + ".html"
                                    : list.itemBase + "/product/" + offerId + ".htm";
}

} // namespace

std::string shopListPageText(const ShopListPage& list) {
    const SampleShop& shop = list.shop;
    const std::string prefix = std::string(shop.name) + " " + list.listName + " ";
    std::string items;
    // A page below 1 or past shop.pages lists no items but still carries the counts, the pager and
    // the items after the pager.
    if (list.page >= 1 && list.page <= shop.pages) {
        for (int i = 1; i <= shop.itemsPerPage; ++i) {
            // Offer ids run on across pages: with 20 items per page, item 3 of page 2 takes index
            // (2-1)*20+3-1 = 22.
            const std::string offerId = sampleOfferId(
                static_cast<std::size_t>((list.page - 1) * shop.itemsPerPage + i - 1));
            const ListedItem item{
                prefix + "第" + std::to_string(list.page) + "页第" + std::to_string(i) + "件",
                itemAddress(list, offerId),
                i <= shop.pricedItems ? std::to_string(list.page * 100 + i) + ".00" : ""};
            items += itemText(shop.layout, item);
        }
    }
    std::string afterPager;
    // Items placed after the pager on every page, each priced 1.00 and reusing the offer ids of
    // the list's first items at index k-1.
    for (int k = 1; k <= shop.itemsAfterPager; ++k) {
        const ListedItem item{prefix + "分页器后第" + std::to_string(k) + "件",
                              itemAddress(list, sampleOfferId(static_cast<std::size_t>(k - 1))),
                              "1.00"};
        afterPager += itemText(shop.layout, item);
    }
    // The total is pages times itemsPerPage whatever page is asked for; for example, 5 pages of 20
    // give 100.
    const int itemCount = shop.pages * shop.itemsPerPage;
    // The shop's own list and the category or search lists each take their own count markup from
    // the shop.
    const std::string counts = list.shopList ? itemCountText(shop.shopItemCount, itemCount) +
                                                   pageCountText(shop.shopPageCount, shop.pages)
                                             : itemCountText(shop.listItemCount, itemCount) +
                                                   pageCountText(shop.listPageCount, shop.pages);
    // The pager's data-widget attribute holds JSON, with its quotes written as &quot;, that gives
    // the current page number.
    return "<html>\r\n<head><meta charset=\"gbk\"><title>" + std::string(shop.name) + " " +
           list.listName + "</title></head>\r\n<body>\r\n<div class=\"list-head\">" + counts +
           "</div>\r\n<div class=\"offer-list\">\r\n" + items +
           "</div>\r\n<div class=\"pager\" data-widget=\"{&quot;name&quot;:&quot;分页器&quot;,"
           "&quot;current&quot;:" +
           std::to_string(list.page) + "}\"></div>\r\n" + afterPager + "</body>\r\n</html>\r\n";
}

} // namespace caskwell::market
