/*
 * Renders a SampleItem as the marketplace's item page. Each helper returns a block of CRLF-ended
 * lines: the head, the gallery, the price cells, and the script with its SKU data. itemPageText
 * concatenates them in page order, with every picture and description address built on
 * request.httpsBase. answerItemPage finds the item named in the path and encodes the page as
 * GB18030. securityCheckPageText builds the redirect page that sends a browser to the check form,
 * carrying the item address back in smReturn.
 */
#include "market/offer_pages.h"

#include "market/page_addresses.h"
#include "text/gbk_codec.h"
#include "text/numbers.h"

#include <vector>

namespace caskwell::market {

namespace {

// Every line ends with CRLF, including the last one; an empty list gives an empty string.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The separator goes only between parts: {"a","b"} with "," gives "a,b", and an empty list gives
// "".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string headLines(const SampleItem& item) {
    // The fallback applies only to the title tag; the h1 in itemPageText uses item.title
    // unchanged, even when it is empty.
    const std::string shownTitle = item.title.empty() ? "商品详情" : item.title;
    std::vector<std::string> lines = {
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\" />",
        std::string(item.spacedTitleTag ? "<title >" : "<title>") + shownTitle +
            "-阿里巴巴</title>",
    };
    // The description line: the title after "。这是", then the attributes after "详细页面。".
    const std::string opening = item.title.empty()
                                    ? "阿里巴巴为您提供优质货源。该商品的"
                                    : "阿里巴巴为您提供优质货源。这是" + item.title + "的";
    // With title T and attributes A, the content reads "…这是T的详细页面。A。我们还…".
    lines.push_back("<meta name=\"description\" content=\"" + opening + "详细页面。" +
                    item.attributes +
                    "。我们还为您精选了更多公司黄页、行业资讯、价格行情、"
                    "展会信息、图片大全等详细信息。\" />");
    // The location line appears only when the province is set; the city is written as-is and may
    // be empty.
    if (!item.province.empty())
        lines.push_back("<meta name=\"location\" content=\"province=" + item.province +
                        ";city=" + item.city + "\" />");
    lines.push_back("</head>");
    return joinLines(lines);
}

std::string galleryLines(const SampleItem& item, const std::string& pictures) {
    std::vector<std::string> lines = {"<div class=\"tab-content-container\">",
                                      "<ul class=\"nav nav-tabs fd-clr\">"};
    for (const std::string& file : item.mainImages) {
        // The stem drops the last extension: "a.jpg" gives the preview ".../img/a.400x400.jpg",
        // the thumbnail "a.60x60.jpg" and the original "a.jpg". A name without a dot keeps its
        // full name, because rfind returns npos.
        const std::string stem = file.substr(0, file.rfind('.'));
        lines.push_back("<li class=\"tab-trigger\" data-imgs='{\"preview\":\"" + pictures + stem +
                        ".400x400.jpg\",\"original\":\"" + pictures + file +
                        "\"}'><a href=\"#\"><img src=\"" + pictures + stem +
                        ".60x60.jpg\" /></a></li>");
    }
    lines.push_back("</ul>");
    lines.push_back("</div>");
    return joinLines(lines);
}

std::string priceLines(const SampleItem& item) {
    std::vector<std::string> lines = {
        "<div class=\"price-original-sku\">",
        "<span class=\"amount\">&ge;" + item.beginAmount + "</span>",
        "<span class=\"unit\">&yen;</span>",
        "    <span class=\"value\">" + item.unitPrice + "</span>",
        "</div>",
    };
    // The ladder table appears only when there are price steps. Each row carries begin, end and
    // price both in its data-range JSON and in the visible cells.
    if (!item.priceSteps.empty()) {
        lines.push_back("<table class=\"price-table\"><tbody>");
        for (const PriceStep& step : item.priceSteps)
            lines.push_back("<tr class=\"price\" data-range='{\"begin\":\"" + step.begin +
                            "\",\"end\":\"" + step.end + "\",\"price\":\"" + step.price +
                            "\"}'><td>" + step.begin + "件以上</td><td>&yen;" + step.price +
                            "</td></tr>");
        lines.push_back("</tbody></table>");
    }
    lines.push_back("<table class=\"table-sku\"><tr><td class=\"de-value\">&yen;" + item.unitPrice +
                    "</td></tr></table>");
    return joinLines(lines);
}

std::string skuDataLines(const SampleItem& item, const std::string& pictures) {
    // Stock and unit price are quoted, but priceRange is inserted raw, so it must already be valid
    // JSON.
    std::string head = "\"sku\":{\"max\":\"" + item.stock + "\"";
    if (!item.priceRange.empty())
        head += ",\"priceRange\":" + item.priceRange;
    head += ",\"price\":\"" + item.unitPrice + "\"";
    std::vector<std::string> members = {head};
    if (!item.colourPictures.empty()) {
        std::vector<std::string> values;
        for (const auto& [valueName, file] : item.colourPictures)
            values.push_back("{\"imageUrl\":\"" + pictures + file + "\",\"name\":\"" + valueName +
                             "\"}");
        members.push_back("\"skuProps\":[{\"prop\":\"颜色\",\"value\":[" + joined(values, ",") +
                          "]}]");
    }
    // The SKU map stands on a line of its own, as the marketplace prints it.
    if (!item.skuMap.empty())
        members.push_back("\"skuMap\":{" + item.skuMap + "}");
    // head leaves the "sku" object open, so skuProps and skuMap become its members. The "}"
    // appended here closes "sku", and the "};" line closes iDetailData.
    return joinLines({"var iDetailData = {", joined(members, ",\r\n") + "}", "};"});
}

std::string scriptLines(const SampleItem& item, const std::string& pictures) {
    std::vector<std::string> lines = {
        "<script type=\"text/javascript\">",
        "var pageConfig = {offer_id:\"" + item.offerId + "\",member_id:\"b2b-caskwellsample\"};",
        "var iDetailConfig = {",
        "'catid':'" + item.categoryId + "',",
    };
    // The refPrice entry is optional; offerid stays last because it is the only entry without a
    // trailing comma.
    if (!item.refPrice.empty())
        lines.push_back("'refPrice':'" + item.refPrice + "',");
    lines.push_back("'unit':'件',");
    lines.push_back("'offerid':'" + item.offerId + "'");
    lines.push_back("};");
    return joinLines(lines) + skuDataLines(item, pictures) + "</script>\r\n";
}

} // namespace

std::string itemPageText(const SampleItem& item, const Request& request) {
    // Picture addresses always use the HTTPS base, whichever scheme the page was requested over.
    const std::string pictures = request.httpsBase + "/img/";
    std::string page = headLines(item);
    page += "<body>\r\n<div id=\"doc\">\r\n";
    page +=
        "<div class=\"mod-detail-title\"><h1 class=\"d-title\">" + item.title + "</h1></div>\r\n";
    page += galleryLines(item, pictures);
    page += priceLines(item);
    // The lazy-load container appears only for items with a description name, pointing at
    // httpsBase/desc/<name>.js.
    if (!item.description.empty())
        page += "<div id=\"desc-lazyload-container\" class=\"desc-lazyload-container\" "
                "data-tfs-url=\"" +
                request.httpsBase + "/desc/" + item.description +
                ".js\" data-enable=\"true\">加载中...</div>\r\n";
    page += scriptLines(item, pictures);
    page += "</div>\r\n</body>\r\n</html>\r\n";
    return page;
}

std::string securityCheckPageText(std::string_view checkBase, std::string_view itemAddress) {
    // Only itemAddress is percent-encoded; checkBase is used exactly as given.
    const std::string check = std::string(checkBase) +
                              "/query.htm?smApp=detail&smPolicy=detail-offer-anti_Spider-"
                              "checklogin&smCharset=GBK&smReturn=" +
                              percentEncode(itemAddress);
    // The same check address is used twice: once in the script redirect and once in the noscript
    // link, for browsers without scripts.
    return joinLines({
        "<!DOCTYPE html>",
        "<html><head><meta charset=\"gbk\" /><title>访问验证</title></head>",
        "<body>",
        "<script>window.location.href=\"" + check + "\";</script>",
        "<noscript>亲，访问受限了，请先完成验证：<a href=\"" + check + "\">去验证</a></noscript>",
        "</body></html>",
    });
}

void answerItemPage(const Request& request, Response& response) {
    // The Content-Type header is set before the lookup, so a 404 carries it as well, with an empty
    // body.
    const SampleItem* item = findSampleItem(nameInPath(request.path, "/offer/", ".html"));
    response.addHeader("Content-Type", "text/html;charset=GBK");
    if (!item) {
        response.status = 404;
        return;
    }
    // Encoded with GB18030 even though the header says GBK, so characters outside GBK still
    // arrive.
    response.body = toGb18030(itemPageText(*item, request));
}

} // namespace caskwell::market
