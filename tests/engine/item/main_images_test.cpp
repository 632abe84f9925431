/*
 * Checks the main-image phase. mainImageAddresses reads original addresses from the gallery's
 * data-imgs attributes, and downloadMainImages fetches up to five of them. Each picture is written
 * as a 32-character name with the output mode's extension, and a "name:1:position:" entry is
 * appended to the record's picture text while each step is logged. swapMainImages exchanges the
 * positions of the first and third main images. The fake web hands out bodies in order, so its
 * request count shows where a phase stopped.
 */
#include "engine/item/main_images.h"

#include "market/sample_pictures.h"
#include "rules/page_rules.h"
#include "support/fake_job.h"
#include "support/fake_web.h"
#include "support/temp_folder.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace caskwell {
namespace {

using testing::plainEnvironment;

using market::bmpPicture;
using market::gifPicture;
using testing::FakeJob;
using testing::FakeWeb;
using testing::TempFolder;

// Each list item carries a preview and an original address numbered from 1, and only the originals
// are expected back.
std::string galleryPage(int images) {
    std::string page = "<ul>";
    for (int i = 1; i <= images; ++i)
        page += R"(<li data-imgs='{"preview":"p)" + std::to_string(i) +
                R"(.jpg","original":"https://img.example.test/o)" + std::to_string(i) +
                R"(.jpg"}'>)";
    return page + "</ul>";
}

TEST(MainImagesTest, AtMostFiveAddressesInPageOrder) {
    struct Case {
        int images;
        std::size_t expected;
    };
    // Eight gallery images give five addresses, the first five in page order, and an empty gallery
    // gives none.
    for (const Case& c : std::vector<Case>{{0, 0}, {2, 2}, {5, 5}, {8, 5}}) {
        SCOPED_TRACE(c.images);
        const std::vector<std::string> addresses =
            mainImageAddresses(*shippedRules(), RegexSubject(galleryPage(c.images)));
        ASSERT_EQ(addresses.size(), c.expected);
        for (std::size_t i = 0; i < addresses.size(); ++i)
            EXPECT_EQ(addresses[i], "https://img.example.test/o" + std::to_string(i + 1) + ".jpg");
    }
}

TEST(MainImagesTest, DownloadsIntoTheImageFolder) {
    struct Case {
        OutputMode mode;
        std::string extension;
    };
    for (const Case& c :
         std::vector<Case>{{OutputMode::Taobao, ".tbi"}, {OutputMode::Biz, ".ali"}}) {
        SCOPED_TRACE(c.extension);
        TempFolder folder;
        FakeJob job;
        job.folder = folder.path().string();
        job.mode = c.mode;
        ItemWork work;
        work.task = {1, 2, 6, "556677", ""};
        work.record.title = "连衣裙";
        // The existing sale entry must stay first, with the main-image entries appended after it.
        work.record.picture = "sale:2:0:红|;";
        work.pageText = galleryPage(8);
        const std::vector<std::string> bodies = {gifPicture("1"), bmpPicture("2"), gifPicture("3"),
                                                 gifPicture("4"), bmpPicture("5")};
        FakeWeb web(bodies);
        EXPECT_TRUE(downloadMainImages(job, plainEnvironment(&web), work).ok());

        EXPECT_EQ(web.requests().size(), 5u);
        // One sale entry plus five main images gives six entries.
        const std::vector<std::string> entries = splitText(work.record.picture, "|;");
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(entries[0], "sale:2:0:红");
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const std::string& entry = entries[i + 1];
            // Each entry is a 32-character file name, then ":1:" and a position counted from 0,
            // and the file with that name holds exactly the downloaded bytes.
            EXPECT_EQ(entry.substr(32), ":1:" + std::to_string(i) + ":");
            const std::filesystem::path file = folder.path() / (entry.substr(0, 32) + c.extension);
            EXPECT_EQ(testing::fileBytes(file), bodies[i]);
        }
        EXPECT_EQ(work.imageFiles.size(), 5u);

        // The log has a start line for item 2 of 6, one line per image numbered from 1, and a
        // finish line.
        std::vector<std::string> expectedLog = {"  开始下载 第：2/6  个宝贝   宝贝主图数据！\r\n"};
        for (int i = 1; i <= 5; ++i)
            expectedLog.push_back("  正在下载 第：" + std::to_string(i) +
                                  "  张 宝贝主图数据... \r\n");
        expectedLog.push_back("  下载完毕 第：2/6  个宝贝   宝贝主图数据！\r\n");
        EXPECT_EQ(job.logWithoutTime(), expectedLog);
    }
}

TEST(MainImagesTest, PictureThatIsNoFileEndsThePhase) {
    struct Case {
        const char* name;
        Download third;
        OutcomeKind kind;
    };
    const std::string third = "https://img.example.test/o3.jpg";
    // The third download fails in each case: an HTML or empty body is not a picture, a GIF cut to
    // 20 bytes is not whole, and a server error passes through. The outcome names the third
    // address, there is no fourth request, and only the two earlier files are kept.
    const std::vector<Case> cases = {
        {"not a picture", {"<html>", {}}, OutcomeKind::NotPicture},
        {"empty", {"", {}}, OutcomeKind::NotPicture},
        {"cut picture", {gifPicture("3").substr(0, 20), {}}, OutcomeKind::PictureNotWhole},
        {"failed download",
         {"", outcomeOf(OutcomeKind::ServerError, third)},
         OutcomeKind::ServerError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FakeJob job;
        job.folder = folder.path().string();
        ItemWork work;
        work.pageText = galleryPage(5);
        FakeWeb web({gifPicture("1"), bmpPicture("2"), gifPicture("4")});
        web.reply(third, c.third);
        const Outcome outcome = downloadMainImages(job, plainEnvironment(&web), work);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.address, third);
        EXPECT_EQ(web.requests().size(), 3u);
        EXPECT_EQ(work.imageFiles.size(), 2u);
    }
}

TEST(MainImagesTest, SameItemTwiceGetsNewNames) {
    TempFolder folder;
    FakeJob job;
    job.folder = folder.path().string();
    std::vector<std::string> pictures;
    for (int round = 0; round < 2; ++round) {
        ItemWork work;
        work.task.offerId = "1";
        work.pageText = galleryPage(1);
        FakeWeb web({gifPicture("x")});
        EXPECT_TRUE(downloadMainImages(job, plainEnvironment(&web), work).ok());
        pictures.push_back(work.record.picture);
    }
    // The offer id and the picture bytes are the same both times, yet the entries differ because
    // each name takes in a new stamp.
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST(MainImagesTest, StopEndsThePhaseBetweenDownloads) {
    TempFolder folder;
    FakeJob job;
    job.folder = folder.path().string();
    // The phase stops after two downloads: only two requests are made, and two entries are
    // recorded.
    job.stopAfterProceeds = 2;
    ItemWork work;
    work.pageText = galleryPage(4);
    FakeWeb web({gifPicture("1"), gifPicture("2")});
    EXPECT_EQ(downloadMainImages(job, plainEnvironment(&web), work).kind, OutcomeKind::Stopped);
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(splitText(work.record.picture, "|;").size(), 2u);
}

TEST(MainImagesTest, SwapExchangesTheFirstAndThirdMainImages) {
    const std::string a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    const std::string b = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
    const std::string c = "cccccccccccccccccccccccccccccccc";
    const std::string d = "dddddddddddddddddddddddddddddddd";
    const std::string s = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee";
    struct Case {
        const char* name;
        std::string picture;
        std::string swapped;
    };
    // Only the position numbers of the first and third ":1:" entries trade places, while names and
    // entry order stay. With fewer than three main images, nothing changes. Sale entries (":2:")
    // stay as written, even when their value looks like a position or holds ###.
    const std::vector<Case> cases = {
        {"four main images", a + ":1:0:|;" + b + ":1:1:|;" + c + ":1:2:|;" + d + ":1:3:|;",
         a + ":1:2:|;" + b + ":1:1:|;" + c + ":1:0:|;" + d + ":1:3:|;"},
        {"two main images stay", a + ":1:0:|;" + b + ":1:1:|;", a + ":1:0:|;" + b + ":1:1:|;"},
        {"sale entries before the main images stay",
         s + ":2:0:1627207:28320|;" + a + ":1:0:|;" + b + ":1:1:|;" + c + ":1:2:|;",
         s + ":2:0:1627207:28320|;" + a + ":1:2:|;" + b + ":1:1:|;" + c + ":1:0:|;"},
        {"a sale value that looks like a position", s + ":2:0:比例1:24|;" + a + ":1:0:|;",
         s + ":2:0:比例1:24|;" + a + ":1:0:|;"},
        {"a sale value with ### stays",
         s + ":2:0:###|;" + a + ":1:0:|;" + b + ":1:1:|;" + c + ":1:2:|;",
         s + ":2:0:###|;" + a + ":1:2:|;" + b + ":1:1:|;" + c + ":1:0:|;"},
        {"empty picture", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swapMainImages(c.picture), c.swapped);
    }
}

} // namespace
} // namespace caskwell
