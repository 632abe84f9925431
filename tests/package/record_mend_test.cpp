/*
 * Checks mendRecord, which changes the fields of an ItemRecord that the chosen output mode would
 * refuse. It reports each change as a RowMend with a problem code and counts the pictures it
 * dropped; mendText renders one change as a log line. Each shared case spoils an accepted record
 * and states how the record must look after mending.
 */
#include "package/record_mend.h"

#include "package/biz_row.h"
#include "package/taobao_row.h"
#include "support/mend_cases.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

std::string rowOf(const ItemRecord& record, bool biz) {
    return biz ? bizRowText(record) : taobaoRowText(record);
}

TEST(RecordMend, EachRuleMakesItsRowAndNothingElseChanges) {
    for (const testing::MendCase& c : testing::mendCases()) {
        SCOPED_TRACE(c.name);
        ItemRecord record = testing::acceptedRecord(c.biz);
        c.spoil(record);
        ItemRecord expected = record;
        c.mended(expected);

        const MendOutcome outcome =
            mendRecord(record, c.biz ? OutputMode::Biz : OutputMode::Taobao);
        // Rows rather than records are compared, so only what reaches the package counts.
        EXPECT_EQ(rowOf(record, c.biz), rowOf(expected, c.biz));
        std::vector<ProblemCode> codes;
        for (const RowMend& mend : outcome.mends)
            codes.push_back(mend.code);
        EXPECT_EQ(codes, c.mends);
        EXPECT_EQ(outcome.droppedPictures, c.droppedPictures);
    }
}

TEST(RecordMend, LogLinesSayWhatChanged) {
    ItemRecord record = testing::acceptedRecord(false);
    record.num = "320";
    record.price = "5";
    record.title = testing::repeated("裙", 27) + " ABCDEFG";
    const MendOutcome outcome = mendRecord(record, OutputMode::Taobao);
    std::vector<std::string> lines;
    for (const RowMend& mend : outcome.mends)
        lines.push_back(mendText(7, mend));
    // 62 bytes are 27 two-byte characters plus the 8 bytes of " ABCDEFG", so the size counts two
    // bytes per Chinese character. The title is cut to the 54 bytes of its Chinese part. Lines
    // follow the order of outcome.mends: title, quantity, price.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "修正：第 7 个宝贝 标题 62 字节 → 54 字节：" + testing::repeated("裙", 27),
                         "修正：第 7 个宝贝 数量 320 → 8", "修正：第 7 个宝贝 价格 5 → 10"}));
}

} // namespace
} // namespace caskwell
