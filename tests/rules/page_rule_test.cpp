/*
 * Tests PageRule, which make builds from a rule entry and rule text, or refuses with a reason
 * naming the fault. The text is a between pair of start and end markers or a pattern, optionally
 * led by required and by when with a word. value reads a rule's value from a page, runsOn checks
 * the when word, execute fills a caller's matcher, and find gives where a presence rule first
 * matches.
 */
#include "rules/page_rule.h"

#include "regex/regex_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

// Reports the text and make's reason when the rule is refused.
PageRule made(RuleId id, std::string_view text) {
    Result<PageRule> rule = PageRule::make(ruleEntry(id), text, {});
    EXPECT_TRUE(rule.ok()) << text << ": " << (rule.ok() ? "" : rule.reason());
    return *rule;
}

TEST(PageRule, AValueComesFromMarkersOrFromTheValueGroupElseTheFirstGroup) {
    struct Case {
        std::string text;
        std::string page;
        std::string value;
    };
    // Markers give the text between the first start marker and the next end marker, or empty when
    // the end never comes. A pattern gives its value group, else group 1, and empty when nothing
    // matches. The title pattern's $ did not stop at the line feed. The leading (?:) keeps
    // required from being read as the keyword.
    const std::vector<Case> cases = {
        {R"(between "。这是" "的详细")", "x。这是连衣裙的详细页面", "连衣裙"},
        {R"(between "<b>" "</b>")", "<b>only the first</b><b>2</b>", "only the first"},
        {R"(between "<b>" "</b>")", "<b>never closed", ""},
        {R"(between "\"q\":\"" "\"")", R"({"q":"quoted"})", "quoted"},
        {R"(between "a\r\nb" "c")", "a\r\nbXc", "X"},
        {"此为(.+?)的商品", "。此为草帽的商品页面", "草帽"},
        {"(此为|这是)(?<value>.+?)的", "。此为草帽的商品", "草帽"},
        {"title:\\s*(.*?)$", "title:  two\nlines", "two\nlines"},
        {"(nothing)", "something else", ""},
        {R"(when "discount" between "<" ">")", "<a> no", ""},
        {R"(when "discount" between "<" ">")", "<a> discount", "a"},
        {R"(required between "<" ">")", "<a>", "a"},
        {"(?:)required (.)", "required x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(made(RuleId::itemTitle, c.text).value(c.page), c.value) << c.text;
}

TEST(PageRule, RequiredAndWhenArePartOfTheEntry) {
    const PageRule rule = made(RuleId::itemTitle, R"(required when "x" between "a" "b")");
    EXPECT_TRUE(rule.required());
    // runsOn answers by whether the page holds the when word, here x.
    EXPECT_TRUE(rule.runsOn("..x.."));
    EXPECT_FALSE(rule.runsOn("..y.."));
    EXPECT_FALSE(made(RuleId::itemTitle, R"(between "a" "b")").required());
}

TEST(PageRule, MarkersOfCaseFreeRulesIgnoreLetterCase) {
    // Case handling follows the rule id: the offer id markers match upper-case text, while the
    // title markers Title: miss title:.
    EXPECT_EQ(
        made(RuleId::itemOfferId, R"(between "offer_id:\"" "\",")").value(R"(OFFER_ID:"12",)"),
        "12");
    EXPECT_EQ(made(RuleId::itemTitle, R"(between "Title:" ";")").value("title:x;"), "");
}

TEST(PageRule, MatchesGoByTheirGroupNames) {
    const PageRule rule = made(RuleId::itemSaleImage,
                               R"re(\{"name":"(?<name>.*?)","imageUrl":"(?<address>.*?)"\})re");
    RegexMatcher matcher;
    const std::string page = R"({"name":"红","imageUrl":"a.jpg"}{"name":"蓝","imageUrl":"b.jpg"})";
    ASSERT_EQ(rule.execute(matcher, RegexSubject(page)), 2);
    // group turns a group name into the number that submatch takes, so the caller needs no group
    // positions.
    EXPECT_EQ(matcher.submatch(2, rule.group("address")), "b.jpg");
    EXPECT_EQ(matcher.submatch(2, rule.group("name")), "蓝");
} // namespace

TEST(PageRule, PlaceholdersAreFilledInMarkersAsTheyAreAndInPatternsEscaped) {
    const PageRule markers =
        made(RuleId::bizChildValueId, R"(between "\"{value}\",\"vid\":" "},")");
    EXPECT_EQ(markers.value(R"({"a.b","vid":7},)", {{"value", "a.b"}}), "7");
    const PageRule pattern = made(RuleId::bizChildValueId, R"("{value}","vid":(\d+))");
    // {value} goes into markers as is, so a.b must appear literally. In a pattern it is escaped,
    // so the dot no longer matches x, and the second entry, 8, is the one found.
    EXPECT_EQ(pattern.value(R"({"axb","vid":7},{"a.b","vid":8})", {{"value", "a.b"}}), "8");
}

TEST(PageRule, ARuleThatCannotServeIsRefusedWithTheReason) {
    struct Case {
        RuleId id;
        std::string text;
        std::string reasonHolds;
    };
    // Causes of refusal: empty text even after required, a pattern that does not compile, no
    // capture group, a malformed between clause, a when without its word, sale images given
    // markers or no name group, and a named-id rule without a {name} placeholder.
    const std::vector<Case> cases = {
        {RuleId::itemTitle, "", "为空"},
        {RuleId::itemTitle, "required", "为空"},
        {RuleId::itemTitle, "(unclosed", "无法编译"},
        {RuleId::itemTitle, "no group", "(?<value>"},
        {RuleId::itemTitle, R"(between "a")", "between"},
        {RuleId::itemTitle, R"(between "a" "b" c)", "还有文字"},
        {RuleId::itemTitle, R"(between "a\q" "b")", "转义"},
        {RuleId::itemTitle, R"(between "" "b")", "不能为空"},
        {RuleId::itemTitle, R"(when between "a" "b")", "when"},
        {RuleId::itemSaleImage, R"(between "a" "b")", "不能用 between"},
        {RuleId::itemSaleImage, R"re("imageUrl":"(?<address>.*?)")re", "(?<name>"},
        {RuleId::bizNamedId, R"(name":"x"(\d+))", "{name}"},
        {RuleId::listPager, "(?<", "无法编译"},
    };
    for (const Case& c : cases) {
        const Result<PageRule> rule = PageRule::make(ruleEntry(c.id), c.text, {});
        ASSERT_FALSE(rule.ok()) << c.text;
        EXPECT_NE(rule.reason().find(c.reasonHolds), std::string::npos)
            << c.text << ": " << rule.reason();
    }
}

TEST(PageRule, APresenceRuleSaysWhereItsFirstMatchStarts) {
    const PageRule pager = made(RuleId::listPager, "分页器&quot");
    // find gives a byte offset: ab is two bytes, so the first pager text starts at 2, and a page
    // without it gives npos.
    EXPECT_EQ(pager.find("ab分页器&quot;分页器&quot"), 2u);
    EXPECT_EQ(pager.find("no pager"), std::string_view::npos);
}

} // namespace
} // namespace caskwell
