/*
 * Checks readFileBytes. A regular file yields all its bytes and an empty file an empty string. A
 * missing path, a directory, or a file that opens but cannot be read yields nullopt.
 */
#include "files/file_read.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace caskwell {
namespace {

TEST(FileRead, GivesTheBytesOfAFileAndNothingForWhatIsNoReadableFile) {
    testing::TempFolder temp;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(temp.path() / name, std::ios::binary) << bytes;
        return temp.path() / name;
    };
    std::string big(200000, 'x');
    // A NUL byte deep inside a 200000-byte file checks that large binary content comes back whole
    // and is not cut at the NUL.
    big[123456] = '\0';
    struct Case {
        std::filesystem::path path;
        std::optional<std::string> bytes;
    };
    // The last three cases each fail differently: no file, a directory, and a file whose read
    // fails.
    const std::vector<Case> cases{
        {write("list.txt", "a||1||2||b\r\n"), "a||1||2||b\r\n"},
        {write("empty.txt", ""), ""},
        {write("big.bin", big), big},
        {temp.path() / "missing.txt", std::nullopt},
        {temp.path(), std::nullopt},
        {"/proc/self/mem", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readFileBytes(c.path), c.bytes) << c.path;
}

} // namespace
} // namespace caskwell
