// The category search and the catalogue sources:
//   /auction/json/get_category.htm?...&keyword=K   {"sid":...} for a keyword (GBK, percent-encoded)
//                                                   the search knows, a reply without "sid" else
//   /apitools/ajax_props.do?act=props&cid=C         the property tool
//   /cskw_api/down.php?un=P                         the maker's archive of the category P names
//   /cskw_api/mem.php?id=O&cid=C                    the missing-category notice ("ok")
//   /cat2.aspx?cid=C                                the auxiliary category service
#include "bytes/gzip.h"
#include "market/archive_bytes.h"
#include "market/catalogue_parameter.h"
#include "market/route_groups.h"
#include "market/sample_catalogues.h"
#include "text/gbk_codec.h"

#include <chrono>

namespace caskwell::market {

namespace {

// What the bombs unpack to: far past any limit a client should have.
constexpr std::uint32_t bombMegabytes = 1024;

// Leaves the status as it is, so answers other than 200 set it themselves.
void answerText(Response& response, std::string contentType, std::string body) {
    response.addHeader("Content-Type", std::move(contentType));
    response.body = std::move(body);
}

// A keyword unknown to categoryForKeyword gets a reply with success false and no sid.
std::string categorySearchReply(std::string_view keyword) {
    const std::optional<CategoryHit> hit = categoryForKeyword(keyword);
    if (!hit)
        return "{\"msg\":\"没有找到相关类目\",\"success\":false}";
    // The reply is built as UTF-8; the route converts it to GBK.
    return "{\"sid\":" + jsonString(hit->sid) + ",\"sname\":" + jsonString(hit->name) +
           ",\"success\":true}";
}

// Refusals of the property tool; each is longer than a short catalogue, so that only its text
// tells it from one.
std::string noPermissionReply() {
    std::string explanation;
    // The sentence is about 120 bytes, so six copies (about 720) end the loop.
    while (explanation.size() < 700)
        explanation += "This app has no permission for taobao.itemprops.get; apply for the api "
                       "package of the category tools before calling it. ";
    return "{\"error_response\":{\"code\":11,\"msg\":\"Insufficient isv permissions\","
           "\"request_id\":\"2cu1ntwzd8sa\",\"sub_code\":\"isv.permission-api-package-limit\","
           "\"sub_msg\":\"" +
           explanation + "\"}}";
}

// Only the body; answerPropertyTool sets status 502 with it.
std::string badGatewayPage() {
    std::string page = "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n"
                       "<body bgcolor=\"white\">\r\n<center><h1>502 Bad Gateway</h1></center>\r\n"
                       "<p>The proxy server received an invalid response from an upstream "
                       "server.</p>\r\n<hr><center>Tengine</center>\r\n</body>\r\n</html>\r\n";
    for (int line = 0; line < 8; ++line)
        page += "<!-- a padding to disable MSIE and Chrome friendly error page -->\r\n";
    return page;
}

// Built as UTF-8 and converted to GBK as a whole, matching the charset in its meta tag and in the
// route's Content-Type. The status is left untouched.
std::string loginPage() {
    std::string page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"gbk\" />"
                       "<title>淘宝网 - 淘！我喜欢</title></head>\r\n<body>\r\n"
                       "<div class=\"login-box\">\r\n<!-- 登录的错误信息开始 -->\r\n"
                       "<div class=\"login-msg msg-error\">您需要登录才能继续访问</div>\r\n"
                       "<!-- 登录的错误信息结束 -->\r\n"
                       "<form id=\"J_Form\" action=\"/member/login.jhtml\" method=\"post\">\r\n";
    for (int field = 0; field < 8; ++field)
        page += "<input type=\"hidden\" name=\"field" + std::to_string(field) +
                "\" value=\"a hidden value of the login form\" />\r\n";
    page += "</form>\r\n</div>\r\n</body></html>\r\n";
    return toGbk(page);
}

void answerPropertyTool(const Request& request, Response& response) {
    // sourcesOf decides per category id which answer the property tool gives; the switch only
    // turns that choice into bytes.
    const CategorySources sources = sourcesOf(request.queryValue("cid"));
    switch (sources.propertyTool) {
    case PropertyToolAnswer::Catalogue:
        answerText(response, "application/json;charset=UTF-8", catalogueJson(sources.catalogue));
        break;
    case PropertyToolAnswer::NoPermission:
        answerText(response, "application/json;charset=UTF-8", noPermissionReply());
        break;
    case PropertyToolAnswer::BadGateway:
        response.status = 502;
        answerText(response, "text/html", badGatewayPage());
        break;
    case PropertyToolAnswer::LoginPage:
        answerText(response, "text/html;charset=GBK", loginPage());
        break;
    case PropertyToolAnswer::ShortReply:
        answerText(response, "application/json;charset=UTF-8",
                   "{\"item_props_get_response\":{\"item_props\":{}}}");
        break;
    }
}

// The category an archive request names: its parameter deciphers to "<cid>.txt.zip" with this
// week's key, or with last week's for a request made just before the week turned.
std::optional<std::string> archiveCategory(std::string_view parameter) {
    constexpr std::string_view suffix = ".txt.zip";
    const auto now = std::chrono::system_clock::now();
    // Now and one week earlier are tried in that order, and the first name that passes wins. A
    // parameter deciphered with the wrong week's key fails the checks below and falls through.
    for (const auto time : {now, now - std::chrono::weeks(1)}) {
        const std::optional<std::string> name = catalogueFileNameFromParameter(parameter, time);
        // The name must end with the suffix and have only digits before it: the first non-digit
        // must sit exactly where the suffix starts. For "123.txt.zip" that is 3, the size 11 minus
        // 8, giving "123".
        if (name && name->ends_with(suffix) &&
            name->find_first_not_of("0123456789") == name->size() - suffix.size())
            return name->substr(0, name->size() - suffix.size());
    }
    return std::nullopt;
}

void answerArchive(const Request& request, Response& response) {
    const std::optional<std::string> cid = archiveCategory(request.queryValue("un"));
    if (!cid) {
        // A parameter that passes under neither week's key gets 400 with no body.
        response.status = 400;
        return;
    }
    const CategorySources sources = sourcesOf(*cid);
    // Named after the cid with ".txt" and holding the catalogue JSON; the archive cases below
    // reuse it.
    const std::pair<std::string, std::string> member = {*cid + ".txt",
                                                        catalogueJson(sources.catalogue)};
    switch (sources.archive) {
    case ArchiveAnswer::Catalogue:
        answerText(response, "application/zip", zipArchive({member}));
        break;
    case ArchiveAnswer::CatalogueAndStrayMembers:
        // The catalogue member comes last, after a relative name that climbs with ".." and an
        // absolute one.
        answerText(response, "application/zip",
                   zipArchive({{"../evil.txt", "outside the options folder"},
                               {"/tmp/caskwell-market-evil.txt", "an absolute path"},
                               member}));
        break;
    case ArchiveAnswer::EmptyArchive:
        answerText(response, "application/zip", zipArchive({}));
        break;
    case ArchiveAnswer::ZipBomb: {
        // Built once on first use, so later ZipBomb requests reuse the same bytes, including the
        // member name of the first cid that asked. Initialising a function-local static is
        // thread-safe.
        static const std::string bomb = zipBomb(*cid + ".txt", bombMegabytes);
        answerText(response, "application/zip", bomb);
        break;
    }
    case ArchiveAnswer::Nothing:
        // Not found, with no body.
        response.status = 404;
        break;
    }
}

void answerAuxiliary(const Request& request, Response& response) {
    const CategorySources sources = sourcesOf(request.queryValue("cid"));
    switch (sources.auxiliary) {
    case AuxiliaryAnswer::Catalogue:
        // The catalogue JSON is converted to GBK, then gzip-compressed and sent as an opaque byte
        // stream.
        answerText(response, "application/octet-stream",
                   gzipDeflate(toGbk(catalogueJson(sources.catalogue))));
        break;
    case AuxiliaryAnswer::GzipBomb: {
        // Built once and shared like the zip bomb: 1024 MiB of zeros in about 1 MB.
        static const std::string bomb = gzipBomb(bombMegabytes);
        answerText(response, "application/octet-stream", bomb);
        break;
    }
    case AuxiliaryAnswer::NotGzip:
        response.status = 500;
        // A 500 with an HTML page, so the body is not gzip at all.
        answerText(response, "text/html", "<h2>Server Error in '/' Application.</h2>");
        break;
    case AuxiliaryAnswer::Nothing:
        // The response is left as it came: nothing is set here.
        break;
    }
}

} // namespace

void addCatalogueRoutes(Router& router) {
    router.add("/auction/json/get_category.htm", [](const Request& request, Response& response) {
        // The keyword is taken as GBK text and converted for the lookup; the reply goes back as
        // GBK.
        const std::string keyword = fromGbk(request.queryValue("keyword"));
        answerText(response, "application/json;charset=GBK", toGbk(categorySearchReply(keyword)));
    });
    router.add("/apitools/ajax_props.do", answerPropertyTool);
    router.add("/cskw_api/down.php", answerArchive);
    // Every missing-category notice is acknowledged with "ok", whatever id and cid it carries.
    router.add("/cskw_api/mem.php", [](const Request&, Response& response) {
        answerText(response, "text/plain", "ok");
    });
    router.add("/cat2.aspx", answerAuxiliary);
}

} // namespace caskwell::market
