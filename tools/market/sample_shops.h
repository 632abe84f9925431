#pragma once
// The sample shops of the wholesale marketplace. A shop is chosen by the first label of the
// request's host name, so "http://shop3.localhost:PORT/" is the shop "shop3" (curl resolves
// every *.localhost name to the loopback address itself). Each shop shows its lists in one of
// the four page layouts the marketplace has used, with its counts in one of the forms its pages
// have had, so that every way of reading them is met by some shop.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell::market {

enum class ShopLayout {
    Plain,      // upper-case tags, "class=title"
    Wangpu,     // as Plain, with "class=title " and a space
    ShopStreet, // "<div class=\"image\">" anchors carrying the title, "&yen;" prices
    NewTmall,   // "<div class=\"title\">" over the anchor, "￥" prices on their own line
};

enum class PageCountForm {
    None,
    PlainEm,    // <em class=page-count>N</em>页
    QuotedEm,   // <em class="page-count">N</em>页
    PageLength, // <b class=ui-page-s-len>N</b>
};

enum class ItemCountForm {
    OfferCount, // <em class="offer-count">N</em>条
    Searched,   // 共搜索到<em>N</span></em>个符合条件的产品
    ShopInfo,   // class="userinfo_wplist">N条</a>
};

struct SampleShop {
    std::string_view name;
    int pages = 1;
    int itemsPerPage = 1;
    ShopLayout layout = ShopLayout::Plain;
    // The shop's own offer list, and its category and search lists.
    PageCountForm shopPageCount = PageCountForm::PlainEm;
    ItemCountForm shopItemCount = ItemCountForm::OfferCount;
    PageCountForm listPageCount = PageCountForm::PlainEm;
    ItemCountForm listItemCount = ItemCountForm::OfferCount;
    int pricedItems = 1;        // items of a page with a price; the last ones go without
    bool offerAddresses = true; // false: item addresses hold no "offer/<id>.html"
    int itemsAfterPager = 0;    // items written after the pager, which the reader must not take
};

// The sample shop whose host name starts with `name`; nullopt for any other.
std::optional<SampleShop> findSampleShop(std::string_view name);

// The offer id shown for item `index` (from 0) of a list: the sample items (sample_items.h) that
// copy plainly, so that a collected list can be copied, then ids no sample item has (a list
// longer than the sample items). Left out are the item that asks for the security check and items
// without a title.
std::string sampleOfferId(std::size_t index);

} // namespace caskwell::market
