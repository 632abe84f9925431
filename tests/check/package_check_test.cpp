/*
 * Builds Taobao and Biz package rows from ItemRecord values with the package writers, then runs
 * checkPackageBytes against a temporary image folder. The result tells whether the bytes were read
 * as a package, and reports the kind, the titles and a list of row-numbered problems. The fixture
 * first writes good, cut, oversized and non-picture files, so each picture rule has a file to hit.
 * A clean record is spoiled in one field per case to show that each rule reports only its own
 * fault in the right row. The problem report formatting is checked separately.
 */
#include "check/package_check.h"

#include "check/problem_report.h"
#include "market/sample_pictures.h"
#include "package/biz_package.h"
#include "package/biz_row.h"
#include "package/taobao_package.h"
#include "package/taobao_row.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace caskwell {
namespace {

const std::string jpegBytes = market::jpegPicture("check");

class PackageCheckTest : public ::testing::Test {
protected:
    // The image folder must exist before the picture files are written into it. The picture names
    // in the records below resolve to these files with the .tbi or .ali extension.
    void SetUp() override {
        std::filesystem::create_directories(images());
        for (const char* name : {"main1.tbi", "main2.tbi", "main3.tbi", "main4.tbi", "main5.tbi",
                                 "main6.tbi", "sale1.tbi", "main1.ali"})
            write(images() / name, jpegBytes);
        write(images() / "text.tbi", "<html>404 Not Found</html>");
        // One byte short of the full picture, so its end is missing while its start still looks
        // like a picture.
        write(images() / "cut.tbi", jpegBytes.substr(0, jpegBytes.size() - 1));
        // The picture bytes followed by 3 MiB of padding, so the file is over 3 MB.
        write(images() / "huge.tbi", jpegBytes + std::string(3 * 1024 * 1024, 'x'));
        write(dir_ / "desc.jpg", jpegBytes);
        // A description picture whose path holds a quote, spaces and multi-byte characters, to
        // show that such paths still resolve.
        write(dir_ / "Tom's 连衣裙 30°.jpg", jpegBytes); // a title's quote and space
    }

    // Writes in binary mode so the picture bytes are stored unchanged.
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::filesystem::path images() const { return dir_ / "package"; }

    // A row the listing program takes: prices within the SKU range, the stock their sum, all
    // pictures present.
    ItemRecord cleanTaobaoRecord() const {
        ItemRecord record;
        record.title = "雪纺连衣裙";
        record.cid = "50010850";
        record.price = "10";
        record.num = "8";
        // Two SKUs, priced 10 with stock 3 and priced 12 with stock 5. So price 10 lies inside the
        // range 10 to 12, and num 8 is 3 + 5.
        record.skuProps = "10:3::1627207:28320;20509:28315;12:5::1627207:28320;20509:28314;";
        // Entries end with ";" and each starts with a picture name: one sale picture tied to a
        // SKU, then main1 and main2. Each name matches a .tbi file from SetUp.
        record.picture = "sale1:2:0:1627207:28320|;main1:1:0:|;main2:1:1:|;";
        record.description = "<p><img src=\"\"file://" + (dir_ / "desc.jpg").string() +
                             "\"\" /><img src=\"\"file://" +
                             (dir_ / "Tom's 连衣裙 30°.jpg").string() + "\"\"></p>";
        // num_id is the same in both clean rows that the first test writes.
        record.num_id = "600000000001";
        return record;
    }
    ItemRecord cleanBizRecord() const {
        ItemRecord record;
        record.title = "碎花雪纺连衣裙";
        record.picture = "main1:1:0:|;";
        // num 200 equals the two amountOnSale values in skuArray below, 120 + 80.
        record.num = "200";
        record.biz.postCategryId = "1031910";
        // Ladder steps are separated by a backtick, each written as quantity:price, with
        // quantities rising. The failing cases below use descending order and a zero price.
        record.biz.priceRanges = "2:45.5`50:42";
        // The feature list is JSON with its quotes doubled.
        record.biz.productFeatureList = "{\"\"2176\"\":\"\"甲\"\",\"\"4341\"\":\"\"2,,45.5\"\"}";
        record.biz.skuArray = "[{\"\"specAttributes\"\":{\"\"3216\"\":\"\"红\"\"},"
                              "\"\"amountOnSale\"\":120},{\"\"specAttributes\"\":{\"\"3216\"\":"
                              "\"\"蓝\"\"},\"\"amountOnSale\"\":80}]";
        return record;
    }

    // Every check uses the fixture's image folder, so picture names resolve to the files written
    // in SetUp.
    PackageCheckResult check(const std::string& bytes) const {
        return checkPackageBytes(bytes, images());
    }

    // temp_ is declared before dir_, so the folder exists when dir_ takes its path. Reordering
    // these members would break that.
    testing::TempFolder temp_;
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(PackageCheckTest, CleanPackagesOfBothKindsHaveNoProblem) {
    const std::string taobaoRow = taobaoRowText(cleanTaobaoRecord());
    // Two identical rows show that repeating a whole row is not itself reported.
    const PackageCheckResult taobao = check(taobaoPackageBytes(taobaoRow + taobaoRow));
    ASSERT_TRUE(taobao.readable);
    EXPECT_EQ(taobao.check.kind, PackageKind::Taobao);
    EXPECT_EQ(taobao.check.titles, (std::vector<std::string>{"雪纺连衣裙", "雪纺连衣裙"}));
    EXPECT_TRUE(taobao.check.problems.empty()) << problemsJson(taobao.check.problems);

    const PackageCheckResult biz = check(bizPackageBytes(bizRowText(cleanBizRecord())));
    ASSERT_TRUE(biz.readable);
    EXPECT_EQ(biz.check.kind, PackageKind::Biz);
    EXPECT_EQ(biz.check.titles, (std::vector<std::string>{"碎花雪纺连衣裙"}));
    EXPECT_TRUE(biz.check.problems.empty()) << problemsJson(biz.check.problems);
}

// Each package holds a clean row and then a row with one fault: the check names that row and
// only that fault.
TEST_F(PackageCheckTest, EachFaultIsFoundInItsRow) {
    // Each case names the package kind, the change that spoils a clean record and the one code
    // expected for it.
    struct Case {
        std::string name;
        bool biz;
        std::function<void(ItemRecord&)> spoil;
        ProblemCode expected;
    };
    // 31 copies of one CJK character; at two bytes each in GBK that is 62 bytes.
    const std::string title31 = [] {
        std::string t;
        for (int i = 0; i < 31; ++i)
            t += "裙";
        return t;
    }();
    // Clears the SKUs and keeps only main1, since the sale picture names a SKU. The price is then
    // checked on its own rather than against a SKU range.
    const auto noSkus = [](ItemRecord& r) {
        r.skuProps.clear();
        r.picture = "main1:1:0:|;";
    };
    const std::vector<Case> cases{
        {"taobao title", false, [&](ItemRecord& r) { r.title = title31; },
         ProblemCode::TitleTooLong},
        {"empty cid", false, [](ItemRecord& r) { r.cid.clear(); }, ProblemCode::NoCategory},
        {"cid 0", false, [](ItemRecord& r) { r.cid = "0"; }, ProblemCode::NoCategory},
        {"price text", false,
         [&](ItemRecord& r) {
             noSkus(r);
             r.price = "面议";
         },
         ProblemCode::BadPrice},
        {"price 0", false,
         [&](ItemRecord& r) {
             noSkus(r);
             r.price = "0";
         },
         ProblemCode::BadPrice},
        {"price too high", false,
         [&](ItemRecord& r) {
             // A price just over 100000000 is refused even though it is a number.
             noSkus(r);
             r.price = "100000000.5";
         },
         ProblemCode::BadPrice},
        {"price below SKUs", false, [](ItemRecord& r) { r.price = "9.99"; },
         ProblemCode::PriceOutsideSkuRange},
        {"price above SKUs", false, [](ItemRecord& r) { r.price = "12.01"; },
         ProblemCode::PriceOutsideSkuRange},
        {"stock", false, [](ItemRecord& r) { r.num = "9"; }, ProblemCode::StockMismatch},
        {"duplicate SKU", false,
         [](ItemRecord& r) {
             // The same two property pairs appear in reversed order in the second SKU, so the
             // order of properties does not make SKUs distinct.
             r.skuProps = "10:3::1627207:28320;20509:28315;12:5::20509:28315;1627207:28320;";
         },
         ProblemCode::DuplicateSku},
        {"six main pictures", false,
         [](ItemRecord& r) {
             // Six main pictures, one more than any clean record uses.
             r.picture = "main1:1:0:|;main2:1:1:|;main3:1:2:|;main4:1:3:|;main5:1:4:|;"
                         "main6:1:5:|;";
         },
         ProblemCode::TooManyPictures},
        {"missing sale picture", false,
         [](ItemRecord& r) { r.picture = "gone:2:0:1627207:28320|;main1:1:0:|;"; },
         ProblemCode::PictureMissing},
        {"missing description picture", false,
         [&](ItemRecord& r) {
             r.description = "<img src=\"\"file://" + (dir_ / "gone.jpg").string() + "\"\">";
         },
         ProblemCode::PictureMissing},
        {"picture of text", false, [](ItemRecord& r) { r.picture = "text:1:0:|;"; },
         ProblemCode::PictureNotImage},
        {"picture cut before its end", false, [](ItemRecord& r) { r.picture = "cut:1:0:|;"; },
         ProblemCode::PictureCut},
        {"picture over 3 MB", false, [](ItemRecord& r) { r.picture = "huge:1:0:|;"; },
         ProblemCode::PictureTooLarge},
        {"long description", false,
         [](ItemRecord& r) {
             // 24990 ASCII bytes followed by twelve CJK characters, which come to 25014 bytes in
             // GBK.
             r.description = std::string(24990, 'a') + "描述描述描述描述描述描述";
         },
         ProblemCode::DescriptionTooLong},
        {"biz subject", true, [&](ItemRecord& r) { r.title = title31; }, ProblemCode::TitleTooLong},
        {"biz category", true, [](ItemRecord& r) { r.biz.postCategryId.clear(); },
         ProblemCode::NoCategory},
        {"ladder empty", true, [](ItemRecord& r) { r.biz.priceRanges.clear(); },
         ProblemCode::BadPriceLadder},
        {"ladder descending", true, [](ItemRecord& r) { r.biz.priceRanges = "50:42`2:45.5"; },
         ProblemCode::BadPriceLadder},
        {"ladder price 0", true, [](ItemRecord& r) { r.biz.priceRanges = "2:0`50:42"; },
         ProblemCode::BadPriceLadder},
        {"SKU array cut", true,
         [](ItemRecord& r) { r.biz.skuArray = "[{\"\"specAttributes\"\":{\"\"3216\"\":"; },
         ProblemCode::BadSkuArray},
        {"biz duplicate SKU", true,
         [](ItemRecord& r) {
             // Both SKUs hold the same two attributes in a different key order, so the Biz
             // duplicate test must compare attributes without regard to order.
             r.biz.skuArray = "[{\"\"specAttributes\"\":{\"\"3216\"\":\"\"红\"\",\"\"450\"\":"
                              "\"\"S\"\"}},{\"\"specAttributes\"\":{\"\"450\"\":\"\"S\"\","
                              "\"\"3216\"\":\"\"红\"\"}}]";
         },
         ProblemCode::DuplicateSku},
        {"feature list", true,
         [](ItemRecord& r) { r.biz.productFeatureList = "{\"\"2176\"\":\"\"甲\\\"\"}"; },
         ProblemCode::BadFeatureList},
        {"biz missing picture", true, [](ItemRecord& r) { r.picture = "main2:1:0:|;"; },
         ProblemCode::PictureMissing},
    };
    // Each case renders a clean row first, then the spoiled one. The clean row is row 1 and the
    // faulty row is row 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRecord record = c.biz ? cleanBizRecord() : cleanTaobaoRecord();
        // The clean text is taken before spoil changes the record.
        const std::string clean = c.biz ? bizRowText(record) : taobaoRowText(record);
        c.spoil(record);
        const std::string rows = clean + (c.biz ? bizRowText(record) : taobaoRowText(record));
        const PackageCheckResult result =
            check(c.biz ? bizPackageBytes(rows) : taobaoPackageBytes(rows));
        ASSERT_TRUE(result.readable);
        // Exactly one problem means no rule fired on the clean row and no other rule fired on the
        // spoiled one.
        ASSERT_EQ(result.check.problems.size(), 1u) << problemsJson(result.check.problems);
        EXPECT_EQ(result.check.problems[0].row, 2);
        EXPECT_EQ(result.check.problems[0].code, c.expected) << problemsJson(result.check.problems);
        EXPECT_EQ(result.check.flaggedRows(), 1);
    }
}

TEST_F(PackageCheckTest, ARowWithTheWrongFieldCountIsReportedNotRead) {
    const std::string row = taobaoRowText(cleanTaobaoRecord());
    // Cutting at the last comma drops the final field and restores the line ending, giving 49
    // fields instead of 50.
    const std::string cut = row.substr(0, row.rfind(',')) + "\r\n";
    const PackageCheckResult result = check(taobaoPackageBytes(row + cut));
    ASSERT_TRUE(result.readable);
    ASSERT_EQ(result.check.problems.size(), 1u);
    // A row with the wrong field count gets only MalformedRow, and none of its fields are checked.
    EXPECT_EQ(result.check.problems[0],
              (PackageProblem{2, ProblemCode::MalformedRow, "字段数 49，应为 50"}));
}

TEST_F(PackageCheckTest, WhatIsNoPackageIsRefused) {
    // Nothing, a plain CSV table, two stray bytes, a lone version line and binary data all lack
    // the package layout.
    for (const std::string& bytes :
         {std::string(), std::string("title,price\r\n1,2\r\n"), std::string("\xFF\xFE", 2),
          toGbk("version 1.00,,,\r\n"), std::string("\x89PNG\r\n\x1A\n", 8)}) {
        const PackageCheckResult result = check(bytes);
        EXPECT_FALSE(result.readable) << bytes;
        // A refused input must always come with an error text.
        EXPECT_FALSE(result.error.empty());
    }
    // A missing file and a folder are both unreadable rather than errors.
    EXPECT_FALSE(checkPackageFile(dir_ / "none.csv", images()).readable);
    EXPECT_FALSE(checkPackageFile(dir_, images()).readable); // a folder
}

// problemLine joins row, code name and detail with tabs. problemsJson escapes quotes, backslashes
// and tabs in the detail, and gives "[]" for no problems.
TEST(ProblemReport, LinesAndJsonCarryRowCodeAndDetail) {
    const std::vector<PackageProblem> problems{
        {1, ProblemCode::TitleTooLong, "标题 62 字节"},
        {3, ProblemCode::PictureMissing, "图片文件不存在：/a \"b\"\\c\t"}};
    EXPECT_EQ(problemLine(problems[0]), "1\ttitle-too-long\t标题 62 字节");
    EXPECT_EQ(problemsJson(problems),
              "[{\"row\":1,\"code\":\"title-too-long\",\"detail\":\"标题 62 字节\"},"
              "{\"row\":3,\"code\":\"picture-missing\",\"detail\":\"图片文件不存在：/a "
              "\\\"b\\\"\\\\c\\t\"}]");
    EXPECT_EQ(problemsJson({}), "[]");
}

} // namespace
} // namespace caskwell
