// The list pages of the sample shops (sample_shops.h), chosen by the host name the request was
// sent to, and item pages for collecting single items:
//   /page/offerlist.htm[?pageNum=N]                the shop's offer list
//   /page/offerlist.htm?keywords=K[&pageNum=N]     a search of the shop, "keywords K"
//   /page/offerlist_<id>.htm[?pageNum=N]           a category's offer list, "offerlist <id>"
//   /page/category-<id>.htm                        a category list, "catId <id>"
//   /search.htm?scid=S | catId=C | keywords=K [&pageNum=N]
//                                                  "scid S", "catId C", "keywords K"
//   /offer/9000001.html  an item page whose title tag is written "<title >"
//   /offer/9000002.html  empty for the first request of each query text, then an item page
//   /offer/9000003.html  an item page with an offer id and an empty title
//   /offer/9000004.html  an item page with a title and an offer id that is no digits
// A host that names no sample shop answers 404 with an empty body.
#include "market/route_groups.h"
#include "market/shop_page.h"

#include "text/gbk_codec.h"

#include <charconv>
#include <memory>
#include <mutex>
#include <set>

namespace caskwell::market {

namespace {

void gbkPage(Response& response, std::string_view text) {
    response.addHeader("Content-Type", "text/html; charset=gbk");
    response.body = toGbk(text);
}

// The first label of the host name the request was sent to, lower-cased.
std::string shopName(const Request& request) {
    const std::string host = request.header("Host");
    std::string name = host.substr(0, host.find_first_of(".:"));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// A query value fit to stand in a page: ASCII letters and digits and non-ASCII text only.
std::string listValue(const std::string& value) {
    std::string kept;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
            (c >= 'A' && c <= 'Z'))
            kept += c;
    }
    return kept;
}

// The page a list request asks for: its last pageNum, so a number appended to an address that
// already holds one wins; 1 when there is none.
int requestedPage(const Request& request) {
    const std::vector<std::string> values = request.queryValues("pageNum");
    int page = 1;
    if (!values.empty())
        std::from_chars(values.back().data(), values.back().data() + values.back().size(), page);
    return page;
}

// The text of the path between `marker` and the next ".".
std::string pathKey(const Request& request, std::string_view marker) {
    const std::size_t start = request.path.find(marker);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + marker.size();
    return listValue(request.path.substr(from, request.path.find('.', from) - from));
}

void answerList(const Request& request, Response& response, bool shopList, std::string listName) {
    const std::optional<SampleShop> shop = findSampleShop(shopName(request));
    if (!shop) {
        response.status = 404;
        return;
    }
    gbkPage(response, shopListPageText({*shop, shopList, std::move(listName),
                                        requestedPage(request), request.httpBase}));
}

// The list a search names, with the name its items' titles carry.
std::string searchListName(const Request& request) {
    for (const char* parameter : {"keywords", "scid", "catId"}) {
        const std::string value = listValue(request.queryValue(parameter));
        if (!value.empty())
            return std::string(parameter) + " " + value;
    }
    return "全部宝贝";
}

std::string itemPage(std::string_view offerId, std::string_view titleTag, std::string_view title) {
    return std::string("<html>\r\n<head>\r\n") + std::string(titleTag) + std::string(title) +
           "</title>\r\n</head>\r\n<body>\r\n<script>\r\nvar iDetailConfig = {\r\n  offer_id:\"" +
           std::string(offerId) + "\",\r\n  unit:\"件\"\r\n};\r\n</script>\r\n<h1>" +
           std::string(title) + "</h1>\r\n</body>\r\n</html>\r\n";
}

} // namespace

void addShopRoutes(Router& router) {
    router.add("/page/offerlist.htm", [](const Request& request, Response& response) {
        const std::string keywords = listValue(request.queryValue("keywords"));
        if (keywords.empty())
            answerList(request, response, true, "全部宝贝");
        else
            answerList(request, response, false, "keywords " + keywords);
    });
    router.addPrefix("/page/offerlist_", [](const Request& request, Response& response) {
        answerList(request, response, false, "offerlist " + pathKey(request, "offerlist_"));
    });
    router.addPrefix("/page/category-", [](const Request& request, Response& response) {
        answerList(request, response, false, "catId " + pathKey(request, "category-"));
    });
    router.add("/search.htm", [](const Request& request, Response& response) {
        answerList(request, response, false, searchListName(request));
    });

    router.add("/offer/9000001.html", [](const Request&, Response& response) {
        gbkPage(response, itemPage("9000001", "<title >", "标题标签带空格的样品"));
    });
    auto answered = std::make_shared<std::pair<std::mutex, std::set<std::string>>>();
    router.add("/offer/9000002.html", [answered](const Request& request, Response& response) {
        {
            std::lock_guard lock(answered->first);
            if (answered->second.insert(request.query).second)
                return;
        }
        gbkPage(response, itemPage("9000002", "<title>", "第二次才下载到的样品"));
    });
    router.add("/offer/9000003.html", [](const Request&, Response& response) {
        gbkPage(response, itemPage("9000003", "<title>", " "));
    });
    router.add("/offer/9000004.html", [](const Request&, Response& response) {
        gbkPage(response, itemPage("../../../../tmp/x", "<title>", "编号不是数字的样品"));
    });
}

} // namespace caskwell::market
