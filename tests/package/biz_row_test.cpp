/*
 * Checks bizRowText, which lays out one ItemRecord as a 25-column tab-separated row ended by CRLF.
 * Text columns are wrapped in |*| placeholders and the rest are written bare. Each field is set
 * alone and the row compared with the empty record's, so a value in the wrong column, in an extra
 * column or with the wrong quoting shows up.
 */
#include "package/biz_row.h"

#include "text/text_split.h"

#include <functional>
#include <gtest/gtest.h>

namespace caskwell {
namespace {

// An empty quoted column is |*||*|; columns with fixed defaults hold 0 or 1 even when nothing is
// set.
const std::string emptyRow = "0\t|*||*|\t\t|*||*|\t\t\t\t|*||*|\t|*||*|\t|*||*|\t0\t|*||*|\t|*||*|"
                             "\t\t\t\t\t0\t1\t0\t1\t\t0\t0\t0\r\n";

std::vector<std::string> fieldsOf(const std::string& row) {
    EXPECT_TRUE(row.ends_with("\r\n"));
    // Drops the CRLF before splitting so the last column compares without it.
    return splitText(row.substr(0, row.size() - 2), "\t");
}

TEST(BizRow, EmptyRecordGivesTheFixedRow) {
    EXPECT_EQ(bizRowText(ItemRecord{}), emptyRow);
    EXPECT_EQ(fieldsOf(emptyRow).size(), 25u);
}

TEST(BizRow, EveryValueLandsInItsColumnsWithItsQuoting) {
    struct Case {
        const char* name;
        // Returns a reference so the loop can assign through it into a fresh record.
        std::function<std::string&(ItemRecord&)> field;
        std::vector<std::size_t> columns; // counted from 1, as the header lists them
        bool quoted;
    };
    const std::vector<Case> cases{
        {"title", [](ItemRecord& r) -> std::string& { return r.title; }, {2}, true},
        {"postCategryId",
         [](ItemRecord& r) -> std::string& { return r.biz.postCategryId; },
         {3},
         false},
        {"picture", [](ItemRecord& r) -> std::string& { return r.picture; }, {4}, true},
        {"termOfferProcess",
         [](ItemRecord& r) -> std::string& { return r.biz.termOfferProcess; },
         {7},
         false},
        {"description", [](ItemRecord& r) -> std::string& { return r.description; }, {8}, true},
        {"productFeatureList",
         [](ItemRecord& r) -> std::string& { return r.biz.productFeatureList; },
         {10},
         true},
        {"skuArray", [](ItemRecord& r) -> std::string& { return r.biz.skuArray; }, {12}, true},
        {"skuPics", [](ItemRecord& r) -> std::string& { return r.biz.skuPics; }, {13}, true},
        {"item_weight", [](ItemRecord& r) -> std::string& { return r.item_weight; }, {14}, false},
        {"num", [](ItemRecord& r) -> std::string& { return r.num; }, {15, 16}, false},
        {"priceRanges",
         [](ItemRecord& r) -> std::string& { return r.biz.priceRanges; },
         {17},
         false},
        {"isSkuTradeSupported",
         [](ItemRecord& r) -> std::string& { return r.biz.isSkuTradeSupported; },
         {22},
         false},
    };
    const std::vector<std::string> empty = fieldsOf(emptyRow);
    for (const auto& c : cases) {
        ItemRecord record;
        c.field(record) = "值x";
        std::vector<std::string> expected = empty;
        // Columns are counted from 1, hence column - 1. num is the one value written to two
        // columns, 15 and 16.
        for (std::size_t column : c.columns)
            expected[column - 1] = c.quoted ? "|*|值x|*|" : "值x";
        EXPECT_EQ(fieldsOf(bizRowText(record)), expected) << c.name;
    }
}

// num_id and cid reach no column of this row, so the record still gives the empty row, whose offer
// id column holds 0.
TEST(BizRow, OfferIdColumnIsAlwaysZero) {
    ItemRecord record;
    record.num_id = "622311787775";
    record.cid = "50010850";
    EXPECT_EQ(bizRowText(record), emptyRow);
}

} // namespace
} // namespace caskwell
