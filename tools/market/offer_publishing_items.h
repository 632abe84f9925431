#pragma once
// The sample items of the Business Assistant path, offer ids 8000001 to 8000009. Their pages
// carry what the path reads (the category id, the unit, the price ladder in one of its three
// forms, the price cell, the SKU map, the sale-attribute pictures with their attribute's name)
// besides the title line, the stock, the description address and the main images.
//
//   8000001  category 1031910; a colour of three parts "红，蓝，绿", sizes "S,M,L", an attribute
//            the category does not define; price-range list; two-level SKU keys 红&gt;S and
//            红&gt;M; three colour pictures; three main images
//   8000002  category 1031910; data-range ladder; one-level SKU keys; two colour pictures
//   8000003  category 1031910; the minimum quantity with its price; no SKU map, no pictures
//   8000004  category 50014; a brand whose cascade goes two levels deep (型号 X1, 版本 国行)
//   8000005  category 50014; a brand whose cascade ends after one level (型号 P1)
//   8000006  category 122318; names with "(" ")" and "/", a colour of five parts, "&le;", a
//            title with "&amp;"
//   8000007  category 999999, which the offer-publishing page does not know
//   8000008  category 1031910; SKU keys whose first value is the second or third part of the
//            colour "红，蓝，绿" and a size "XL/175"
//   8000009  category 1032100, whose definitions name 手机品牌 before 品牌 and 颜色分类 before
//            颜色; the sale attribute 颜色 with two pictures
// Pictures are "/img/biz-<offer id>-<n>.jpg"; description documents "/desc/biz/<offer id>.js".

#include <string>
#include <string_view>
#include <vector>

namespace caskwell::market {

struct BizPriceRange {
    std::string begin{};
    std::string end{};
    std::string price{};
};

struct BizSampleItem {
    std::string offerId{};
    std::string title{}; // as the page writes it, entities included
    std::string categoryId{};
    std::string attributes{}; // name:value pairs separated by "，"
    std::string unit{};
    std::string stock{};
    // One of the three ladder forms: the price-range list ("[[2, 45.5], [50, 42]]"), else the
    // data-range elements, else the minimum quantity and the price shown beside it.
    std::string priceRange{};
    std::vector<BizPriceRange> dataRanges{};
    std::string beginAmount{};
    std::string shownPrice{};
    std::string priceCell{}; // the price cell's text after the yen sign
    std::string skuMap{};    // the members of the SKU map; empty: no SKU map
    std::string saleAttribute{};
    std::vector<std::pair<std::string, std::string>> salePictures{}; // value, picture file
    std::vector<std::string> mainImages{};                           // picture files
};

const std::vector<BizSampleItem>& bizSampleItems();

// The item page, with picture and description addresses below `base` ("https://host:port").
std::string bizItemPage(const BizSampleItem& item, std::string_view base);

// The item's description document in its current form.
std::string bizDescriptionDocument(const BizSampleItem& item, std::string_view base);

} // namespace caskwell::market
