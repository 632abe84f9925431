// Item pages that are broken on purpose, on exact paths beside the sample items: megabytes of
// nested tags with NUL bytes and byte sequences that are not GBK, a page cut off in the middle,
// and a page whose markers hold patterns that backtrack badly.
//   /offer/666000000001.html  nested tags, NUL bytes, invalid GBK, around real markers
//   /offer/666000000002.html  the first half of a sample item's page
//   /offer/666000000003.html  markers whose values are long runs that defeat the SKU patterns
//   /offer/666000000004.html  a whole item whose target category's catalogue sources answer
//                             with a zip bomb and a gzip bomb
//   /offer/666000000005.html  a chunked body that never ends
//   /offer/666000000006.html  a body announced as 8 GiB, sent until the client leaves
//   /offer/666000000007.html  over https: a redirect to a sample item's page over plain http
#include "market/offer_pages.h"
#include "market/route_groups.h"
#include "market/sample_items.h"
#include "text/gbk_codec.h"

namespace caskwell::market {

namespace {

std::string nestedTagsPage() {
    std::string page =
        toGbk("<html><head><title>坏页面</title></head><body>。这是坏页面的详细页面。");
    for (int i = 0; i < 200000; ++i)
        page += "<div><span>";
    page += std::string("\0\0\xFF\xFE\x81\x20\x80", 7);
    page += toGbk("颜色:红,蓝，尺码:S。我们还为max\":\"5\"catid':'127380009'");
    page += "{\"imageUrl\":\"http://127.0.0.1:1/none.jpg\",\"name\":\"\xFF\xFF\"}";
    for (int i = 0; i < 200000; ++i)
        page += "</span></div>";
    return page;
}

std::string cutPage(const Request& request) {
    const SampleItem* item = findSampleItem("600000000001");
    const std::string page = item ? itemPageText(*item, request) : std::string();
    return page.substr(0, page.size() / 2);
}

std::string backtrackingPage() {
    std::string page = toGbk("。这是回溯页面的详细页面。品牌:甲。我们还为");
    page += "skuMap:{\"" + std::string(200000, 'a') + "&gt;";
    page += std::string(200000, '"') + ":{discountPrice\":\"";
    return page;
}

// Its title makes the category search answer the category 50099001 (sample_catalogues.cpp).
std::string bombCategoryPage(const Request& request) {
    const SampleItem* sample = findSampleItem("600000000004");
    if (!sample)
        return {};
    SampleItem item = *sample;
    item.offerId = "666000000004";
    item.title = "解压炸弹样品";
    return toGbk(itemPageText(item, request));
}

void answer(Response& response, std::string body) {
    response.addHeader("Content-Type", "text/html; charset=gbk");
    response.body = std::move(body);
}

} // namespace

void addHostileRoutes(Router& router) {
    router.add("/offer/666000000001.html",
               [](const Request&, Response& response) { answer(response, nestedTagsPage()); });
    router.add("/offer/666000000002.html", [](const Request& request, Response& response) {
        answer(response, cutPage(request));
    });
    router.add("/offer/666000000003.html",
               [](const Request&, Response& response) { answer(response, backtrackingPage()); });
    router.add("/offer/666000000004.html", [](const Request& request, Response& response) {
        answer(response, bombCategoryPage(request));
    });
    router.add("/offer/666000000005.html", [](const Request&, Response& response) {
        response.addHeader("Content-Type", "text/html; charset=gbk");
        response.fault = Fault::Endless;
    });
    router.add("/offer/666000000006.html", [](const Request&, Response& response) {
        response.addHeader("Content-Type", "text/html; charset=gbk");
        response.fault = Fault::Huge;
        response.announcedLength = 8ull << 30;
    });
    router.add("/offer/666000000007.html", [](const Request& request, Response& response) {
        response.status = 302;
        response.addHeader("Location", request.httpBase + "/offer/600000000001.html");
    });
}

} // namespace caskwell::market
