/*
 * Builds the sample item pages and description documents of the Business Assistant path from a
 * fixed table of items. bizSampleItems keeps the table in a function-local static, so the item
 * references it hands out stay valid for the rest of the program. bizItemPage writes the head with
 * the iDetailConfig script, adds the SKU script from skuData and the price markup from priceBlock,
 * then one tab per main image and the description address that bizDescriptionDocument answers.
 * Every picture address is formed by pictureAddress. Fields go into the markup as they stand, so
 * they must already be written in the page's own form, entities included.
 */
#include "market/offer_publishing_items.h"

namespace caskwell::market {

namespace {

std::string pictureAddress(std::string_view base, std::string_view file) {
    return std::string(base) + "/img/" + std::string(file);
}

// Writes the iDetailData script variable. Each optional member is left out when its field is
// empty, while "max" (the stock) is always written.
std::string skuData(const BizSampleItem& item, std::string_view base) {
    std::string data = "var iDetailData = {\"sku\":{\n";
    // The range list goes in as raw JSON, unquoted, so priceRange must already be a valid array
    // such as "[[2, 45.5], [50, 42]]".
    if (!item.priceRange.empty())
        data += "\"priceRange\":" + item.priceRange + ",\n";
    data += "\"max\":\"" + item.stock + "\",\n";
    if (!item.salePictures.empty()) {
        data += "\"skuProps\":[{\"value\":[";
        // Only the first entry has no leading comma. For 8000002 this gives
        // [{"imageUrl":"<base>/img/biz-8000002-black.jpg","name":"黑"},{…"白"}].
        for (std::size_t i = 0; i < item.salePictures.size(); ++i)
            data += std::string(i ? "," : "") + "{\"imageUrl\":\"" +
                    pictureAddress(base, item.salePictures[i].second) + "\",\"name\":\"" +
                    item.salePictures[i].first + "\"}";
        // The attribute name is written only together with pictures, so an item with a
        // saleAttribute but no pictures gets no skuProps at all.
        data += "],\"prop\":\"" + item.saleAttribute + "\"}],\n";
    }
    // skuMap holds only the members, and the braces around them are added here.
    if (!item.skuMap.empty())
        data += "\"skuMap\":{" + item.skuMap + "},\n";
    // Every earlier member ends with a comma, so this fixed last member keeps the object well
    // formed whichever parts were skipped.
    return data + "\"end\":0}};\n";
}

// Which ladder form appears depends on which fields are filled: the data-range row needs
// dataRanges, the minimum-quantity div needs beginAmount, and the yen price cell is written in
// every case.
std::string priceBlock(const BizSampleItem& item) {
    std::string block = "<div id=\"mod-detail-price\">\n<table>\n";
    if (!item.dataRanges.empty()) {
        block += "<tr class=\"price\">\n";
        // For 8000002 the first cell carries data-range '{"begin":"1","end":"9","price":"12.00"}'.
        // An empty end, as in {"100","","10.80"}, is written as "end":"" for the open top range.
        for (const BizPriceRange& range : item.dataRanges)
            block += "<td data-range='{\"begin\":\"" + range.begin + "\",\"end\":\"" + range.end +
                     "\",\"price\":\"" + range.price + "\"}'><span class=\"value\">" + range.price +
                     "</span></td>\n";
        block += "</tr>\n";
    }
    block += "<tr><td class=\"de-value\">&yen;" + item.priceCell + "</td></tr>\n</table>\n";
    // For 8000003 this writes "&ge;3" beside the shown price 68.00. The span pair inside this div
    // is separated by a CRLF plus indentation, unlike the plain newlines elsewhere in the block.
    if (!item.beginAmount.empty())
        block += "<div class=\"price-original-sku\">\n<span class=\"price-unit\">&yen;</span>"
                 "\r\n    <span class=\"value\">" +
                 item.shownPrice + "</span>\n<span class=\"amount\">&ge;" + item.beginAmount +
                 "</span>\n</div>\n";
    return block + "</div>\n";
}

} // namespace

// Built on the first call and never changed afterwards. Route handlers capture items by reference.
// Fields an entry does not name stay empty, and those empty fields are what choose the ladder form
// and skip SKU parts in skuData and priceBlock.
const std::vector<BizSampleItem>& bizSampleItems() {
    static const std::vector<BizSampleItem> items{
        {
            .offerId = "8000001",
            .title = "碎花雪纺连衣裙",
            .categoryId = "1031910",
            .attributes = "品牌:甲，颜色:红，蓝，绿，尺码:S,M,L，材质:棉&amp；涤纶，"
                          "适用季节:春，夏，秋，产地:广州",
            .unit = "件",
            .stock = "860",
            .priceRange = "[[2, 45.5], [50, 42], [200, 39.8]]",
            .priceCell = "39.80-45.50",
            .skuMap = "\"红&gt;S\":{\"canBookCount\":120,\"discountPrice\":\"45.50\","
                      "\"saleCount\":3,\"skuId\":3220001},\"红&gt;M\":{\"canBookCount\":80,"
                      "\"discountPrice\":\"45.50\",\"saleCount\":0,\"skuId\":3220002}",
            .saleAttribute = "颜色",
            .salePictures = {{"红", "biz-8000001-red.jpg"},
                             {"蓝", "biz-8000001-blue.jpg"},
                             {"绿", "biz-8000001-green.jpg"}},
            .mainImages = {"biz-8000001-1.jpg", "biz-8000001-2.jpg", "biz-8000001-3.jpg"},
        },
        {
            .offerId = "8000002",
            .title = "韩版纯色T恤",
            .categoryId = "1031910",
            .attributes = "品牌:乙，颜色:黑,白，风格:韩版",
            .unit = "件",
            .stock = "1200",
            .dataRanges = {{"1", "9", "12.00"}, {"10", "99", "11.50"}, {"100", "", "10.80"}},
            .priceCell = "10.80-12.00",
            .skuMap = "\"黑\":{\"canBookCount\":500,\"saleCount\":12,\"skuId\":3230001},"
                      "\"白\":{\"canBookCount\":700,\"saleCount\":8,\"skuId\":3230002}",
            .saleAttribute = "颜色",
            .salePictures = {{"黑", "biz-8000002-black.jpg"}, {"白", "biz-8000002-white.jpg"}},
            .mainImages = {"biz-8000002-1.jpg", "biz-8000002-2.jpg"},
        },
        {
            .offerId = "8000003",
            .title = "男士休闲裤",
            .categoryId = "1031910",
            .attributes = "品牌:甲，尺码:L",
            .unit = "条",
            .stock = "300",
            .beginAmount = "3",
            .shownPrice = "68.00",
            .priceCell = "68.00",
            .mainImages = {"biz-8000003-1.jpg"},
        },
        {
            .offerId = "8000004",
            .title = "智能手机X1",
            .categoryId = "50014",
            .attributes = "品牌:苹果，型号:X1，版本:国行，颜色:黑,白，网络类型:4G",
            .unit = "台",
            .stock = "50",
            .priceRange = "[[1, 3999], [10, 3899]]",
            .priceCell = "3899.00-3999.00",
            .skuMap = "\"黑\":{\"canBookCount\":20,\"saleCount\":1,\"skuId\":3240001},"
                      "\"白\":{\"canBookCount\":30,\"saleCount\":2,\"skuId\":3240002}",
            .saleAttribute = "颜色",
            .salePictures = {{"黑", "biz-8000004-black.jpg"}, {"白", "biz-8000004-white.jpg"}},
            .mainImages = {"biz-8000004-1.jpg", "biz-8000004-2.jpg"},
        },
        {
            .offerId = "8000005",
            .title = "华为手机P1",
            .categoryId = "50014",
            .attributes = "品牌:华为，型号:P1，颜色:金",
            .unit = "台",
            .stock = "40",
            .priceRange = "[[1, 2999]]",
            .priceCell = "2999.00",
            .skuMap = "\"金\":{\"canBookCount\":40,\"saleCount\":0,\"skuId\":3250001}",
            .mainImages = {"biz-8000005-1.jpg"},
        },
        {
            .offerId = "8000006",
            .title = "LED吸顶灯 客厅&amp;卧室",
            .categoryId = "122318",
            .attributes = "品牌:雷士，功率(W):24，尺寸/规格:50*50cm，光源类型:LED，"
                          "颜色:白，暖白，黄，绿，蓝，适用面积:&le;20平方米",
            .unit = "个",
            .stock = "600",
            .dataRanges = {{"2", "49", "35.00"}, {"50", "", "32.00"}},
            .priceCell = "32.00-35.00",
            .mainImages = {"biz-8000006-1.jpg", "biz-8000006-2.jpg", "biz-8000006-3.jpg"},
        },
        {
            .offerId = "8000007",
            .title = "未知类目商品",
            .categoryId = "999999",
            .attributes = "品牌:甲，颜色:红",
            .unit = "件",
            .stock = "10",
            .priceRange = "[[1, 5.5]]",
            .priceCell = "5.50",
            .saleAttribute = "颜色",
            .salePictures = {{"红", "biz-8000007-red.jpg"}},
            .mainImages = {"biz-8000007-1.jpg"},
        },
        {
            .offerId = "8000008",
            .title = "撞色连帽卫衣",
            .categoryId = "1031910",
            .attributes = "品牌:甲，颜色:红，蓝，绿，尺码:S,M,XL/175",
            .unit = "件",
            .stock = "90",
            .priceRange = "[[1, 59], [20, 55]]",
            .priceCell = "55.00-59.00",
            .skuMap = "\"红&gt;S\":{\"canBookCount\":30,\"skuId\":3260001},"
                      "\"蓝&gt;M\":{\"canBookCount\":40,\"skuId\":3260002},"
                      "\"绿&gt;XL/175\":{\"canBookCount\":20,\"skuId\":3260003}",
            .mainImages = {"biz-8000008-1.jpg"},
        },
        {
            .offerId = "8000009",
            .title = "硅胶手机壳",
            .categoryId = "1032100",
            .attributes = "品牌:甲，颜色:红，蓝，手机品牌:华为，材质:硅胶",
            .unit = "个",
            .stock = "500",
            .priceRange = "[[10, 3.5]]",
            .priceCell = "3.50",
            .skuMap = "\"红\":{\"canBookCount\":200,\"skuId\":3270001},"
                      "\"蓝\":{\"canBookCount\":300,\"skuId\":3270002}",
            .saleAttribute = "颜色",
            .salePictures = {{"红", "biz-8000009-red.jpg"}, {"蓝", "biz-8000009-blue.jpg"}},
            .mainImages = {"biz-8000009-1.jpg"},
        },
    };
    return items;
}

// The meta tag declares gbk while this string is UTF-8 text, so whoever serves it has to encode
// it. The title is written into the title tag, three times into the description meta, and into the
// h1.
std::string bizItemPage(const BizSampleItem& item, std::string_view base) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                       "content=\"text/html; charset=gbk\">\n<title>" +
                       item.title + " - 阿里巴巴</title>\n<meta name=\"description\" content=\"" +
                       item.title + "。这是" + item.title + "的详细页面。" + item.attributes +
                       "。我们还为您精选了" + item.title +
                       "公司黄页、行业资讯、价格行情、展会信息等更多详细信息。\">\n"
                       "<script type=\"text/javascript\">\nvar iDetailConfig = {'catid':'" +
                       item.categoryId + "','unit':'" + item.unit + "','offerid':'" + item.offerId +
                       "'};\n" + skuData(item, base) +
                       "</script>\n</head>\n<body>\n<div class=\"d-title\"><h1>" + item.title +
                       "</h1></div>\n" + priceBlock(item) + "<ul class=\"nav nav-tabs\">\n";
    // Each main image gets one tab whose preview and original addresses are the same.
    for (const std::string& file : item.mainImages)
        page += "<li class=\"tab-trigger\" data-imgs='{\"preview\":\"" +
                pictureAddress(base, file) + "\",\"original\":\"" + pictureAddress(base, file) +
                "\"}'></li>\n";
    // This address, base + "/desc/biz/<offerId>.js", is the one the description document is served
    // at.
    page += "</ul>\n<div id=\"desc-lazyload-container\" data-tfs-url=\"" + std::string(base) +
            "/desc/biz/" + item.offerId + ".js\"></div>\n</body>\n</html>\n";
    return page;
}

// Inside the content string the img quotes are written as \" (the C++ literal "\\\"" yields
// backslash-quote), so they do not end the string. The picture is always "biz-<offerId>-desc.jpg"
// below /img/.
std::string bizDescriptionDocument(const BizSampleItem& item, std::string_view base) {
    return "var offer_details={\"content\":\"<p>" + item.title +
           "，厂家直销。</p><p><img src=\\\"" +
           pictureAddress(base, "biz-" + item.offerId + "-desc.jpg") + "\\\"></p>\"};";
}

} // namespace caskwell::market
