/*
 * Checks how sale-attribute pictures are found in an item page and saved. saleImages pulls each
 * imageUrl with its name from the skuProps text, in page order. downloadSaleImages fetches each
 * picture through the web environment and writes the bytes as a .tbi file with a 32-hex-digit name
 * in the job's folder. It appends name:2:0:value|; to the record's picture field and logs one
 * progress line per picture, then a closing line. The fixture gives each test a fresh temporary
 * folder, a fake job pointed at it, and item work whose picture field already holds an earlier
 * entry.
 */
#include "engine/item/sale_images.h"

#include "market/sample_pictures.h"
#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "support/fake_web.h"
#include "support/temp_folder.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace caskwell {
namespace {

using testing::plainEnvironment;

using testing::FakeJob;
using testing::FakeWeb;
using testing::TempFolder;

// Three colour values, each with its imageUrl before its name; the tests expect one pair, one file
// and one record entry per value, in this order.
const std::string threeImages =
    R"("skuProps":[{"prop":"颜色","value":[{"imageUrl":"https://img.example.test/a.jpg","name":"红色"},)"
    R"({"imageUrl":"https://img.example.test/b.jpg","name":"蓝色"},)"
    R"({"imageUrl":"https://img.example.test/c.jpg","name":"白色"}]}])";

TEST(SaleImagesTest, PicturesInPageOrder) {
    EXPECT_EQ(saleImages(*shippedRules(), RegexSubject(threeImages)),
              (std::vector<SaleImage>{{"https://img.example.test/a.jpg", "红色"},
                                      {"https://img.example.test/b.jpg", "蓝色"},
                                      {"https://img.example.test/c.jpg", "白色"}}));
    // A value with a name but no imageUrl yields no picture, so the list is empty rather than
    // holding an entry with an empty address.
    EXPECT_TRUE(saleImages(*shippedRules(), RegexSubject(R"({"name":"红色"})")).empty());
}

class SaleImageDownloadTest : public ::testing::Test {
protected:
    SaleImageDownloadTest() {
        job.folder = folder.path().string();
        // The first three task numbers reappear in the closing log line as thread 3 and item 4/9.
        work.task = {3, 4, 9, "556677", ""};
        work.record.title = "连衣裙";
        // An entry already present shows that new entries are appended after the existing text
        // rather than replacing it.
        work.record.picture = "earlier|;";
    }

    // Bare file names, so a test can count everything the phase left in the folder, including
    // files from a run that ended early.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder folder;
    FakeJob job;
    ItemWork work;
};

TEST_F(SaleImageDownloadTest, WritesOneFileAndEntryPerPicture) {
    work.pageText = threeImages;
    // A GIF, a BMP and a JPEG body: each kind is accepted, and the file check below compares the
    // written bytes with bodies[i] unchanged.
    const std::vector<std::string> bodies = {market::gifPicture("A"), market::bmpPicture("B"),
                                             market::jpegPicture("C")};
    FakeWeb web(bodies);
    EXPECT_TRUE(downloadSaleImages(job, plainEnvironment(&web), work).ok());

    // One call per picture, in page order, so downloads are sequential and none is repeated.
    EXPECT_EQ(web.calls(), (std::vector<std::string>{"picture https://img.example.test/a.jpg",
                                                     "picture https://img.example.test/b.jpg",
                                                     "picture https://img.example.test/c.jpg"}));
    // earlier|; then name:2:0:value|; three times, each name 32 hex digits.
    const std::vector<std::string> entries = splitText(work.record.picture, "|;");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], "earlier");
    const std::vector<std::string> values = {"红色", "蓝色", "白色"};
    std::set<std::string> names;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& entry = entries[i + 1];
        // Example: for 红色 the entry is 32 name characters, plus 5 for :2:0:, plus the 6 UTF-8
        // bytes of the value, 43 in all.
        ASSERT_EQ(entry.size(), 32 + std::string(":2:0:").size() + values[i].size());
        EXPECT_EQ(entry.substr(32), ":2:0:" + values[i]);
        const std::string name = entry.substr(0, 32);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
        names.insert(name);
        EXPECT_EQ(testing::fileBytes(folder.path() / (name + ".tbi")), bodies[i]);
    }
    // Three distinct names, so no two pictures of one page share a file.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(filesInFolder().size(), 3u);

    // Progress lines count pictures (1/3 to 3/3); the closing line counts items from the task
    // (4/9).
    EXPECT_EQ(
        job.logWithoutTime(),
        (std::vector<std::string>{" 线程：3  正在下载 第：1/3  张 销售属性图片数据... \r\n",
                                  " 线程：3  正在下载 第：2/3  张 销售属性图片数据... \r\n",
                                  " 线程：3  正在下载 第：3/3  张 销售属性图片数据... \r\n",
                                  " 线程：3  下载完毕 第：4/9  个宝贝   销售属性图片数据！\r\n"}));
}

TEST_F(SaleImageDownloadTest, WhatIsNoPictureNeverBecomesAFileAndEndsThePhase) {
    work.pageText = threeImages;
    // The second body is HTML, which the download must reject as no picture.
    FakeWeb web({market::gifPicture("A"), "<html>404</html>", market::gifPicture("C")});
    const Outcome outcome = downloadSaleImages(job, plainEnvironment(&web), work);
    // The phase stops at the first non-picture and reports its address; the third picture is never
    // requested, and only the first picture's file remains.
    EXPECT_EQ(outcome.kind, OutcomeKind::NotPicture);
    EXPECT_EQ(outcome.address, "https://img.example.test/b.jpg");
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(filesInFolder().size(), 1u);
}

TEST_F(SaleImageDownloadTest, PageWithoutPicturesLogsOnlyTheClosingLine) {
    // Without skuProps there is nothing to fetch: no request is made, the picture field is
    // untouched, and only the closing line is logged.
    work.pageText = "<html></html>";
    FakeWeb web;
    EXPECT_TRUE(downloadSaleImages(job, plainEnvironment(&web), work).ok());
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(work.record.picture, "earlier|;");
    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_EQ(
        job.logWithoutTime(),
        std::vector<std::string>{" 线程：3  下载完毕 第：4/9  个宝贝   销售属性图片数据！\r\n"});
}

TEST_F(SaleImageDownloadTest, StopEndsThePhaseBetweenDownloads) {
    work.pageText = threeImages;
    // Allowing one proceed lets the first picture finish; the next check ends the phase as
    // Stopped, with one request, one file and a single log line.
    job.stopAfterProceeds = 1;
    FakeWeb web({market::gifPicture("A"), market::gifPicture("B"), market::gifPicture("C")});
    EXPECT_EQ(downloadSaleImages(job, plainEnvironment(&web), work).kind, OutcomeKind::Stopped);
    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(filesInFolder().size(), 1u);
    EXPECT_EQ(job.log.size(), 1u);
}

} // namespace
} // namespace caskwell
