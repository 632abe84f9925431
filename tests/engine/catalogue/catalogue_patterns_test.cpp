/*
 * Checks the helpers that turn catalogue text into regex input: escaping names so they match
 * literally against the catalogue's JSON, and finding which form a sale property takes.
 */
#include "engine/catalogue/catalogue_patterns.h"
#include "regex/regex_matcher.h"
#include "rules/page_rules.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// A slash becomes an escaped backslash followed by an escaped slash, so the pattern matches the
// catalogue's JSON form \/ rather than a bare slash.
TEST(CataloguePatterns, EscapingMakesNamesLiteralAndSlashesMatchTheCataloguesForm) {
    struct Case {
        std::string text, escaped;
    };
    const std::vector<Case> cases = {
        {"重量(g)", R"(重量\(g\))"},  {"other/其他", R"(other\\\/其他)"},
        {"1+2*3.4", R"(1\+2\*3\.4)"}, {"[x]|y", R"(\[x\]\|y)"},
        {"(a/b)", R"(\(a\\\/b\))"},   {"?^${}", R"(\?\^\$\{\})"},
        {R"(\[\d)", R"(\\\[\\d)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeForPattern(c.text), c.escaped) << c.text;

    // The alias holds the JSON-escaped slash that the escaped value has to meet.
    const std::string catalogue = R"({"name_alias":"other\/其他","pid":20000,"prop_name":"品牌",)"
                                  R"("sort_order":3,"status":"normal","vid":3228545})";
    // The shipped rule is filled with the escaped value and name and must give 1; then its pid and
    // vid groups are read from submatch 1.
    const PageRule& rule = (*shippedRules())[RuleId::catalogueValueAndName];
    RegexMatcher matcher;
    EXPECT_EQ(rule.execute(
                  matcher, RegexSubject(catalogue),
                  {{"value", escapeForPattern("other/其他")}, {"name", escapeForPattern("品牌")}}),
              1);
    EXPECT_EQ(matcher.submatch(1, rule.group("pid")), "20000");
    // The vid group keeps the colon in front of the number.
    EXPECT_EQ(matcher.submatch(1, rule.group("vid")), ":3228545");
}

// Builds one sale-property record in which only the colour, input and must flags and the name
// vary.
std::string saleProperty(bool colour, bool input, bool must, std::string_view name) {
    const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    return R"({"is_color_prop":)" + flag(colour) + R"(,"is_enum_prop":true,"is_input_prop":)" +
           flag(input) +
           R"(,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,"multi":true,"must":)" +
           flag(must) + R"(,"name":")" + std::string(name) + R"(","parent_pid":0})";
}

TEST(CataloguePatterns, SalePropertyTestNamesTheFirstFormFound) {
    struct Case {
        std::string catalogue;
        std::optional<int> plain, colour;
    };
    // Worked forms: input without must is 0, neither is 1, both are 2, and must alone is 3. The
    // colour query only sees records marked as colour properties, and the plain query only sees
    // the others. Two records giving 3 and 2 yield 2, so forms are tried in order and the lowest
    // one present wins, not the earlier record. A longer name, a non-sale record and empty text
    // give nothing.
    const std::vector<Case> cases = {
        {saleProperty(false, true, false, "尺码"), 0, std::nullopt},
        {saleProperty(false, false, false, "尺码"), 1, std::nullopt},
        {saleProperty(false, true, true, "尺码"), 2, std::nullopt},
        {saleProperty(false, false, true, "尺码"), 3, std::nullopt},
        {saleProperty(false, false, true, "尺码") + saleProperty(false, true, true, "尺码"), 2,
         std::nullopt},
        {saleProperty(true, true, false, "尺码"), std::nullopt, 0},
        {saleProperty(true, false, true, "尺码"), std::nullopt, 3},
        {saleProperty(false, true, false, "尺码分类"), std::nullopt, std::nullopt},
        {R"({"is_color_prop":false,"is_enum_prop":true,"is_input_prop":true,"is_item_prop":true,)"
         R"("is_key_prop":false,"is_sale_prop":false,"multi":false,"must":false,"name":"尺码"})",
         std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(salePropertyForm(c.catalogue, "尺码", false), c.plain) << c.catalogue;
        EXPECT_EQ(salePropertyForm(c.catalogue, "尺码", true), c.colour) << c.catalogue;
    }
}

} // namespace
} // namespace caskwell
