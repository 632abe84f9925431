/*
 * Checks cleanTitle, which removes brand names from a title without regard to letter case. It
 * removes the caller's brand words first, then each brand value found in the catalogue text.
 * Removed text leaves its neighbours, spaces included, where they were. Catalogue values that are
 * too short are kept, and a value with an escaped slash removes the whole value and each half that
 * is long enough.
 */
#include "package/clean_title.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// A catalogue text as the property tool delivers it: one entry per brand value.
std::string catalogueWithBrands(const std::vector<std::string>& brands) {
    std::string text = "{\"props\":[";
    // Every entry carries pid 20000, the id the last test shows to count as a brand.
    for (const std::string& brand : brands)
        text += "{\"name_alias\":\"" + brand + "\",\"pid\":20000,\"vid\":1},";
    return text + "]}";
}

TEST(CleanTitle, Cases) {
    struct Case {
        const char* why;
        std::string title;
        std::vector<std::string> catalogueBrands;
        std::vector<std::string> brandWords;
        std::string expected;
    };
    // Order matters here. In 红豆红豆绒 the brand word 红豆 goes first and removes both copies, leaving
    // 绒, so the catalogue value 红豆绒 no longer matches anything.
    const std::vector<Case> cases{
        {"brand word, letter case ignored", "ABC abc Abc 连衣裙", {}, {"abc"}, "   连衣裙"},
        {"upper-case word removes lower-case text", "abc连衣裙", {}, {"ABC"}, "连衣裙"},
        {"catalogue brand value", "韩都衣舍连衣裙", {"韩都衣舍"}, {}, "连衣裙"},
        {"escaped slash gives the joined value", "abc/中文连衣裙", {"abc\\/中文"}, {}, "连衣裙"},
        {"escaped slash gives both halves", "abc 中文 连衣裙", {"abc\\/中文"}, {}, "  连衣裙"},
        {"one Chinese character is too short", "美连衣裙", {"美"}, {}, "美连衣裙"},
        {"two ASCII letters are too short", "LV连衣裙", {"LV"}, {}, "LV连衣裙"},
        {"short halves are not added", "ab连衣裙de ab/de", {"ab\\/de"}, {}, "ab连衣裙de "},
        {"brand words go first, then the catalogue", "红豆红豆绒", {"红豆绒"}, {"红豆"}, "绒"},
        {"empty brand word changes nothing", "连衣裙", {}, {""}, "连衣裙"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanTitle(c.title, catalogueWithBrands(c.catalogueBrands), c.brandWords),
                  c.expected)
            << c.why;
}

TEST(CleanTitle, OnlyBrandPropertyValuesCount) {
    const std::string catalogue = "{\"name_alias\":\"韩都衣舍\",\"pid\":20021,\"vid\":1},"
                                  "{\"name_alias\":\"茵曼\",\"pid\":20000,\"vid\":2}";
    // The entry with pid 20021 is ignored, so 韩都衣舍 stays and only 茵曼 goes.
    EXPECT_EQ(cleanTitle("韩都衣舍茵曼裙", catalogue, {}), "韩都衣舍裙");
}

} // namespace
} // namespace caskwell
