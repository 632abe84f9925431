/*
 * Tests the helpers that name a new package. timeStampText turns a local std::tm into a signed
 * count of seconds measured from a zero point in the year 3000. defaultPackagePath creates a fixed
 * folder under the given desktop and names the package with a prefix chosen by its flag plus that
 * stamp. It moves to a "-2" name when an earlier run left anything under the first name.
 * imageFolderFor gives the picture folder that belongs to a package path.
 */
#include "job/default_package_path.h"

#include "support/temp_folder.h"
#include "text/time_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace caskwell {
namespace {

// Only the date and time fields are set. tm_year counts from 1900 and tm_mon from zero, so
// 2018-06-07 becomes tm_year 118 and tm_mon 5; tm_isdst stays 0.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(DefaultPackagePath, TimeStampCountsSecondsToTheYear3000) {
    const std::string june2018 = timeStampText(localTime(2018, 6, 7, 9, 16, 33));
    EXPECT_EQ(june2018.size(), 12u); // the sign and eleven digits
    // A 2018 moment lies about 3.1e10 seconds before the zero point, which is why the text is
    // negative and eleven digits long.
    EXPECT_TRUE(june2018.starts_with("-3097")) << june2018;
    // With these fields, zero falls at 08:00 on the first day of 3000 rather than at midnight, and
    // one second earlier gives "-1".
    EXPECT_EQ(timeStampText(localTime(3000, 1, 1, 8, 0, 0)), "0");
    EXPECT_EQ(timeStampText(localTime(3000, 1, 1, 7, 59, 59)), "-1");
}

TEST(DefaultPackagePath, BuildsTheFolderAndTheName) {
    const testing::TempFolder folder;
    const std::filesystem::path desktop = folder.path() / "Desktop";
    const std::tm now = localTime(2018, 6, 7, 9, 16, 33);
    // The result joins desktop, folder, prefix and stamp with forward slashes, and the call
    // creates the folder as a side effect.
    const std::string taobao = defaultPackagePath(desktop.string(), false, now);
    EXPECT_EQ(taobao, desktop.string() + "/Tamberly生成数据包/aliT" + timeStampText(now) + ".csv");
    EXPECT_TRUE(std::filesystem::is_directory(desktop / "Tamberly生成数据包"));
    // The true flag picks the other prefix; the dash after it is the minus sign of the negative
    // stamp.
    EXPECT_TRUE(defaultPackagePath(desktop.string(), true, now).find("/aliS-") !=
                std::string::npos);
}

TEST(DefaultPackagePath, ASecondRunInTheSameSecondGetsANameOfItsOwn) {
    const std::tm now = localTime(2018, 6, 7, 9, 16, 33);
    // What a run leaves at its name: its package, the journal of a run cut short, its pictures.
    for (const std::string_view left : {".csv", ".csv.journal", "/picture.tbi"}) {
        const testing::TempFolder folder;
        const std::string desktop = (folder.path() / "Desktop").string();
        const std::string first = defaultPackagePath(desktop, false, now);
        // Drops the four characters of ".csv" to leave the name the leftovers are built on.
        const std::string stem = first.substr(0, first.size() - 4);
        // A picture leftover lives inside a folder named like the stem, so that folder must exist
        // before the file is written.
        if (left.starts_with('/'))
            std::filesystem::create_directories(stem);
        testing::writeBytes(stem + std::string(left), "x");
        EXPECT_EQ(defaultPackagePath(desktop, false, now), stem + "-2.csv") << left;
    }
}

TEST(DefaultPackagePath, ImageFolderIsThePathCutBeforeTheNamesFirstDot) {
    EXPECT_EQ(imageFolderFor("/out/goods.csv"), "/out/goods");
    // Only the file name's first dot counts: dots in folder names are ignored, and "goods.v2.csv"
    // stops at "goods".
    EXPECT_EQ(imageFolderFor("/out.d/goods.v2.csv"), "/out.d/goods");
    EXPECT_EQ(imageFolderFor("/out/goods"), "/out/goods");
}

} // namespace
} // namespace caskwell
