/*
 * Checks writeFileContent and replaceFileContent. writeFileContent reports through its out
 * parameter whether it created the file. It skips the write when the bytes on disk already match
 * and otherwise rewrites the file. New files take their mode from the umask, and
 * replaceFileContent can be given a mode that holds regardless of the umask.
 */
#include "files/file_replace.h"
#include "files/file_write.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

    // Setting the modification time an hour back makes an unneeded rewrite show up as a changed
    // time.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(file, old);
    ASSERT_TRUE(writeFileContent(file, "first picture", created));
    EXPECT_FALSE(created);
    EXPECT_EQ(std::filesystem::last_write_time(file), old); // not written again

    // Shorter, longer, same-length and empty contents must each replace the file.
    for (const char* bytes : {"first pictur", "first picture!", "other picture", ""}) {
        ASSERT_TRUE(writeFileContent(file, bytes, created));
        EXPECT_FALSE(created);
        EXPECT_EQ(testing::fileBytes(file), bytes);
    }
}

// Keeps only the permission bits, dropping the file-type bits.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(FileWrite, NewFilesFollowTheUmaskAndSecretsStayTheOwners) {
    TempFolder folder;
    // umask returns the old mask, which is restored at the end so later tests see the process's
    // usual mask.
    const mode_t before = ::umask(0);
    // New files start from 0666 less the mask: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
    for (const auto& [mask, expected] :
         {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
        ::umask(mask);
        const std::string name = std::to_string(mask);
        bool created = false;
        ASSERT_TRUE(writeFileContent(folder.path() / ("written" + name), "x", created));
        EXPECT_EQ(modeOf(folder.path() / ("written" + name)), expected) << std::oct << mask;
        ASSERT_TRUE(replaceFileContent(folder.path() / ("replaced" + name), "x"));
        EXPECT_EQ(modeOf(folder.path() / ("replaced" + name)), expected) << std::oct << mask;
        // The explicit 0600 holds even under mask 002, which would otherwise leave 0664.
        ASSERT_TRUE(replaceFileContent(folder.path() / ("secret" + name), "x", 0600));
        EXPECT_EQ(modeOf(folder.path() / ("secret" + name)), 0600u) << std::oct << mask;
    }
    ::umask(before);
}

} // namespace
} // namespace caskwell
