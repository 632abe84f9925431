#include "files/file_write.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace caskwell {
namespace {

using testing::TempFolder;

TEST(FileWrite, CreatesReplacesAndLeavesTheSameBytesAlone) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "picture.jpg";
    bool created = false;
    ASSERT_TRUE(writeFileContent(file, "first picture", created));
    EXPECT_TRUE(created);

    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file, old);
    ASSERT_TRUE(writeFileContent(file, "first picture", created));
    EXPECT_FALSE(created);
    EXPECT_EQ(std::filesystem::last_write_time(file), old); // not written again

    for (const char* bytes : {"first pictur", "first picture!", "other picture", ""}) {
        ASSERT_TRUE(writeFileContent(file, bytes, created));
        EXPECT_FALSE(created);
        EXPECT_EQ(testing::fileBytes(file), bytes);
    }
}

} // namespace
} // namespace caskwell
