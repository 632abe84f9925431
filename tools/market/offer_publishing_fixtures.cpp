/*
 * Plays the two offer-publishing answers. offerPublishingAnswer reads a body made of account
 * cookies, a blank line and an urlencoded form. It checks those, the session cookie and the
 * referer, then returns either the attribute-definitions page of the chosen category or the login
 * page. standardProductAnswer answers a JSONP call with the next standard-product level for a
 * decoded value path. Both read fixed tables built on first use, and render a definition in one of
 * two forms: entity-escaped JSON for the page attribute, plain JSON for the callback.
 */
#include "market/offer_publishing_fixtures.h"

#include <map>
#include <vector>

namespace caskwell::market {

namespace {

struct ValueDefinition {
    std::string_view name;
    int id;
};

// id is written as "fid" and each value id as "vid" in both rendered forms.
struct AttributeDefinition {
    int id;
    std::string_view name;
    std::vector<int> children; // the sub-attributes a value of this one leads to
    std::vector<ValueDefinition> values;
};

using Definitions = std::vector<AttributeDefinition>;

// The function-local static is built on first call. std::less<> lets find take the category id as
// a string_view without building a std::string.
const std::map<std::string, Definitions, std::less<>>& categoryDefinitions() {
    // Attributes with an empty value list render as "values":[]. Only brand 2176 of category 50014
    // lists a child, 7869, which leads into standardProductLevels.
    static const std::map<std::string, Definitions, std::less<>> categories{
        {"1031910",
         {
             {2176, "品牌", {}, {{"甲", 1001}, {"乙", 1002}}},
             {3216,
              "颜色",
              {},
              {{"红", 28320}, {"蓝", 28338}, {"绿", 28335}, {"黑", 28341}, {"白", 28332}}},
             {450, "尺码", {}, {{"S", 28314}, {"M", 28315}, {"L", 28316}}},
             {287, "材质", {}, {{"棉", 46658}, {"涤纶", 46659}}},
             {20603, "适用季节", {}, {}},
             {1627, "风格", {}, {{"韩版", 100001}, {"日系", 100002}}},
         }},
        {"50014",
         {
             {2176, "品牌", {7869}, {{"苹果", 31843}, {"华为", 31844}}},
             {3216, "颜色", {}, {{"黑", 28341}, {"白", 28332}, {"金", 28343}}},
             {1837, "网络类型", {}, {{"4G", 61001}, {"3G", 61002}}},
         }},
        {"122318",
         {
             {2176, "品牌", {}, {{"雷士", 2001}}},
             {1591, "功率(W)", {}, {}},
             {1412, "尺寸/规格", {}, {}},
             {3119, "光源类型", {}, {{"LED", 3001}}},
             {3216, "颜色", {}, {{"白", 28332}, {"暖白", 28333}}},
             {5210, "适用面积", {}, {}},
         }},
        {"1032100",
         {
             {3151, "手机品牌", {}, {{"苹果", 3151001}, {"华为", 3151002}}},
             {2176, "品牌", {}, {{"甲", 1001}}},
             {1446, "颜色分类", {}, {{"透明", 14461}, {"磨砂黑", 14462}}},
             {3216, "颜色", {}, {{"红", 28320}, {"蓝", 28338}}},
             {287, "材质", {}, {{"硅胶", 46660}}},
         }},
    };
    return categories;
}

// The standard-product levels of category 50014, by their decoded path.
const std::map<std::string, AttributeDefinition, std::less<>>& standardProductLevels() {
    // Keys are "fid:vid" pairs joined by ">" for deeper levels. "2176:31843" gives model 7869 with
    // child 7870, and "2176:31843>7869:880001" gives 7870. A path such as "2176:31844>7869:880101"
    // has no entry, so it gets the failure answer.
    static const std::map<std::string, AttributeDefinition, std::less<>> levels{
        {"2176:31843", {7869, "型号", {7870}, {{"X1", 880001}, {"X2", 880002}, {"X3", 880003}}}},
        {"2176:31843>7869:880001", {7870, "版本", {}, {{"国行", 990001}, {"港版", 990002}}}},
        {"2176:31844", {7869, "型号", {}, {{"P1", 880101}, {"P2", 880102}}}},
    };
    return levels;
}

// {7869,7870} gives "7869,7870"; an empty list gives "", so the rendered array is [].
std::string joinedIds(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// One definition as the page embeds it: JSON with its quotes written as entities, children
// first and the values last, the way the page's script lists them.
std::string escapedDefinition(const AttributeDefinition& attribute) {
    // Key order is childrenFids, fid, name, required (always false), values. For 450 this starts
    // {&quot;childrenFids&quot;:[],&quot;fid&quot;:450,…
    std::string text = "{&quot;childrenFids&quot;:[" + joinedIds(attribute.children) +
                       "],&quot;fid&quot;:" + std::to_string(attribute.id) +
                       ",&quot;name&quot;:&quot;" + std::string(attribute.name) +
                       "&quot;,&quot;required&quot;:false,&quot;values&quot;:[";
    for (std::size_t i = 0; i < attribute.values.size(); ++i)
        text += std::string(i ? "," : "") + "{&quot;name&quot;:&quot;" +
                std::string(attribute.values[i].name) +
                "&quot;,&quot;vid&quot;:" + std::to_string(attribute.values[i].id) + "}";
    return text + "]}";
}

// Key order here is fid, name, childrenFids, values, with real quotes and no "required" key.
std::string levelDefinition(const AttributeDefinition& attribute) {
    std::string text = "{\"fid\":" + std::to_string(attribute.id) + ",\"name\":\"" +
                       std::string(attribute.name) + "\",\"childrenFids\":[" +
                       joinedIds(attribute.children) + "],\"values\":[";
    for (std::size_t i = 0; i < attribute.values.size(); ++i)
        text += std::string(i ? "," : "") + "{\"name\":\"" + std::string(attribute.values[i].name) +
                "\",\"vid\":" + std::to_string(attribute.values[i].id) + "}";
    return text + "]}";
}

// categoryId is echoed into the hidden catId field. An unknown id still gives the form, with an
// empty data-props list; known ones are separated by ",\n".
std::string definitionsPage(std::string_view categoryId) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                       "content=\"text/html; charset=gbk\">\n<title>发布供应产品 - "
                       "填写产品信息</title>\n</head>\n<body>\n<form id=\"J_PostForm\" "
                       "method=\"post\" action=\"/offer/post/save.htm\">\n<input "
                       "type=\"hidden\" name=\"catId\" value=\"" +
                       std::string(categoryId) + "\">\n<div id=\"J_CatProps\" data-props=\"[\n";
    const auto category = categoryDefinitions().find(categoryId);
    if (category != categoryDefinitions().end()) {
        const Definitions& definitions = category->second;
        for (std::size_t i = 0; i < definitions.size(); ++i)
            page += escapedDefinition(definitions[i]) + (i + 1 < definitions.size() ? ",\n" : "\n");
    }
    return page + "]\"></div>\n</form>\n</body>\n</html>\n";
}

std::string loginPage() {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
           "content=\"text/html; charset=gbk\">\n<title>阿里巴巴 - 会员登录</title>\n</head>\n"
           "<body>\n<form id=\"login-form\" method=\"post\" action=\"/member/signin.htm\">\n"
           "<p>您还没有登录，请登录后再发布供应信息。</p>\n</form>\n</body>\n</html>\n";
}

// The value of a field of an urlencoded form; empty when it is missing.
std::string formField(std::string_view form, std::string_view name) {
    // Fields are split on '&', and the first field that is exactly the name followed by '=' wins.
    // "name=" gives "". The value is returned without URL decoding, so "a=1&_csrf_token=xy" gives
    // "xy".
    std::size_t start = 0;
    while (start <= form.size()) {
        const std::size_t end = std::min(form.find('&', start), form.size());
        const std::string_view field = form.substr(start, end - start);
        if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == '=')
            return std::string(field.substr(name.size() + 1));
        // At the last field end equals form.size(), so start passes the size and the loop stops.
        start = end + 1;
    }
    return {};
}

// Pieces are split on ';' and only leading spaces are trimmed. A piece matches only if it equals
// the whole "name=value" pair.
bool holdsCookie(std::string_view cookieLine, std::string_view pair) {
    std::size_t start = 0;
    while (start <= cookieLine.size()) {
        const std::size_t end = std::min(cookieLine.find(';', start), cookieLine.size());
        std::string_view piece = cookieLine.substr(start, end - start);
        while (piece.starts_with(' '))
            piece.remove_prefix(1);
        if (piece == pair)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::string offerPublishingAnswer(std::string_view body, std::string_view cookieLine,
                                  std::string_view referer) {
    // A body without the CRLF CRLF separator cannot hold both parts, so it gets the login page.
    const std::size_t blankLine = body.find("\r\n\r\n");
    if (blankLine == std::string_view::npos)
        return loginPage();
    const std::string_view accountCookies = body.substr(0, blankLine);
    const std::string_view form = body.substr(blankLine + 4);
    // All four must hold: the exact account cookie block, the CSRF field, the session cookie in
    // the Cookie line, and a referer ending in the category-choice address.
    const bool signedIn =
        accountCookies == offerAccountCookies && formField(form, "_csrf_token") == offerCsrfToken &&
        holdsCookie(cookieLine, offerSessionCookie) &&
        referer.ends_with("/offer/post/choose_category.htm?operator=new&fromWhere=normal");
    // A missing secondCategoryId gives an empty id, and so a definitions page with an empty list.
    return signedIn ? definitionsPage(formField(form, "secondCategoryId")) : loginPage();
}

std::string standardProductAnswer(std::string_view callback, std::string_view categoryId,
                                  std::string_view pathValues) {
    // The callback name is echoed unchanged around the JSON, and the answer always ends with
    // ")\n".
    std::string answer = std::string(callback) + "(";
    const auto level = standardProductLevels().find(pathValues);
    // Only category 50014 has levels: any other id gets success false, even for a path that is in
    // the table.
    if (categoryId == "50014" && level != standardProductLevels().end())
        answer += "{\"success\":true,\"data\":[" + levelDefinition(level->second) + "]}";
    else
        answer += "{\"success\":false,\"data\":[]}";
    return answer + ")\n";
}

} // namespace caskwell::market
