/*
 * Checks that a RunRecord built by runRecordOf from run options and settings reads back from its
 * own text unchanged. It also checks that runRecordDifferences puts each changed option or setting
 * into its own list as a log line naming the old and new value, and that the link settings go into
 * a digest kept apart from the attribute map's. sample() gives every test the same baseline
 * record, and each test then changes one part and compares.
 */
#include "job/run_record.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

RunRecord sample() {
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = ArithmeticOperator::Multiply;
    options.priceOperand = 1.1; // no exact binary form: must read back as the same number
    options.swapImages = true;
    Settings settings;
    settings.attributeMapText = "颜色==颜色分类\r\n";
    settings.downloadDescriptionImages = true;
    return runRecordOf(options, settings);
}

TEST(RunRecord, ReadsBackAsWritten) {
    const RunRecord record = sample();
    const std::optional<RunRecord> read = readRunRecordText(runRecordText(record));
    ASSERT_TRUE(read);
    EXPECT_TRUE(runRecordDifferences(record, *read).empty()) << runRecordText(*read);
    // A default record must survive the round trip too, not only the filled sample.
    EXPECT_TRUE(readRunRecordText(runRecordText(RunRecord{})));
    // Each of these must give no record: empty text, an operand that is not a number, price=none
    // on its own, an operator the reader does not accept, and a key given twice.
    for (const std::string_view bad : {"", "price=mul:x", "price=none", "price=pow:2 round-yuan=0",
                                       "price=none price=none round-yuan=0"})
        EXPECT_FALSE(readRunRecordText(bad)) << bad;
}

TEST(RunRecord, EveryDifferenceIsNamed) {
    struct Case {
        void (*change)(RunRecord&);
        std::vector<std::string> options, settings;
    };
    // The first case changes nothing and so expects both lists empty. Each other case changes one
    // field and expects one line, in the options list or the settings list but never both. Digest
    // changes are reported only as changed, without old and new values.
    const std::vector<Case> cases{
        {[](RunRecord&) {}, {}, {}},
        {[](RunRecord& r) { r.options.adjustPrice = false; },
         {"调整价格（上次 mul:1.1，本次 不调整）"},
         {}},
        {[](RunRecord& r) { r.options.priceOperand = 2; },
         {"调整价格（上次 mul:1.1，本次 mul:2）"},
         {}},
        {[](RunRecord& r) { r.options.brandOther = true; },
         {"品牌改为“other/其他”（上次 否，本次 是）"},
         {}},
        {[](RunRecord& r) { r.options.mend = true; },
         {"修正可能被拒绝的数据（上次 否，本次 是）"},
         {}},
        {[](RunRecord& r) { r.descriptionImages = false; },
         {},
         {"下载描述图片（上次 是，本次 否）"}},
        {[](RunRecord& r) { r.attributeMapDigest = "x"; }, {}, {"属性匹配表（已改动）"}},
        {[](RunRecord& r) { r.linkDigest = "x"; }, {}, {"描述中超链接的处理（已改动）"}},
    };
    for (const Case& c : cases) {
        RunRecord now = sample();
        c.change(now);
        // Two calls to sample() build equal records, so the only difference is the one the case
        // made.
        const RunRecordDifferences differences = runRecordDifferences(sample(), now);
        EXPECT_EQ(differences.options, c.options);
        EXPECT_EQ(differences.settings, c.settings);
    }
}

TEST(RunRecord, TheLinkSettingsAndTheMapAreDigested) {
    Settings settings;
    const RunRecord before = runRecordOf({}, settings);
    settings.replacementLink = "https://shop.example/";
    EXPECT_NE(runRecordOf({}, settings).linkDigest, before.linkDigest);
    settings.linkHandling = LinkHandling::Replace;
    EXPECT_NE(runRecordOf({}, settings).linkDigest, before.linkDigest);
    // Changing the link settings must leave the attribute map digest as it was.
    EXPECT_EQ(runRecordOf({}, settings).attributeMapDigest, before.attributeMapDigest);
}

} // namespace
} // namespace caskwell
