#include "engine/item_copy_engine.h"

#include "check/picture_files.h"
#include "market/sample_pictures.h"
#include "support/fake_job.h"
#include "support/fake_web.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace caskwell {
namespace {

using testing::FakeJob;
using testing::FakeWeb;

const std::string itemAddress = "https://detail.example.test/offer/42.html";

// A page with a title, one sale-attribute picture and one main image.
std::string itemPage(std::string_view title) {
    return toGbk("。这是" + std::string(title) + "的详细页面。") +
           R"({"imageUrl":"https://img.example.test/sale.jpg","name":"red"})" +
           R"(<li data-imgs='{"original":"https://img.example.test/main.jpg"}'>)";
}

class ItemCopyEngineTest : public ::testing::Test {
protected:
    ItemCopyEngineTest() {
        job.folder = folder.path().string();
        run.hosts.itemDetailHost = "detail.example.test";
        run.web = &web;
    }

    void copy() {
        const WorkerEngineMaker maker = makeItemEngineFactory([this] { return run; })(run.options);
        maker()->copyItem(job, ItemTask{1, 1, 1, "42", "collected"});
    }

    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()));
    }

    testing::TempFolder folder;
    FakeJob job;
    FakeWeb web;
    RunContext run = testing::plainEnvironment();
};

TEST_F(ItemCopyEngineTest, AnItemWithItsDownloadsIsWritten) {
    web.reply(itemAddress, itemPage("连衣裙"));
    web.reply("https://img.example.test/sale.jpg", market::gifPicture("sale"));
    web.reply("https://img.example.test/main.jpg", market::gifPicture("main"));
    copy();
    ASSERT_EQ(job.rows.size(), 1u);
    EXPECT_TRUE(job.failures.empty());
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(ItemCopyEngineTest, TheFirstOutcomeThatEndsTheItemIsLoggedAndReported) {
    struct Case {
        const char* name;
        std::string page;
        Download mainImage;
        OutcomeKind kind;
        std::string words;
    };
    const std::string main = "https://img.example.test/main.jpg";
    const std::vector<Case> cases{
        {"page not read",
         "",
         {market::gifPicture("a"), {}},
         OutcomeKind::ItemPageNotRead,
         "宝贝页面下载失败"},
        {"no title",
         itemPage(""),
         {market::gifPicture("a"), {}},
         OutcomeKind::NoTitle,
         "宝贝页面中没有找到标题"},
        {"main image no picture",
         itemPage("连衣裙"),
         {"<html>", {}},
         OutcomeKind::NotPicture,
         "图片不是图片文件：" + main},
        {"main image too large",
         itemPage("连衣裙"),
         {"",
          [&] {
              Outcome outcome = outcomeOf(OutcomeKind::TooLarge, main);
              outcome.size = 16u << 20;
              return outcome;
          }()},
         OutcomeKind::TooLarge,
         "下载超过大小上限（16 MB）：" + main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.clear();
        job = FakeJob();
        job.folder = folder.path().string();
        web.reply(itemAddress, c.page);
        web.reply("https://img.example.test/sale.jpg", market::gifPicture("sale"));
        web.reply(main, c.mainImage);
        copy();
        EXPECT_TRUE(job.rows.empty());
        ASSERT_EQ(job.failures.size(), 1u);
        EXPECT_EQ(job.failures[0].kind, c.kind);
        EXPECT_EQ(job.logWithoutTime().back(),
                  " 宝贝未写入数据包：" + itemAddress + "：" + c.words + "\r\n");
        // The files of an item the package does not hold would only be stray files.
        EXPECT_EQ(filesInFolder(), 0u);
    }
}

// Two copies of one item share their description pictures (a folder per title, a file per
// picture address). A copy that fails after the other was written leaves every file the written
// row names.
TEST_F(ItemCopyEngineTest, AFailedCopyKeepsThePicturesAWrittenCopyShares) {
    job.settingsValue.downloadDescriptionImages = true;
    const std::string document = "https://desc.example.test/42.html";
    const std::string picture = "http://img.example.test/desc.jpg";
    const std::string main = "https://img.example.test/main.jpg";
    FakeWeb writtenWeb;
    for (FakeWeb* copyWeb : {&web, &writtenWeb}) {
        copyWeb->reply(itemAddress, itemPage("连衣裙") + R"(<div id="desc" data-tfs-url=")" +
                                        document + R"("></div>)");
        copyWeb->reply(document,
                       R"(var offer_details={"content":"<img src=\")" + picture + R"(\">"};)");
        copyWeb->reply(picture, market::jpegPicture("desc"));
        copyWeb->reply("https://img.example.test/sale.jpg", market::gifPicture("sale"));
    }
    writtenWeb.reply(main, market::gifPicture("main"));
    web.fail(main, OutcomeKind::ServerError);

    // The other copy runs to its row while this one, its description picture written, waits for
    // its main picture.
    FakeJob writtenJob = job;
    RunContext writtenRun = run; // the same run: the same count of files in use
    writtenRun.web = &writtenWeb;
    web.beforeAnswer = [&](std::string_view url) {
        if (url == main)
            makeItemEngineFactory([&] { return writtenRun; })(writtenRun.options)()->copyItem(
                writtenJob, ItemTask{2, 2, 2, "42", "collected"});
    };
    copy();
    EXPECT_TRUE(job.rows.empty());
    ASSERT_EQ(writtenJob.rows.size(), 1u);

    const std::vector<std::filesystem::path> described =
        descriptionPictureFiles(writtenJob.rows[0]);
    ASSERT_EQ(described.size(), 1u);
    EXPECT_TRUE(pictureFileProblems(1, described[0]).empty());
    // The written copy's sale and main pictures; the failed copy's own are gone.
    EXPECT_EQ(filesInFolder(), 3u); // with the description's folder
}

TEST_F(ItemCopyEngineTest, AStoppedItemIsNeitherLoggedNorReported) {
    web.reply(itemAddress, itemPage("连衣裙"));
    job.stopAfterProceeds = 1;
    copy();
    EXPECT_TRUE(job.rows.empty());
    EXPECT_TRUE(job.failures.empty());
}

} // namespace
} // namespace caskwell
