/*
 * Checks taobaoRowText, which lays out an ItemRecord as a 50-column comma-separated row ended by
 * CRLF, with text fields inside |*| placeholders. It also checks the helpers that format picture
 * entries. Each field is set alone and the row compared with the empty record's, so the column and
 * the quoting are both pinned.
 */
#include "package/taobao_row.h"

#include "text/text_split.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

// The empty record's row: |*||*| is an empty quoted column, and bare 0, 1 and 2 are defaults
// present with nothing set.
const std::string emptyRow =
    "|*||*|,,|*||*|,1,|*||*|,|*||*|,1,,0,,,,,,,0,,1,0,|*||*|,|*||*|,|*||*|,0,0,|*||*|,,,0,|*||*|,"
    "|*||*|,|*||*|,|*||*|,|*||*|,|*||*|,|*||*|,0,,0,2,,1,0,0,,|*||*|,,,|*||*|,|*||*|,|*||*|\r\n";

std::vector<std::string> fieldsOf(const std::string& row) {
    EXPECT_TRUE(row.ends_with("\r\n"));
    // Splits on commas after removing the CRLF; the test value 值x contains no comma, so the split
    // is exact.
    return splitText(row.substr(0, row.size() - 2), ",");
}

TEST(TaobaoRow, EmptyRecordGivesTheFixedRow) {
    EXPECT_EQ(taobaoRowText(ItemRecord{}), emptyRow);
    EXPECT_EQ(fieldsOf(emptyRow).size(), 50u);
}

TEST(TaobaoRow, EveryFieldLandsInItsColumnWithItsQuoting) {
    struct Case {
        // A pointer to member lets one loop assign to any string field of a fresh record.
        std::string ItemRecord::*field;
        std::size_t column; // counted from 1, as the header lists them
        bool quoted;
    };
    const std::vector<Case> cases{
        {&ItemRecord::title, 1, true},          {&ItemRecord::cid, 2, false},
        {&ItemRecord::location_state, 5, true}, {&ItemRecord::location_city, 6, true},
        {&ItemRecord::price, 8, false},         {&ItemRecord::num, 10, false},
        {&ItemRecord::valid_thru, 11, false},   {&ItemRecord::description, 21, true},
        {&ItemRecord::cateProps, 22, true},     {&ItemRecord::picture, 29, true},
        {&ItemRecord::skuProps, 31, true},      {&ItemRecord::inputPids, 32, true},
        {&ItemRecord::inputValues, 33, true},   {&ItemRecord::propAlias, 35, true},
        {&ItemRecord::num_id, 37, false},       {&ItemRecord::foodparame, 44, false},
        {&ItemRecord::features, 45, true},      {&ItemRecord::item_weight, 47, false},
        {&ItemRecord::wireless_desc, 48, true}, {&ItemRecord::input_custom_cpv, 49, true},
        {&ItemRecord::qualification, 50, true},
    };
    const std::vector<std::string> empty = fieldsOf(emptyRow);
    for (const auto& c : cases) {
        ItemRecord record;
        record.*c.field = "值x";
        std::vector<std::string> expected = empty;
        // Columns are counted from 1, and only that column may differ from the empty row.
        expected[c.column - 1] = c.quoted ? "|*|值x|*|" : "值x";
        EXPECT_EQ(fieldsOf(taobaoRowText(record)), expected) << "column " << c.column;
    }
}

TEST(TaobaoRow, BusinessAssistantValuesStayOutOfTheRow) {
    ItemRecord record;
    record.biz.postCategryId = "123";
    record.biz.priceRanges = "1-9";
    // Business-assistant values reach no column here, so the row stays the empty one.
    EXPECT_EQ(taobaoRowText(record), emptyRow);
}

TEST(PictureEntries, Syntax) {
    // An entry is the picture id, then kind 1 and its position for a main picture, ended by "|;".
    // A sale picture is kind 2 at position 0 and adds the property value as given, colons
    // included.
    EXPECT_EQ(mainPictureEntry("0123abcd", 0), "0123abcd:1:0:|;");
    EXPECT_EQ(mainPictureEntry("0123abcd", 4), "0123abcd:1:4:|;");
    EXPECT_EQ(salePictureEntry("0123abcd", "红色"), "0123abcd:2:0:红色|;");
    EXPECT_EQ(salePictureEntry("0123abcd", "1627207:28341"), "0123abcd:2:0:1627207:28341|;");
}

} // namespace
} // namespace caskwell
