/*
 * Checks two date helpers. logTime writes a std::tm as a Chinese date and time and drops the
 * trailing zero parts. readDate, formatDate and addDays read several written date forms, print
 * them as year-month-day and step whole days across month ends.
 */
#include "text/dates.h"
#include "text/log_time.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(LogTime, LeavesOutTrailingZeroParts) {
    struct Case {
        int hour, minute, second;
        std::string text;
    };
    const std::vector<Case> cases{
        {9, 16, 33, "2018年6月7日9时16分33秒"},
        {9, 0, 5, "2018年6月7日9时0分5秒"},
        {9, 16, 0, "2018年6月7日9时16分"},
        {9, 0, 0, "2018年6月7日9时"},
        {0, 0, 0, "2018年6月7日"},
        {0, 5, 0, "2018年6月7日0时5分"},
    };
    for (const auto& c : cases) {
        std::tm t{};
        // tm_year counts years from 1900 and tm_mon counts months from zero, so these fields give
        // the seventh of June, 2018.
        t.tm_year = 118;
        t.tm_mon = 5;
        t.tm_mday = 7;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(logTime(t), c.text);
    }
}

TEST(Dates, ReadFormatAndAdd) {
    struct Case {
        std::string text;
        std::string formatted;
    };
    const std::vector<Case> cases{
        {"2016-03-05", "2016-03-05"},
        {"2016/3/5", "2016-03-05"},
        {"2016.03.05", "2016-03-05"},
        {"2016年3月5日", "2016-03-05"},
        {" 2016-08-31 12:00", "2016-08-31"},
        {"2016-02-30", ""},
        {"abc", ""},
        {"2016-13-01", ""},
        {"", ""},
    };
    // readDate accepts dashes, slashes, dots or 年月日, skips a leading space and ignores a trailing
    // time. An impossible day or month, or no date at all, formats as an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(readDate(c.text)), c.formatted) << c.text;
    EXPECT_EQ(formatDate(addDays({2016, 8, 31}, 8)), "2016-09-08");
    EXPECT_EQ(formatDate(addDays({2016, 8, 31}, 1)), "2016-09-01");
    EXPECT_EQ(formatDate(addDays({2016, 2, 28}, 1)), "2016-02-29");
}

} // namespace
} // namespace caskwell
