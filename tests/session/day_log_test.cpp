/*
 * Tests the daily log files: removing old dated logs against a fixed today, appending whole lines
 * to today's file across two runs, and a log whose folder can't be made, which writes nothing.
 */
#include "session/day_log.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace caskwell {
namespace {

using testing::TempFolder;

TEST(DayLogTest, KeepsTheLastThirtyDaysAndNothingElseGoes) {
    TempFolder folder;
    const CalendarDate today{2026, 3, 10};
    struct Case {
        const char* name;
        bool kept;
    };
    // Today counts as the first of the 30 days. February 9 is 29 days before March 10 in 2026 and
    // stays; February 8 and earlier go. Names that break the log's exact pattern stay whatever
    // their date: a one-digit month or day, month 13, another prefix or another extension.
    const std::vector<Case> cases{
        {"caskwell-2026-03-10.log", true},
        {"caskwell-2026-02-09.log", true}, // the 30th day back, across February
        {"caskwell-2026-02-08.log", false},
        {"caskwell-2025-12-31.log", false},
        {"caskwell-2020-1-1.log", true}, // not a name the log gives
        {"caskwell-2020-13-01.log", true},
        {"notes-2020-01-01.log", true},
        {"caskwell-2020-01-01.txt", true},
    };
    for (const Case& c : cases)
        testing::writeBytes(folder.path() / c.name, "x");
    removeOldDayLogs(folder.path(), today);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder.path() / c.name), c.kept) << c.name;
}

TEST(DayLogTest, AppendsWholeLinesToTodaysFile) {
    TempFolder folder;
    const std::filesystem::path logs = folder.path() / "state" / "logs";
    {
        DayLog log(logs);
        EXPECT_EQ(log.folder(), logs);
        // A "\r\n" end is written as "\n", a text with no line end gets one, and an empty text
        // adds nothing.
        log.append("2026年3月10日9时 开始\r\n第二行\r\n");
        log.append("无行尾");
        log.append("");
    }
    // A second log on the same folder appends to today's file instead of starting it again.
    DayLog again(logs);
    again.append("下次运行\n");
    // The log names its file by the real local date, so the expected file comes from localToday().
    EXPECT_EQ(testing::fileBytes(dayLogFile(logs, localToday())),
              "2026年3月10日9时 开始\n第二行\n无行尾\n下次运行\n");
}

TEST(DayLogTest, AFolderThatCannotBeMadeWritesNothing) {
    TempFolder folder;
    testing::writeBytes(folder.path() / "file", "x");
    // The path runs through a regular file, so the folder can't be created. folder() is then
    // empty, and append leaves that file untouched.
    DayLog log(folder.path() / "file" / "logs");
    EXPECT_TRUE(log.folder().empty());
    log.append("行\n");
    EXPECT_EQ(testing::fileBytes(folder.path() / "file"), "x");
}

} // namespace
} // namespace caskwell
