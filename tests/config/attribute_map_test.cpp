/*
 * Checks the two attribute-map helpers on CR LF text in which each line joins an upper name to a
 * lower name with "==". addAttributePair appends "upper==lower\r\n" to the map unless either name
 * is empty. attributeMapLine finds the first line that starts with a name followed by "==". Each
 * test walks a table of cases and puts the failing case in its message.
 */
#include "config/attribute_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace caskwell {
namespace {

TEST(AttributeMapTest, AddsAPairOrRefuses) {
    struct Case {
        std::string map;
        std::string upper;
        std::string lower;
        bool added;
        std::string after;
    };
    // A refusal returns the map text exactly as it was passed in, with the same message and title
    // whichever name is empty.
    const std::vector<Case> cases{
        {"颜色==颜色分类\r\n", "尺码", "尺寸", true, "颜色==颜色分类\r\n尺码==尺寸\r\n"},
        {"", "a", "b", true, "a==b\r\n"},
        // The box's last line need not end in a line break; the pair is appended as it is.
        {"x==y", "a", "b", true, "x==ya==b\r\n"},
        {"x==y\r\n", "", "b", false, "x==y\r\n"},
        {"x==y\r\n", "a", "", false, "x==y\r\n"},
        {"x==y\r\n", "", "", false, "x==y\r\n"},
    };
    for (const Case& c : cases) {
        const AddPairOutcome outcome = addAttributePair(c.map, c.upper, c.lower);
        EXPECT_EQ(outcome.added, c.added) << c.upper << "|" << c.lower;
        EXPECT_EQ(outcome.mapText, c.after) << c.upper << "|" << c.lower;
        EXPECT_EQ(outcome.refusal.has_value(), !c.added);
        if (outcome.refusal) {
            EXPECT_EQ(outcome.refusal->text, "上下属性名不能为空");
            EXPECT_EQ(outcome.refusal->title, "提示");
        }
    }
}

TEST(AttributeMapTest, FindsTheFirstLineBeginningWithTheName) {
    const std::string map =
        "规格==颜色分类\r\n尺寸==规格\r\n尺寸==其他\r\n空==\r\na==b==c\r\n末==尾";
    struct Case {
        std::string name;
        std::optional<AttributeMapLine> line;
    };
    const std::vector<Case> cases{
        {"尺寸", AttributeMapLine{1, "规格"}},
        {"空", AttributeMapLine{3, ""}},
        {"a", AttributeMapLine{4, "b==c"}},
        {"a==b", AttributeMapLine{4, "c"}},
        {"末", AttributeMapLine{5, "尾"}},
        {"尺", std::nullopt},
        {"颜色分类", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attributeMapLine(map, c.name), c.line) << c.name;
}

} // namespace
} // namespace caskwell
