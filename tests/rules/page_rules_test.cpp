/*
 * Tests the page rules. The shipped rules file must give each rule id exactly once, with a unique
 * name and a comment line above each rule. A user's rules file replaces shipped rules by name and
 * leaves the rest in force. A refused user rule is reported with its file and line and keeps the
 * shipped rule. With no user file, the shipped rules object itself is handed back.
 */
#include "rules/page_rules.h"

#include "rules/shipped_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace caskwell {
namespace {

TEST(PageRules, TheShippedFileGivesEveryRuleOnce) {
    EXPECT_TRUE(shippedRulesFaults().empty());
    const std::shared_ptr<const PageRules> rules = shippedRules();
    EXPECT_EQ(rules->version(), 1);
    // ASSERT rather than EXPECT, so that a count mismatch stops the test before the loop compares
    // names by id.
    ASSERT_EQ(rules->all().size(), ruleCount);
    std::set<std::string_view> names;
    for (const RuleEntry& entry : ruleEntries()) {
        const PageRule& rule = (*rules)[entry.id];
        EXPECT_EQ(rule.name(), entry.name);
        EXPECT_TRUE(rule.origin().shipped());
        // set::insert gives false in .second for a name already seen, so a repeated rule name
        // fails and the name is printed.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    }
    EXPECT_EQ(rules->summary(), "页面规则：内置第 1 版");
}

TEST(PageRules, EveryShippedRuleHasACommentAboveIt) {
    const std::string_view text = shippedRulesText();
    for (const PageRule& rule : shippedRules()->all()) {
        const std::string_view name = rule.name();
        // The key is the part of the name after the first dot, on a fresh line and followed by " =
        // ", as the file writes it inside its section: item.title gives "\ntitle = ".
        const std::string key = "\n" + std::string(name.substr(name.find('.') + 1)) + " = ";
        std::size_t at = text.find(key);
        // The same key can stand in several sections, so the search moves on until the text after
        // the key begins with this rule's own text.
        while (at != std::string_view::npos && text.substr(at + key.size()).find(rule.text()) != 0)
            at = text.find(key, at + 1);
        ASSERT_NE(at, std::string_view::npos) << name;
        // Searching back from at - 1 skips the newline that opens the key, so lineStart is the
        // newline before the line above the rule; that line must begin with the comment marker and
        // a space.
        const std::size_t lineStart = text.rfind('\n', at - 1);
        EXPECT_EQ(text.substr(lineStart + 1, 2), "; ") << name;
    }
}

TEST(PageRules, TheUsersRulesReplaceTheShippedOnesByName) {
    const LoadedRules loaded = rulesWithUserText(
        "[item]\n; the title as the new pages write it\ntitle = 。此为(?<value>.+?)的商品\n"
        "[list]\npager = 分页\n",
        "/home/me/rules.ini");
    EXPECT_TRUE(loaded.faults.empty());
    const PageRules& rules = *loaded.rules;
    EXPECT_EQ(rules[RuleId::itemTitle].origin().text(), "/home/me/rules.ini:3");
    EXPECT_EQ(rules[RuleId::itemTitle].value("。此为草帽的商品页面"), "草帽");
    EXPECT_EQ(rules[RuleId::listPager].origin().text(), "/home/me/rules.ini:5");
    EXPECT_TRUE(rules[RuleId::itemPrice].origin().shipped());
    EXPECT_EQ(rules[RuleId::itemPrice].text(), (*shippedRules())[RuleId::itemPrice].text());
    EXPECT_EQ(rules.overrides(), 2);
    EXPECT_EQ(rules.summary(), "页面规则：内置第 1 版，用户规则文件 /home/me/rules.ini 改写 2 条");
}

TEST(PageRules, ARefusedUserRuleIsNamedAndTheShippedOneStays) {
    const LoadedRules loaded = rulesWithUserText(
        "[item]\ntitle = (broken\nheadline = x(.*)\n[list]\npager = 分页\n", "rules.ini");
    // The pattern that won't compile and the unknown name are one fault each, while the valid
    // pager line still overrides, so the count is 1.
    ASSERT_EQ(loaded.faults.size(), 2u);
    // rfind(prefix, 0) == 0 checks only that the text starts with the prefix, because the
    // compiler's own message follows it.
    EXPECT_EQ(loaded.faults[0].text().rfind("rules.ini:2: item.title：正则表达式无法编译", 0), 0u)
        << loaded.faults[0].text();
    EXPECT_EQ(loaded.faults[1].text(), "rules.ini:3: 没有这条规则：item.headline");
    const PageRules& rules = *loaded.rules;
    EXPECT_TRUE(rules[RuleId::itemTitle].origin().shipped());
    EXPECT_EQ(rules.overrides(), 1);
}

TEST(PageRules, WithoutAUserFileTheShippedRulesAreInForce) {
    const LoadedRules loaded = loadRules("/nonexistent/caskwell/rules.ini");
    EXPECT_TRUE(loaded.faults.empty());
    // This compares pointers: with no user file, loadRules returns the same shared rules object as
    // shippedRules().
    EXPECT_EQ(loaded.rules, shippedRules());
}

} // namespace
} // namespace caskwell
