/*
 * Checks writePackage, which writes package bytes to a path and returns a Result carrying a reason
 * on failure. The tests require that a failed write leaves any existing file as it was and leaves
 * no extra file in the folder. Also checked are packageBytes, which picks the encoder by output
 * mode, and the log lines writeLogLines gives for success and failure. Each fixture test gets its
 * own temporary folder, and filesInFolder counts its entries to catch leftovers.
 */
#include "package/package_writer.h"

#include "package/biz_package.h"
#include "package/taobao_package.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace caskwell {
namespace {

namespace fs = std::filesystem;

class PackageWriterTest : public ::testing::Test {
protected:
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    testing::TempFolder temp_;
    // Declared after temp_ because members initialise in declaration order, so the folder already
    // exists when its path is read.
    const fs::path folder_ = temp_.path();
};

TEST_F(PackageWriterTest, WritesTheBytesAndLeavesNoTemporaryFile) {
    const std::string path = (folder_ / "aliT-3097.csv").string();
    // Seven bytes including a NUL and a CRLF. The write must keep every byte, with no line-end
    // change and no stop at the zero.
    const std::string bytes("ab\0\r\ncd", 7);
    const Result<void> result = writePackage(path, bytes);
    EXPECT_TRUE(result);
    EXPECT_EQ(testing::fileBytes(path), bytes);
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PackageWriterTest, ReplacesAnExistingPackage) {
    const std::string path = (folder_ / "goods.csv").string();
    // The old file is longer than the new bytes, so any leftover tail would show.
    std::ofstream(path) << "an older and much longer package";
    ASSERT_TRUE(writePackage(path, "new"));
    EXPECT_EQ(testing::fileBytes(path), "new");
}

TEST_F(PackageWriterTest, MissingFolderIsAFailureWithItsReason) {
    const std::string path = (folder_ / "missing" / "goods.csv").string();
    const Result<void> result = writePackage(path, "rows");
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.reason().empty());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(PackageWriterTest, FullDiskLeavesTheExistingPackageIntact) {
    const std::string path = (folder_ / "goods.csv").string();
    std::ofstream(path) << "old rows";
    // A file size limit makes the write fail part-way, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result<void> result = writePackage(path, std::string(4096, 'x'));
    // Limit and handler are restored before any ASSERT, which would return early and leave them
    // set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(result);
    EXPECT_FALSE(result.reason().empty());
    // The old package is still whole, and no partly written file remains beside it.
    EXPECT_EQ(testing::fileBytes(path), "old rows");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PackageWriterTest, PathOfAFolderIsAFailureThatLeavesItAlone) {
    const fs::path target = folder_ / "goods.csv";
    fs::create_directories(target);
    std::ofstream(target / "keep.txt") << "old";
    // A directory at the target path must make the write fail and keep the directory's contents.
    const Result<void> result = writePackage(target.string(), "new rows");
    EXPECT_FALSE(result);
    EXPECT_EQ(testing::fileBytes(target / "keep.txt"), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(PackageWriterTest, EmptyPathIsAFailure) {
    const Result<void> result = writePackage("", "rows");
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.reason().empty());
}

TEST(PackageBytes, FollowsTheOutputMode) {
    EXPECT_EQ(packageBytes(OutputMode::Taobao, ""), taobaoPackageBytes(""));
    EXPECT_EQ(packageBytes(OutputMode::Biz, ""), bizPackageBytes(""));
}

TEST(WriteLogLines, SuccessGivesTwoLinesFailureOne) {
    const std::string path = "/home/u/Desktop/Tamberly生成数据包/aliT-3097.csv";
    const std::vector<std::string> success = writeLogLines({}, path);
    ASSERT_EQ(success.size(), 2u);
    EXPECT_TRUE(success[0].ends_with(" 文件写成功！\r\n"));
    EXPECT_TRUE(success[1].ends_with(" 数据包存放位置" + path + "\r\n"));

    // A failure gives a single line with the path and the reason after a full-width colon, and no
    // success line.
    const std::vector<std::string> failure =
        writeLogLines(Failure{"No such file or directory"}, path);
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_TRUE(failure[0].ends_with(" 文件写失败！" + path + "：No such file or directory\r\n"));
    EXPECT_EQ(failure[0].find("文件写成功"), std::string::npos);
}

} // namespace
} // namespace caskwell
