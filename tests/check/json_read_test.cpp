/*
 * Tests readJson, which accepts only strict JSON and refuses trailing commas, single quotes,
 * unclosed values, text after the value and nesting beyond a fixed depth. Also tests
 * canonicalJson, which writes members in sorted key order at every level and keeps escaped and
 * non-ASCII string text. Two objects that differ only in member order and spacing must therefore
 * give the same canonical text.
 */
#include "check/json_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(JsonRead, WellFormedOrNot) {
    // Each pair is input text and whether it should parse. 64 nested arrays pass with or without a
    // value inside, while 65 fail, so the depth limit lies between them. 100000 unclosed brackets
    // must be refused.
    const std::vector<std::pair<std::string, bool>> cases{
        {R"([{"specAttributes":{"1":"红"}}])", true},
        {" {\"a\": [1, 2.5, true, null]} ", true},
        {"", false},
        {"[1,]", false},
        {"{\"a\":1", false},
        {"[1] 2", false},
        {"{'a':1}", false},
        {std::string(64, '[') + std::string(64, ']'), true},
        {std::string(64, '[') + "1" + std::string(64, ']'), true},
        {std::string(65, '[') + std::string(65, ']'), false},
        {std::string(100000, '['), false},
    };
    // Only the first 80 characters go into a failure message, because some inputs are very long.
    for (const auto& [text, wellFormed] : cases)
        EXPECT_EQ(readJson(text).has_value(), wellFormed) << text.substr(0, 80);
}

TEST(JsonRead, CanonicalTextSortsMembersAndKeepsText) {
    const auto a = readJson(R"({"b":"蓝", "a":{"y":1,"x":"\"q\""}})");
    const auto b = readJson(R"({"a":{"x":"\"q\"","y":1},"b":"蓝"})");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(canonicalJson(*a), R"({"a":{"x":"\"q\"","y":1},"b":"蓝"})");
    // Canonical text is what makes the two parses comparable, since their source texts differ.
    EXPECT_EQ(canonicalJson(*a), canonicalJson(*b));
}

} // namespace
} // namespace caskwell
