/*
 * Holds refusable rows, each paired with the row that mending must produce, for both the record
 * mend and the written-package mend. Each case starts from acceptedRecord of its kind and lets
 * spoil break it. The expected row is the spoiled one with mended applied on top, with mends
 * giving the problem codes in order and droppedPictures the removed main pictures. A case whose
 * mended step does nothing and whose mends list is empty is a row the mend leaves alone.
 */
#pragma once
// Rows the listing program would refuse, each with the row the mend rules make of it: the table
// the mend of a record and the mend of a written package are both held to.

#include "check/package_problem.h"
#include "package/item_record.h"

#include <functional>
#include <string>
#include <vector>

namespace caskwell::testing {

struct MendCase {
    std::string name;
    // True for the Business Assistant kind, whose category, price ranges and SKUs are in the biz
    // fields.
    bool biz = false;
    std::function<void(ItemRecord&)> spoil;  // the row as copied
    std::function<void(ItemRecord&)> mended; // applied after spoil: the row as mended
    std::vector<ProblemCode> mends;          // what the rules changed, in their order
    // The picture names the mend removes, as they appear at the start of their entries in the
    // picture column.
    std::vector<std::string> droppedPictures;
};

inline std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Quotes written as ' for reading; the record holds them doubled, as the row writes them.
inline std::string doubledQuotes(std::string_view text) {
    // Each ' becomes two double quotes, so JSON can be written readably in the source: {'a':1}
    // becomes {""a"":1}.
    std::string out;
    for (const char c : text)
        out += c == '\'' ? std::string("\"\"") : std::string(1, c);
    return out;
}

// A row the listing program takes, of either kind.
inline ItemRecord acceptedRecord(bool biz) {
    ItemRecord record;
    if (biz) {
        record.title = "碎花雪纺连衣裙";
        record.picture = "main1:1:0:|;";
        record.num = "200";
        record.biz.postCategryId = "1031910";
        record.biz.priceRanges = "2:45.5`50:42";
        record.biz.productFeatureList = doubledQuotes("{'2176':'甲','4341':'2,,45.5'}");
        record.biz.skuArray = doubledQuotes("[{'specAttributes':{'3216':'红'},'amountOnSale':120},"
                                            "{'specAttributes':{'3216':'蓝'},'amountOnSale':80}]");
        return record;
    }
    record.title = "雪纺连衣裙";
    record.cid = "50010850";
    record.price = "10";
    record.num = "8";
    // Each SKU entry starts with price:quantity, so the stocks 3 and 5 add up to num 8 and price
    // 10 is the lowest SKU price.
    record.skuProps = "10:3::1627207:28320;20509:28315;12:5::1627207:28320;20509:28314;";
    record.inputPids = "20000,";
    record.inputValues = "甲;型号;X1,";
    record.picture = "sale1:2:0:1627207:28320|;main1:1:0:|;main2:1:1:|;";
    record.num_id = "600000000001";
    return record;
}

// Builds count main picture entries, numbered from 1 with positions from 0: mainPictures(2) gives
// "main1:1:0:|;main2:1:1:|;".
inline std::string mainPictures(int count) {
    std::string column;
    for (int i = 0; i < count; ++i)
        column += "main" + std::to_string(i + 1) + ":1:" + std::to_string(i) + ":|;";
    return column;
}

inline std::vector<MendCase> mendCases() {
    using P = ProblemCode;
    const auto nothing = [](ItemRecord&) {};
    // Two SKUs with one combination, the second listing its values the other way round.
    const std::string twice = "12:3::1627207:28320;20509:28315;11:5::20509:28315;1627207:28320;"
                              "10:2::1627207:28321;20509:28315;";
    // Merging adds the stocks, 3 + 5 = 8, keeps the lower price 11 and the first entry's order of
    // values, and leaves the third SKU as it was.
    const std::string merged = "11:8::1627207:28320;20509:28315;10:2::1627207:28321;20509:28315;";
    // The title cases count each Chinese character as two bytes against a 60-byte limit: 31 of
    // them make 62 bytes and are cut to 30. A space within 10 bytes before the cut becomes the
    // cut, but one further back does not. A character split by byte 60, an open bracket and a
    // quoted word are dropped whole. An exactly 60-byte title, a missing category and a long
    // description are left alone. A price outside the SKU range is set to the lowest SKU price,
    // 10.
    return {
        {"62-byte title",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 31); },
         [](ItemRecord& r) { r.title = repeated("裙", 30); },
         {P::TitleTooLong},
         {}},
        {"62-byte title with a space near the end",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 27) + " ABCDEFG"; },
         [](ItemRecord& r) { r.title = repeated("裙", 27); },
         {P::TitleTooLong},
         {}},
        {"two-byte character across byte 60",
         false,
         [](ItemRecord& r) { r.title = std::string(59, 'a') + "裙b"; },
         [](ItemRecord& r) { r.title = std::string(59, 'a'); },
         {P::TitleTooLong},
         {}},
        {"space more than 10 bytes before the cut",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 20) + " " + std::string(21, 'a'); },
         [](ItemRecord& r) { r.title = repeated("裙", 20) + " " + std::string(19, 'a'); },
         {P::TitleTooLong},
         {}},
        {"bracket left open by the cut",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 26) + "【雪纺裙】"; },
         [](ItemRecord& r) { r.title = repeated("裙", 26); },
         {P::TitleTooLong},
         {}},
        {"quotes in the title",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 29) + doubledQuotes("'A'"); },
         [](ItemRecord& r) { r.title = repeated("裙", 29); },
         {P::TitleTooLong},
         {}},
        {"60-byte title",
         false,
         [](ItemRecord& r) { r.title = repeated("裙", 30); },
         nothing,
         {},
         {}},
        {"stock is not the SKU sum",
         false,
         [](ItemRecord& r) { r.num = "320"; },
         [](ItemRecord& r) { r.num = "8"; },
         {P::StockMismatch},
         {}},
        {"price below the SKU range",
         false,
         [](ItemRecord& r) { r.price = "5"; },
         [](ItemRecord& r) { r.price = "10"; },
         {P::PriceOutsideSkuRange},
         {}},
        {"price above the SKU range",
         false,
         [](ItemRecord& r) { r.price = "12.5"; },
         [](ItemRecord& r) { r.price = "10"; },
         {P::PriceOutsideSkuRange},
         {}},
        {"same combination in different orders",
         false,
         [=](ItemRecord& r) {
             r.skuProps = twice;
             // 3 + 5 + 2 already gives 10, so only the duplicate is mended.
             r.num = "10";
         },
         [=](ItemRecord& r) { r.skuProps = merged; },
         {P::DuplicateSku},
         {}},
        {"merged SKUs, then the stock",
         false,
         [=](ItemRecord& r) {
             r.skuProps = twice;
             // The stock is checked after the merge, against the merged sum of 8 + 2 = 10.
             r.num = "7";
         },
         [=](ItemRecord& r) {
             r.skuProps = merged;
             r.num = "10";
         },
         {P::DuplicateSku, P::StockMismatch},
         {}},
        {"eight main pictures",
         false,
         [](ItemRecord& r) { r.picture = "sale1:2:0:1627207:28320|;" + mainPictures(8); },
         [](ItemRecord& r) { r.picture = "sale1:2:0:1627207:28320|;" + mainPictures(5); },
         {P::TooManyPictures},
         {"main6", "main7", "main8"}},
        {"no category", false, [](ItemRecord& r) { r.cid.clear(); }, nothing, {}, {}},
        {"long description",
         false,
         [](ItemRecord& r) { r.description = std::string(25001, 'a'); },
         nothing,
         {},
         {}},
        {"62-byte subject",
         true,
         [](ItemRecord& r) { r.title = repeated("裙", 31); },
         [](ItemRecord& r) { r.title = repeated("裙", 30); },
         {P::TitleTooLong},
         {}},
        {"same combination in different orders (SKU array)",
         true,
         [](ItemRecord& r) {
             r.biz.skuArray = doubledQuotes(
                 "[{'specAttributes':{'3216':'红','450':'S'},'amountOnSale':120,"
                 "'discountPrice':'45.50','saleCount':3,'skuId':1},"
                 "{'specAttributes':{'450':'S','3216':'红'},'amountOnSale':80,"
                 "'discountPrice':'42.00','saleCount':1,'skuId':2},"
                 "{'specAttributes':{'3216':'蓝','450':'S'},'amountOnSale':10,'skuId':3}]");
         },
         [](ItemRecord& r) {
             // The merged entry adds the stocks, 120 + 80 = 200, and the sale counts, 3 + 1 = 4.
             // It keeps the lower discount price 42.00 and the first skuId, and its keys come out
             // in alphabetical order.
             r.biz.skuArray = doubledQuotes(
                 "[{'amountOnSale':200,'discountPrice':'42.00','saleCount':4,'skuId':1,"
                 "'specAttributes':{'3216':'红','450':'S'}},"
                 "{'amountOnSale':10,'skuId':3,'specAttributes':{'3216':'蓝','450':'S'}}]");
         },
         {P::DuplicateSku},
         {}},
        {"eight main pictures (Business Assistant)",
         true,
         [](ItemRecord& r) { r.picture = mainPictures(8); },
         [](ItemRecord& r) { r.picture = mainPictures(5); },
         {P::TooManyPictures},
         {"main6", "main7", "main8"}},
        {"no category (Business Assistant)",
         true,
         [](ItemRecord& r) { r.biz.postCategryId.clear(); },
         nothing,
         {},
         {}},
    };
}

} // namespace caskwell::testing
