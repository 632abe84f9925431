/*
 * Tests the category lookup: how a search address is built from a keyword, how an id is read from
 * a reply, and which keywords findCategoryId tries against a FakeWeb that answers only the
 * addresses registered with it. Each test registers replies and runs the lookup with the shipped
 * page rules. It then checks both the returned id and the recorded request list, so the number of
 * searches and their order are both fixed.
 */
#include "engine/catalogue/category_search.h"
#include "rules/page_rules.h"
#include "support/fake_web.h"
#include "text/gbk_codec.h"
#include "text/numbers.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

using testing::FakeWeb;

// The same host feeds searchFor and findCategoryId, so the recorded requests compare equal to the
// addresses the test builds.
constexpr std::string_view host = "upload.example";

std::string searchFor(std::string_view keyword) {
    return categorySearchAddress(host, keyword);
}

std::string reply(std::string_view cid) {
    // The reply body is GBK-encoded, as the service sends it, and only the sid changes between
    // tests.
    return toGbk(R"({"data":[{"sid":")" + std::string(cid) + R"(","name":"宠物"}]})");
}

TEST(CategorySearch, AddressCarriesTheKeywordAsGbkBytes) {
    // Every byte of the keyword's GBK form is percent-encoded, plain ASCII included: the space
    // becomes %20 and 'a' becomes %61.
    EXPECT_EQ(categorySearchAddress("upload.example:8443", "狗 a"),
              "https://upload.example:8443/auction/json/get_category.htm?isB2CSeller=false&"
              "is3CSeller=false&isSynergicSeller=false&isAliMall=false&isFinancingSeller=false&"
              "_input_charset=gb2312&keyword=%B9%B7%20%61");
}

TEST(CategorySearch, ReadsTheFirstSidWhenItIsANumber) {
    struct Case {
        std::string reply, cid;
    };
    // Only a first sid made of digits counts: once 50015 is read, the nested sid 7 is ignored. A
    // path, mixed text, an empty value, a different key or an empty reply all give an empty id.
    const std::vector<Case> cases = {
        {R"({"sid":"50015","x":{"sid":"7"}})", "50015"},
        {R"({"sid":"../../x"})", ""},
        {R"({"sid":"12a"})", ""},
        {R"({"sid":""})", ""},
        {R"({"cid":"5"})", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(categoryIdFromReply(*shippedRules(), c.reply), c.cid) << c.reply;
}

TEST(CategorySearch, TriesTitleAndNameThenNameThenFirstAlternative) {
    struct Case {
        std::string title, name;
        std::string answeredKeyword; // the keyword the service knows a category for
        std::vector<std::string> expectedKeywords;
        std::string cid;
    };
    // Keywords are tried as title plus name, then name, then the part of the name before its 、. A
    // percent sign is dropped from the title, so 100%纯棉 with 狗 searches 100纯棉狗. The search stops
    // at the first answered keyword, and a name without a 、 part still sends an empty third
    // search.
    const std::vector<Case> cases = {
        {"狗粮", "狗", "狗粮狗", {"狗粮狗"}, "1"},
        {"100%纯棉", "狗", "100纯棉狗", {"100纯棉狗"}, "1"},
        {"罐头", "狗狗罐头、零食", "狗狗罐头、零食", {"罐头狗狗罐头、零食", "狗狗罐头、零食"}, "1"},
        {"罐头",
         "狗狗罐头、零食",
         "狗狗罐头",
         {"罐头狗狗罐头、零食", "狗狗罐头、零食", "狗狗罐头"},
         "1"},
        {"罐头", "狗狗口粮", "nothing", {"罐头狗狗口粮", "狗狗口粮", ""}, ""},
        {"罐头", "", "nothing", {"罐头", "", ""}, ""},
    };
    for (const Case& c : cases) {
        FakeWeb services;
        // Only answeredKeyword gets a reply; every other search returns nothing, which the lookup
        // treats as no category.
        services.reply(searchFor(c.answeredKeyword), reply("1"));
        const std::string cid =
            findCategoryId(*shippedRules(), c.title, c.name, host, services).cid;
        EXPECT_EQ(cid, c.cid) << c.title << c.name;
        std::vector<std::string> expected;
        for (const std::string& keyword : c.expectedKeywords)
            expected.push_back(searchFor(keyword));
        EXPECT_EQ(services.requests(), expected) << c.title << c.name;
    }
}

TEST(CategorySearch, AnIdThatIsNoNumberCountsAsNoneAndTheNextKeywordIsTried) {
    FakeWeb services;
    // The first keyword's reply carries a path-like sid, which is rejected, so the lookup goes on
    // to the name alone and takes 50015 from there.
    services.reply(searchFor("罐头狗"), reply("../../options"));
    services.reply(searchFor("狗"), reply("50015"));
    EXPECT_EQ(findCategoryId(*shippedRules(), "罐头", "狗", host, services).cid, "50015");
}

TEST(CategorySearch, SwitchedOffServiceIsNotAsked) {
    FakeWeb services;
    // An empty host counts as the service being off: the lookup returns no id without a single
    // request.
    EXPECT_EQ(findCategoryId(*shippedRules(), "罐头", "狗", "", services).cid, "");
    EXPECT_TRUE(services.requests().empty());
}

TEST(CategorySearch, AFailedSearchEndsTheSearchWithItsOutcome) {
    FakeWeb services;
    // A server error on the first keyword ends the lookup at once with that outcome and no id, and
    // no later keyword is requested.
    services.fail(searchFor("罐头狗"), OutcomeKind::ServerError);
    const FoundCategory found = findCategoryId(*shippedRules(), "罐头", "狗", host, services);
    EXPECT_EQ(found.cid, "");
    EXPECT_EQ(found.outcome.kind, OutcomeKind::ServerError);
    EXPECT_EQ(services.requests(), std::vector<std::string>{searchFor("罐头狗")});
}

} // namespace
} // namespace caskwell
