/*
 * Pads a sample item's page to the size real pages have. realSizeItemPageText takes itemPageText
 * and inserts one markup block after the body tag, then another block plus the picture script line
 * before the closing tag. answerRealSizeItemPage finds the item by the name in the path and sends
 * the result GBK-encoded. addRealSizeItemRoutes registers it under the "/offer/" prefix, so exact
 * routes still take precedence.
 */
#include "market/real_size_pages.h"

#include "market/offer_pages.h"
#include "market/page_addresses.h"
#include "text/gbk_codec.h"

namespace caskwell::market {

namespace {

// Each generator loop stops at the first size at or above its limit, so a block ends somewhat over
// 110 KiB and the script line over 60 KiB.
constexpr std::size_t blockBytes = 110 * 1024;
constexpr std::size_t scriptLineBytes = 60 * 1024;

// Pads on the left with zeros: number(42, 5) gives "00042". Wider numbers are not cut, so
// number(123456, 5) stays "123456".
std::string number(std::size_t i, std::size_t width) {
    std::string text = std::to_string(i);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// Recommendation tiles, service promises and shop modules as the marketplace lays them out:
// nested blocks, JSON in data attributes, Chinese captions, one element per line.
std::string markupBlock(std::size_t seed) {
    std::string block;
    for (std::size_t i = seed; block.size() < blockBytes; ++i) {
        // Scatters ids over five digits: i = 1 gives "07919". The two seeds (0 and 50000) start at
        // different ids, so the two blocks do not repeat each other.
        const std::string id = number(i * 7919 % 100000, 5);
        block += "<div class=\"mod-recommend-item\" data-spm=\"a261y.7663282.rec." + id +
                 "\" data-mod-config='{\"modId\":\"" + id +
                 "\",\"trace\":{\"scm\":\"1007.13482.2020" + id + "\",\"pvid\":\"b2c1-" + id +
                 "\"},\"offer\":{\"id\":\"61" + id +
                 "0023\",\"saleQuantity\":" + std::to_string(i % 997) + "}}'>\r\n";
        block += "  <a class=\"rec-link\" href=\"//detail.example.test/offer/61" + id +
                 "0023.html\" target=\"_blank\"><img class=\"rec-img\" src=\"//cbu01.alicdn.test/"
                 "img/ibank/O1CN01" +
                 id + "Rec_!!2206" + id + ".220x220.jpg\" alt=\"\"/></a>\r\n";
        block += "  <p class=\"rec-title\">厂家直销" + id +
                 "款 夏季新款女装 品质保证 支持一件代发 七天无理由退换</p>\r\n";
        block += "  <span class=\"rec-price\"><em>&yen;</em>" + std::to_string(10 + i % 90) +
                 ".00</span><span class=\"rec-sold\">成交" + std::to_string(i % 500) +
                 "笔</span>\r\n</div>\r\n";
        // Every sixteenth entry adds an inline tracker script. With seed 0 the very first entry
        // already gets one.
        if (i % 16 == 0)
            block += "<script type=\"text/javascript\">window.__tracker_" + id +
                     " = {\"page\":\"offerdetail\",\"module\":{\"name\":\"recommend\",\"index\":" +
                     std::to_string(i) +
                     "},\"exp\":{\"bucket\":\"B\",\"flags\":[1,0,1]}};"
                     "</script>\r\n";
    }
    return block;
}

// The page data that real pages print on one line: every gallery and recommendation picture.
std::string pictureScriptLine() {
    std::string line = "<script>window.__INIT_DATA = {\"globalData\":{\"offerBaseInfo\":{\"a\":1}},"
                       "\"data\":{";
    for (std::size_t i = 0; line.size() < scriptLineBytes; ++i) {
        // i = 1 gives "104729" and i = 0 gives "000000".
        const std::string id = number(i * 104729 % 1000000, 6);
        line += "\"10811" + id +
                "\":{\"componentType\":\"@ali/tdmod-od-pc-gallery\","
                "\"imgUrl\":\"https://cbu01.alicdn.test/img/ibank/O1CN01" +
                id + "_!!2206" + id +
                ".jpg\",\"img310\":\"https://cbu01.alicdn.test/img/ibank/O1CN01" + id +
                ".310x310.jpg\",\"title\":\"新款图片" + id + "\"},";
    }
    // Each entry ends with a comma, so this last member closes the object validly.
    line += "\"end\":{}}};</script>\r\n";
    return line;
}

} // namespace

void answerRealSizeItemPage(const Request& request, Response& response) {
    // An unknown or malformed path leaves item null, and the answer is a 404 that has a
    // Content-Type but no body.
    const SampleItem* item = findSampleItem(nameInPath(request.path, "/offer/", ".html"));
    response.addHeader("Content-Type", "text/html;charset=GBK");
    if (!item) {
        response.status = 404;
        return;
    }
    response.body = toGbk(realSizeItemPageText(*item, request));
}

std::string realSizeItemPageText(const SampleItem& item, const Request& request) {
    std::string page = itemPageText(item, request);
    // Real pages carry most of their bulk between the head and the item data, and after it.
    const std::size_t body = page.find("<body>");
    const std::size_t end = page.rfind("</body>");
    // Without either tag the page goes out unpadded.
    if (body == std::string::npos || end == std::string::npos)
        return page;
    // The later offset is filled first, so the earlier body offset stays correct. Inserting after
    // <body> first would shift the </body> position.
    page.insert(end, markupBlock(50000) + pictureScriptLine());
    // The offset skips "<body>" plus two more characters (the \r\n), so the block starts two
    // characters past the tag.
    page.insert(body + std::string_view("<body>\r\n").size(), markupBlock(0));
    return page;
}

void addRealSizeItemRoutes(Router& router) {
    // Router::dispatch tries exact paths before prefixes, so the broken pages on exact "/offer/"
    // paths stay as they are.
    router.addPrefix("/offer/", answerRealSizeItemPage);
}

} // namespace caskwell::market
