/*
 * Tests the reader of the rules text. It gives rule names qualified by their section, trimmed rule
 * texts and their line numbers. It reads the version from the rules section, skips comment and
 * blank lines, accepts both line ends, and reports each fault with its line.
 */
#include "rules/rules_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(RulesText, ReadsNamesTextsAndLines) {
    const RulesText read = readRulesText("; about\r\n[rules]\r\nversion = 3\r\n\r\n[item]\r\n"
                                         "# the title\r\ntitle =  between \"a\" \"b\" \t\r\n"
                                         "[list]\nprices_new=>(.*?)<\n");
    EXPECT_TRUE(read.faults.empty());
    EXPECT_EQ(read.version, 3);
    // Only the item and list entries are rules; the version line of the rules section goes into
    // version instead.
    ASSERT_EQ(read.rules.size(), 2u);
    EXPECT_EQ(read.rules[0].name, "item.title");
    // The spaces and the tab around the text are trimmed, and the quotes inside it are kept.
    EXPECT_EQ(read.rules[0].text, "between \"a\" \"b\"");
    // The count of 7 includes the comment lines and the blank line, which are skipped without
    // losing count.
    EXPECT_EQ(read.rules[0].line, 7);
    EXPECT_EQ(read.rules[1].name, "list.prices_new");
    // A line with no spaces around "=" and a bare "\n" line end are read as well.
    EXPECT_EQ(read.rules[1].text, ">(.*?)<");
}

TEST(RulesText, NamesTheLineOfEachFault) {
    struct Case {
        std::string text;
        int line;
        std::string reasonHolds;
    };
    // Each case holds exactly one fault; line is where that fault stands, and reasonHolds is a
    // piece of the message that tells the faults apart.
    const std::vector<Case> cases = {
        {"title = x\n", 1, "没有节名"},
        {"[item\n", 1, "节名"},
        {"[Item]\n", 1, "节名"},
        {"[item]\njust text\n", 2, "名称 = 规则"},
        {"[item]\nTitle = x\n", 2, "Title"},
        {"[item]\ntitle = x\ntitle = y\n", 3, "item.title 重复"},
        {"[rules]\nversion = one\n", 2, "正整数"},
        {"[rules]\nversion = 0\n", 2, "正整数"},
        {"[rules]\nrelease = 2\n", 2, "version"},
    };
    for (const Case& c : cases) {
        const RulesText read = readRulesText(c.text);
        ASSERT_EQ(read.faults.size(), 1u) << c.text;
        EXPECT_EQ(read.faults[0].line, c.line) << c.text;
        EXPECT_NE(read.faults[0].reason.find(c.reasonHolds), std::string::npos)
            << c.text << ": " << read.faults[0].reason;
    }
}

} // namespace
} // namespace caskwell
