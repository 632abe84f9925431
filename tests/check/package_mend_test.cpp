/*
 * Writes a package file of one accepted row and one spoiled row, then runs mendPackageFile on it.
 * The test compares the file, byte for byte, with the package a correctly mended record would
 * produce. The cases from mendCases supply the spoiling, the expected mend, its codes and the
 * pictures it drops. The tests also check that a .bak of the original appears only when something
 * was mended, that dropped picture files are deleted unless another row or a path outside the
 * image folder keeps them, and that unchanged rows keep their exact bytes. Whatever the check
 * still finds after mending must be a problem no rule mends.
 */
#include "check/package_mend.h"

#include "check/package_check.h"
#include "market/sample_pictures.h"
#include "package/biz_package.h"
#include "package/biz_row.h"
#include "package/taobao_package.h"
#include "package/taobao_row.h"
#include "support/mend_cases.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace caskwell {
namespace {

const std::string jpegBytes = market::jpegPicture("check");

// Picks the row writer for the package kind.
std::string rowOf(const ItemRecord& record, bool biz) {
    return biz ? bizRowText(record) : taobaoRowText(record);
}

// Picks the package writer for the package kind.
std::string packageOf(const std::string& rows, bool biz) {
    return biz ? bizPackageBytes(rows) : taobaoPackageBytes(rows);
}

// Reads the whole file in binary mode so the byte comparisons see line endings as written.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class PackageMendTest : public ::testing::Test {
protected:
    // Every picture the cases name, as files of both kinds.
    void SetUp() override {
        std::filesystem::create_directories(images_);
        // Writes every picture as both .tbi and .ali, so Taobao and Biz cases find the same names.
        for (const std::string extension : {".tbi", ".ali"}) {
            write(images_ / ("sale1" + extension), jpegBytes);
            for (int i = 1; i <= 8; ++i)
                write(images_ / ("main" + std::to_string(i) + extension), jpegBytes);
        }
    }

    testing::TempFolder temp_;
    // Both paths come from temp_, which is declared first so it exists when they are set.
    const std::filesystem::path images_ = temp_.path() / "package";
    const std::filesystem::path package_ = temp_.path() / "package.csv";
};

// A written package holds an accepted row and then the case's row: the mended file is the
// package of the accepted row and the mended row, byte for byte.
TEST_F(PackageMendTest, WrittenPackagesOfBothKindsComeOutAsTheRulesMendTheirRows) {
    for (const testing::MendCase& c : testing::mendCases()) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case to restore picture files that an earlier case's mend
        // deleted.
        SetUp();
        // An earlier case may have left a backup, and its absence is checked below.
        std::filesystem::remove(package_.string() + ".bak");
        const std::string accepted = rowOf(testing::acceptedRecord(c.biz), c.biz);
        ItemRecord record = testing::acceptedRecord(c.biz);
        c.spoil(record);
        // The original bytes are kept to compare with the backup after mending.
        const std::string original = packageOf(accepted + rowOf(record, c.biz), c.biz);
        // The record now holds what the mended row should say, so its rendering is the expected
        // result.
        c.mended(record);
        write(package_, original);

        const PackageMendResult result = mendPackageFile(package_, images_);
        ASSERT_TRUE(result.readable);
        EXPECT_EQ(result.error, "");
        // The accepted row must come out unchanged and the spoiled row exactly as mended.
        EXPECT_EQ(read(package_), packageOf(accepted + rowOf(record, c.biz), c.biz));
        std::vector<ProblemCode> codes;
        for (const PackageRowMend& mend : result.mends) {
            // Every mend belongs to row 2, since the accepted row needs none.
            EXPECT_EQ(mend.row, 2);
            codes.push_back(mend.mend.code);
        }
        EXPECT_EQ(codes, c.mends);
        EXPECT_EQ(result.droppedPictures, c.droppedPictures);
        const std::string extension = c.biz ? ".ali" : ".tbi";
        for (const std::string& name : c.droppedPictures)
            EXPECT_FALSE(std::filesystem::exists(images_ / (name + extension))) << name;
        // main5 must survive every case.
        EXPECT_TRUE(std::filesystem::exists(images_ / ("main5" + extension)));
        // A backup is written only when at least one mend changed the file, and it then holds the
        // original bytes.
        if (c.mends.empty())
            EXPECT_FALSE(std::filesystem::exists(package_.string() + ".bak"));
        else
            EXPECT_EQ(read(package_.string() + ".bak"), original);

        // What is left for the check is what no rule mends.
        const PackageCheckResult check = checkPackageFile(package_, images_);
        // Any problem left must be one that no rule mends.
        for (const PackageProblem& problem : check.check.problems)
            EXPECT_FALSE(isMendable(problem.code)) << problemCodeName(problem.code);
    }
}

// The crowded row names main1 to main8 and the mend trims it back to five pictures. main6 is named
// by the other row, so only main7 and main8 are reported dropped and deleted.
TEST_F(PackageMendTest, APictureAnotherRowNamesStays) {
    ItemRecord other = testing::acceptedRecord(false);
    other.picture = "main6:1:0:|;";
    ItemRecord crowded = testing::acceptedRecord(false);
    crowded.picture = testing::mainPictures(8);
    write(package_, taobaoPackageBytes(taobaoRowText(other) + taobaoRowText(crowded)));

    const PackageMendResult result = mendPackageFile(package_, images_);
    EXPECT_EQ(result.droppedPictures, (std::vector<std::string>{"main7", "main8"}));
    EXPECT_TRUE(std::filesystem::exists(images_ / "main6.tbi"));
    EXPECT_FALSE(std::filesystem::exists(images_ / "main7.tbi"));
}

// ../keep is the sixth picture, so it is dropped from the row and reported. Its file lies outside
// the image folder and must stay.
TEST_F(PackageMendTest, NamesOutsideTheImageFolderAreNeverRemoved) {
    write(temp_.path() / "keep.tbi", jpegBytes);
    ItemRecord crowded = testing::acceptedRecord(false);
    crowded.picture = testing::mainPictures(5) + "../keep:1:5:|;";
    write(package_, taobaoPackageBytes(taobaoRowText(crowded)));

    const PackageMendResult result = mendPackageFile(package_, images_);
    EXPECT_EQ(result.droppedPictures, (std::vector<std::string>{"../keep"}));
    EXPECT_TRUE(std::filesystem::exists(temp_.path() / "keep.tbi"));
}

// A file that is no package is left byte for byte unchanged, and a missing file is simply
// unreadable.
TEST_F(PackageMendTest, WhatIsNoPackageIsLeftAlone) {
    write(package_, "a,b\r\n");
    const PackageMendResult result = mendPackageFile(package_, images_);
    EXPECT_FALSE(result.readable);
    EXPECT_EQ(read(package_), "a,b\r\n");
    EXPECT_FALSE(mendPackageFile(temp_.path() / "missing.csv", images_).readable);
}

// Bytes of the unchanged rows that code page 936 lacks, or that are no GBK at all, stay as they
// are: only a mended field is converted.
TEST_F(PackageMendTest, UnchangedBytesStayAsTheyAre) {
    // A package with no rows gives the header bytes, so the rows' bytes start at its size.
    const std::string header = taobaoPackageBytes("");
    const std::string foreign = "\"\x81\x30\x81\x30\xFF\",x\r\n"; // GB18030 four bytes, a stray
    ItemRecord stock = testing::acceptedRecord(false);
    stock.num = "9";
    const auto rowBytes = [&](const ItemRecord& record) {
        return taobaoPackageBytes(taobaoRowText(record)).substr(header.size());
    };
    // The foreign row is row 1 and the stock row is row 2. num 9 differs from the SKU stock of 8,
    // so it gets the StockMismatch mend.
    write(package_, header + foreign + rowBytes(stock));

    const PackageMendResult result = mendPackageFile(package_, images_);
    ASSERT_EQ(result.mends.size(), 1u);
    EXPECT_EQ(result.mends.front().row, 2);
    stock.num = "8";
    // num becomes 8 and the foreign row's bytes are kept as they were.
    EXPECT_EQ(read(package_), header + foreign + rowBytes(stock));
}

} // namespace
} // namespace caskwell
