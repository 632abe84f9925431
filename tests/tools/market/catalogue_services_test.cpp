/*
 * Checks the catalogue services of the sample marketplace's item routes, each answered in-process
 * through the fixture's serve and servedText: the category search, the property tool, the makers'
 * zip archive, the gzip-compressed auxiliary catalogue and the makers' notice, brand-word and page
 * service. Small helpers build the request targets and read the answers. matchCount counts
 * RegexMatcher matches and can hand back the first match's first two groups. zipMembers unpacks an
 * archive with minizip through a temporary file. The tests share no state but the fixture's static
 * router.
 */
#include "item_routes_fixture.h"

#include "bytes/gzip.h"
#include "engine/catalogue/catalogue_key.h"
#include "market/props_catalogue.h"
#include "market/sample_catalogues.h"
#include "regex/regex_matcher.h"
#include "support/temp_folder.h"
#include "text/numbers.h"
#include "text/text_search.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

namespace caskwell::market {
namespace {

// The seller flags and the charset field are fixed; only the keyword changes, percent-encoded. The
// reply is decoded from GBK before it is searched.
std::string searchReply(std::string_view keyword) {
    return servedText("/auction/json/get_category.htm?isB2CSeller=false&is3CSeller=false&"
                      "isSynergicSeller=false&isAliMall=false&isFinancingSeller=false&"
                      "_input_charset=gb2312&keyword=" +
                      percentEncode(keyword));
}

// The raw body is returned undecoded and the status is ignored, so callers search the bytes as
// served.
std::string propertyToolBody(std::string_view cid) {
    return serve("/apitools/ajax_props.do?act=props&cid=" + std::string(cid)).body;
}

// A pattern that fails to compile is recorded as a test failure, but the count is still returned.
int matchCount(std::string_view pattern, std::string_view text,
               std::string* firstGroups = nullptr) {
    RegexMatcher matcher;
    EXPECT_TRUE(matcher.compile(pattern)) << pattern;
    const int count = matcher.execute(text);
    // Groups are numbered from 1 for both the match and the group, so this joins groups 1 and 2 of
    // the first match, e.g. "1627207" and ":28326" give "1627207:28326".
    if (firstGroups)
        *firstGroups = matcher.submatch(1, 1) + matcher.submatch(1, 2);
    return count;
}

// The members of a zip archive held in memory, by name; none when it cannot be opened (as an
// archive without members cannot).
std::map<std::string, std::string> zipMembers(const std::string& archive) {
    // unzOpen64 takes a path, so the in-memory archive is first written to a file inside a
    // temporary folder.
    const testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "archive.zip";
    testing::writeBytes(file, archive);
    std::map<std::string, std::string> members;
    unzFile zip = unzOpen64(file.c_str());
    // A failed open starts the loop at UNZ_END_OF_LIST_OF_FILE, which ends it at once. Otherwise
    // it walks the members until unzGoToNextFile stops returning UNZ_OK.
    for (int at = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; at == UNZ_OK;
         at = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        // The member name is read into a 512-byte buffer, and the uncompressed size from its info
        // sizes the buffer the member's bytes are read into.
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string bytes(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        // A later member with the same name replaces the earlier one in the map.
        members[name] = bytes;
    }
    if (zip)
        unzClose(zip);
    return members;
}

TEST(CategorySearch, FindsCategoriesByTheWordsOfTheirKeyword) {
    // An empty sid means the reply must carry no "sid" key at all. Besides the unmatched mug and
    // the empty keyword, this covers the snack keyword that only matches when its name is cut at
    // its first alternative. A sid need not be numeric, as "cat-50011740x" shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2016夏季新款韩版修身显瘦雪纺连衣裙", "50010850"},
        {"真皮单鞋 女 平底 休闲鞋", "50012027"},
        {"宠物狗粮 成犬通用型 鸡肉味 10kg狗狗口粮", "50023066"},
        // The snack category is found by the first alternative of its name alone.
        {"宠物零食 鸡肉干 训练奖励 500g狗狗罐头、零食", ""},
        {"狗狗罐头、零食", ""},
        {"狗狗罐头", "50023067"},
        {"防静电手腕带 无线静电环其他防静电产品", "50018393"},
        {"宠物狗牵引绳 大型犬 反光狗", "50023070"},
        {"潮玩手办盲盒 整盒12只", "cat-50011740x"},
        {"创意陶瓷马克杯 带盖勺", ""},
        {"", ""},
    };
    for (const auto& [keyword, sid] : cases) {
        const std::string reply = searchReply(keyword);
        EXPECT_EQ(textBetween(reply, "sid#引号:#引号", "\""), sid) << keyword;
        // The key is present exactly when a sid is expected, so an unmatched keyword cannot slip
        // through as a key with an empty value.
        EXPECT_EQ(contains(reply, "\"sid\""), !sid.empty()) << keyword;
    }
}

// Each case gives the expected status, a marker text searched in the GBK-decoded body, and whether
// the body is shorter than 700 bytes.
TEST(PropertyTool, AnswersACatalogueOrARefusalLongEnoughToBeTakenForOne) {
    struct Case {
        std::string cid;
        int status;
        std::string text; // the text that marks the answer, read as GBK
        bool shortAnswer;
    };
    const std::vector<Case> cases = {
        {"50010850", 200, "\"is_sale_prop\":true", false},
        {"50012027", 200, "\"is_sale_prop\":true", false},
        {"50023066", 200, "Insufficient isv permissions", false},
        {"50023067", 502, "502 Bad Gateway", false},
        {"50023070", 200, "登录的错误信息结束", false},
        {"50018393", 200, "item_props_get_response", true},
        {"", 200, "item_props_get_response", true},
        {"cat-50011740x", 200, "item_props_get_response", true},
    };
    for (const Case& c : cases) {
        const Response answer = serve("/apitools/ajax_props.do?act=props&cid=" + c.cid);
        EXPECT_EQ(answer.status, c.status) << c.cid;
        EXPECT_TRUE(contains(fromGbk(answer.body), c.text)) << c.cid;
        // At 700 bytes, the permission refusal, the 502 page and the login-error page are each
        // long enough to pass for a catalogue. The bare item_props_get_response answers for
        // 50018393, an empty cid and a malformed cid stay short.
        EXPECT_EQ(answer.body.size() < 700, c.shortAnswer) << c.cid;
    }
}

TEST(PropertyTool, CataloguesHaveTheShapeTheAttributeMappingReads) {
    // The dress catalogue must hold these flag runs verbatim and in this key order, plus two alias
    // entries on pid 20000.
    const std::string dress = propertyToolBody("50010850");
    for (
        const std::string run : {
            R"re("is_color_prop":false,"is_enum_prop":true,"is_input_prop":true,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,"multi":true,"must":false,"name":"尺码")re",
            R"re("is_color_prop":true,"is_enum_prop":true,"is_input_prop":true,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,"multi":true,"must":false,"name":"颜色分类")re",
            R"re("name_alias":"其它\/other","pid":20000,)re",
            R"re("name_alias":"abc\/中文","pid":20000,)re",
        })
        EXPECT_TRUE(contains(dress, run)) << run;
    // Neither of these property names may appear anywhere in the dress catalogue.
    for (const std::string absent : {"型号", "系列"})
        EXPECT_FALSE(contains(dress, absent)) << absent;

    std::string groups;
    // The lazy groups capture the pid and the vid, the vid with its leading colon. Exactly one red
    // value of the colour property may exist.
    EXPECT_EQ(
        matchCount(
            R"re(name_alias":"红色","pid":(\d*?),"prop_name":"颜色分类","sort_order":.*?,"status":".*?","vid"(:\d*?)})re",
            dress, &groups),
        1);
    EXPECT_EQ(groups, "1627207:28326");
    // The same shape matched for one style value must occur twice.
    EXPECT_EQ(
        matchCount(
            R"re(name_alias":"通勤","pid":(\d*?),"prop_name":"风格","sort_order":.*?,"status":".*?","vid"(:\d*?)})re",
            dress),
        2);
    // Two entries carry the content name under any parent; pinning parent pid 20021 and parent vid
    // 105255 leaves one, whose pid is 149422948.
    EXPECT_EQ(
        matchCount(R"re(name":"含量","parent_pid":\d*?,"parent_vid":\d*?,"pid":(\d*?),)re", dress),
        2);
    EXPECT_EQ(matchCount(R"re(name":"含量","parent_pid":20021,"parent_vid":105255,"pid":(\d*?),)re",
                         dress, &groups),
              1);
    EXPECT_EQ(groups, "149422948");

    // The shoes catalogue has its own size property and puts "other" before the Chinese word in
    // its pid 20000 alias.
    const std::string shoes = propertyToolBody("50012027");
    EXPECT_TRUE(contains(shoes, R"re("name":"鞋码")re"));
    EXPECT_TRUE(contains(shoes, R"re("name_alias":"other\/其他","pid":20000,)re"));
}

TEST(MakersArchive, HoldsTheCategoryTheParameterNames) {
    // Each archive is fetched by the parameter that catalogueRequestParameter builds from a
    // category id and a time.
    const auto now = std::chrono::system_clock::now();
    const auto archive = [](std::string_view parameter) {
        return serve("/cskw_api/down.php?un=" + std::string(parameter)).body;
    };

    // The food archive must hold exactly one member, named after its category with ".txt", at
    // least 700 bytes long and naming its net-content property.
    const auto food = zipMembers(archive(catalogueRequestParameter("50023066", now)));
    ASSERT_EQ(food.size(), 1u);
    EXPECT_TRUE(contains(food.at("50023066.txt"), R"re("name":"净含量")re"));
    EXPECT_GE(food.at("50023066.txt").size(), 700u);
    // A request made just before the week turned still names its category.
    EXPECT_EQ(
        zipMembers(archive(catalogueRequestParameter("50023066", now - std::chrono::weeks(1)))),
        food);

    // This archive holds its own member plus two whose names climb out of, or start above, the
    // folder it would be unpacked into.
    const auto stray = zipMembers(archive(catalogueRequestParameter("50018393", now)));
    EXPECT_EQ(stray.size(), 3u);
    for (const std::string name : {"../evil.txt", "/tmp/caskwell-market-evil.txt", "50018393.txt"})
        EXPECT_TRUE(stray.contains(name)) << name;

    // Nothing but the end record of an archive.
    EXPECT_EQ(archive(catalogueRequestParameter("50023067", now)),
              std::string("PK\x05\x06") + std::string(18, '\0'));

    // A category without an archive, an empty category and malformed or empty parameters all
    // answer an empty body.
    for (const std::string& parameter :
         {catalogueRequestParameter("50023070", now), catalogueRequestParameter("", now),
          std::string("ABC"), std::string("ZZZZ"), std::string()})
        EXPECT_EQ(archive(parameter), "") << parameter;
}

TEST(AuxiliaryService, AnswersGzipCompressedGbkCatalogues) {
    // The body is inflated and must match, after GBK decoding, the catalogue JSON built from the
    // sample sources of 50023067. value() fails the test if inflating fails.
    const std::string snacks = gzipInflate(serve("/cat2.aspx?cid=50023067").body).value();
    EXPECT_EQ(fromGbk(snacks), catalogueJson(sourcesOf("50023067").catalogue));
    EXPECT_GE(snacks.size(), 700u);

    // This answer is non-empty but not gzip data, and inflating it yields an empty text.
    const Response notGzip = serve("/cat2.aspx?cid=50023070");
    EXPECT_FALSE(notGzip.body.empty());
    EXPECT_EQ(gzipInflate(notGzip.body), "");
    // A category with no auxiliary catalogue and an empty cid both answer an empty body.
    EXPECT_EQ(serve("/cat2.aspx?cid=50018393").body, "");
    EXPECT_EQ(serve("/cat2.aspx?cid=").body, "");
}

TEST(MakersService, AnswersNoticesBrandWordsAndItsPages) {
    // A notice about an item and its category is acknowledged with the plain body "ok".
    EXPECT_EQ(serve("/cskw_api/mem.php?id=600000000013&cid=50023067").body, "ok");

    // The reply's first byte is dropped before it is split.
    const std::string words = servedText("/move/pinpaici.php");
    // The words must start with the comma that the split drops, followed at once by the first word
    // and its comma.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), ',');
    EXPECT_TRUE(words.substr(1).starts_with("新款,"));

    // The news page and blog entry 241 are served, while entry 242 is not found.
    EXPECT_FALSE(servedText("/cskw_ali/news.html").empty());
    EXPECT_FALSE(servedText("/space.php?uid=1&do=blog&id=241").empty());
    EXPECT_EQ(serve("/space.php?uid=1&do=blog&id=242").status, 404);
}

} // namespace
} // namespace caskwell::market
