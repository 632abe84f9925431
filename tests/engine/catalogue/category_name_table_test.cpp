/*
 * Checks CategoryNameTable, which maps category ids to names from comma-separated rows. It also
 * covers the reader for UTF-8 with or without a byte-order mark and for GBK, loading from a path,
 * and the order of paths searched for the shipped table.
 */
#include "engine/catalogue/category_name_table.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace caskwell {
namespace {

TEST(CategoryNameTable, LooksUpTheNameAfterTheFirstComma) {
    // Rows end in either CRLF or LF.
    const CategoryNameTable table(
        "121830001,狗\r\n121812002,狗狗罐头、零食\n5,a,b\r\nno comma\r\n5,second\r\n1032245,其他");
    struct Case {
        std::string id, name;
    };
    // The name is everything after the first comma, so 5 gives a,b. Lookups are exact, so a prefix
    // of an id or a missing id gives an empty name.
    const std::vector<Case> cases = {
        {"121830001", "狗"}, {"121812002", "狗狗罐头、零食"},
        {"5", "a,b"},        {"1032245", "其他"},
        {"12183000", ""},    {"", ""},
        {"no comma", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.nameOf(c.id), c.name) << c.id;
    // The row without a comma is dropped, and the repeated id 5 keeps its first name, which leaves
    // 4 entries.
    EXPECT_EQ(table.size(), 4u);
}

TEST(CategoryNameTable, ReadsUtf8AndGbkFiles) {
    const std::string rows = "121830001,狗\r\n1032245,其他防静电产品";
    // The same rows as plain UTF-8, as UTF-8 behind the EF BB BF byte-order mark, and as GBK must
    // all read alike.
    for (const std::string& bytes : {rows, "\xEF\xBB\xBF" + rows, toGbk(rows)}) {
        const CategoryNameTable table = readCategoryNameTable(bytes);
        EXPECT_EQ(table.nameOf("121830001"), "狗");
        EXPECT_EQ(table.nameOf("1032245"), "其他防静电产品");
    }
}

TEST(CategoryNameTable, ShippedTableHoldsTheKnownRows) {
    // Needs CASKWELL_SOURCE_DIR set to the source tree; without it the test stops here.
    const char* source = std::getenv("CASKWELL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto table =
        loadCategoryNameTable(std::filesystem::path(source) / "data" / "category_names.txt");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->nameOf("121830001"), "狗");
    EXPECT_EQ(table->nameOf("121780002"), "狗狗口粮");
    EXPECT_EQ(table->nameOf("121812002"), "狗狗罐头、零食");
    EXPECT_EQ(table->nameOf("1032245"), "其他防静电产品");

    // The installed lookup must find a table holding the same first row.
    EXPECT_EQ(loadInstalledCategoryNameTable().nameOf("121830001"), "狗");
}

TEST(CategoryNameTable, MissingFileGivesNoTable) {
    // A missing file gives no table at all, not an empty one.
    EXPECT_FALSE(loadCategoryNameTable("/nonexistent/category_names.txt").has_value());
}

TEST(CategoryNameTable, LooksBesideTheProgramBeforeTheSourceTree) {
    // Candidates are the share folder beside bin, a data folder inside bin, and then the source
    // tree's data folder; an empty source path drops the last one.
    const auto candidates = categoryNameFileCandidates("/opt/caskwell/bin", "/src/caskwell");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], std::filesystem::path("/opt/caskwell/bin/../share/caskwell/"
                                                   "category_names.txt"));
    EXPECT_EQ(candidates[1], std::filesystem::path("/opt/caskwell/bin/data/category_names.txt"));
    EXPECT_EQ(candidates[2], std::filesystem::path("/src/caskwell/data/category_names.txt"));

    const auto withoutSource = categoryNameFileCandidates("/opt/caskwell/bin", "");
    EXPECT_EQ(withoutSource.size(), candidates.size() - 1);
}

} // namespace
} // namespace caskwell
