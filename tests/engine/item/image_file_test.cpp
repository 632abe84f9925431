/*
 * Checks writeImageFile, which writes picture bytes as folder/name plus extension, appends each
 * written path to the caller's used list and registers it with PictureFileUse. A later release
 * then deletes only the files those writes made. The cases cover replacing an existing file, a
 * write that fails, and a missing or empty folder.
 */
#include "engine/item/image_file.h"

#include "result/outcome_words.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace caskwell {
namespace {

using testing::TempFolder;

TEST(ImageFileTest, ReplacesAFileOfTheSameNameAndGivesUpOnlyWhatItMade) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "abc.tbi";
    // The older content is longer than the new bytes, so the equality check below also proves the
    // file was truncated and not partly overwritten.
    testing::writeBytes(file, "an older and longer image");
    PictureFileUse files;
    std::vector<std::filesystem::path> used;
    // The bytes are built with an explicit length of 6 so the embedded zero byte is kept, and the
    // write must store all six.
    EXPECT_TRUE(writeImageFile(folder.path().string(), "abc", ".tbi", std::string("\x89PNG\0x", 6),
                               files, used));
    EXPECT_EQ(testing::fileBytes(file), std::string("\x89PNG\0x", 6));
    EXPECT_TRUE(writeImageFile(folder.path().string(), "new", ".tbi", "x", files, used));
    // Both paths are listed in write order, including the one that replaced a file already there.
    ASSERT_EQ(used, (std::vector{file, folder.path() / "new.tbi"}));
    // new.tbi did not exist before its write, so release removes it. abc.tbi existed before the
    // run and stays.
    files.release(used);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.tbi"));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A disk that is full takes small writes into the cache and fails only when they go out.
TEST(ImageFileTest, AWriteThatFailsIsNoImage) {
    TempFolder folder;
    // The link makes the target a device that rejects every write for lack of space, while its
    // directory entry still looks like an ordinary name.
    std::filesystem::create_symlink("/dev/full", folder.path() / "full.tbi");
    PictureFileUse files;
    std::vector<std::filesystem::path> used;
    const Outcome full = writeImageFile(folder.path().string(), "full", ".tbi", "x", files, used);
    EXPECT_EQ(full.kind, OutcomeKind::NotWritten);
    // The outcome carries the full path of the file, which outcomeWords appends to the disk-full
    // message.
    EXPECT_EQ(full.address, (folder.path() / "full.tbi").string());
    EXPECT_EQ(outcomeWords(full), "文件无法写入磁盘（磁盘已满）：" + full.address);
    EXPECT_FALSE(writeImageFile(folder.path().string(), "full", ".tbi", std::string(1 << 20, 'x'),
                                files, used));
    // Given up, the file that was there before stays.
    files.release(used);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "full.tbi"));
}

TEST(ImageFileTest, RefusesToWriteWithoutAFolder) {
    const std::string name = "caskwell-image-file-test-no-folder";
    PictureFileUse files;
    std::vector<std::filesystem::path> used;
    // An empty folder must not fall back to the filesystem root: no /name.tbi appears and nothing
    // is recorded as used.
    EXPECT_FALSE(writeImageFile("", name, ".tbi", "x", files, used));
    EXPECT_FALSE(std::filesystem::exists("/" + name + ".tbi"));
    EXPECT_TRUE(used.empty());
    EXPECT_FALSE(writeImageFile("/nonexistent/caskwell-folder", name, ".tbi", "x", files, used));
}

} // namespace
} // namespace caskwell
