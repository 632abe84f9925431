/*
 * Checks writeImageFile, which writes image bytes to folder/name plus extension. It replaces an
 * existing file of the same name entirely, keeps embedded NUL bytes, and returns false without
 * writing when the folder is empty or missing.
 */
#include "engine/item/image_file.h"

#include "config/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace caskwell {
namespace {

using testing::TempFolder;

TEST(ImageFileTest, ReplacesAFileOfTheSameName) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "abc.tbi";
    // A longer old file shows that the new content replaces it whole rather than overwriting its
    // start.
    testing::writeBytes(file, "an older and longer image");
    EXPECT_TRUE(
        writeImageFile(folder.path().string(), "abc", ".tbi", std::string("\x89PNG\0x", 6)));
    EXPECT_EQ(testing::fileBytes(file), std::string("\x89PNG\0x", 6));
}

TEST(ImageFileTest, RefusesToWriteWithoutAFolder) {
    const std::string name = "caskwell-image-file-test-no-folder";
    EXPECT_FALSE(writeImageFile("", name, ".tbi", "x"));
    // An empty folder must not fall back to writing in the filesystem root.
    EXPECT_FALSE(std::filesystem::exists("/" + name + ".tbi"));
    EXPECT_FALSE(writeImageFile("/nonexistent/caskwell-folder", name, ".tbi", "x"));
}

} // namespace
} // namespace caskwell
