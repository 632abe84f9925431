/*
 * Reads, checks, prints and shifts calendar dates, leaving month lengths and leap years to
 * std::chrono. readDate reads year, month and day in turn through readField and skipSeparator,
 * which share one position, and keeps the result only if isValidDate accepts it.
 */
#include "text/dates.h"

#include "text/text_split.h"

#include <chrono>
#include <cstdio>

namespace caskwell {

namespace {

std::chrono::year_month_day toYmd(const CalendarDate& date) {
    return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
           std::chrono::day{static_cast<unsigned>(date.day)};
}

// Reads the digits at `pos`, at most `maxDigits` of them; -1 when there are none.
int readField(std::string_view text, std::size_t& pos, int maxDigits) {
    // Leading zeros count as digits, so "06" gives 6; "20180" stops after four digits with pos on
    // the "0".
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

bool skipSeparator(std::string_view text, std::size_t& pos, std::string_view chineseMark) {
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '/' || text[pos] == '.')) {
        ++pos;
        return true;
    }
    if (text.substr(pos).starts_with(chineseMark)) {
        pos += chineseMark.size();
        return true;
    }
    return false;
}

} // namespace

bool isValidDate(const CalendarDate& date) {
    // The range check runs before chrono sees the values, and the four-digit year keeps
    // formatDate's output at ten characters. ok() then rejects days the month lacks: 2019-02-29
    // fails, 2020-02-29 passes.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > 31)
        return false;
    return toYmd(date).ok();
}

std::string formatDate(const std::optional<CalendarDate>& date) {
    if (!date || !isValidDate(*date))
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date->year, date->month, date->day);
    return buffer;
}

std::optional<CalendarDate> readDate(std::string_view text) {
    const std::string trimmed = trimText(text);
    const std::string_view t = trimmed;
    std::size_t pos = 0;
    CalendarDate date;
    date.year = readField(t, pos, 4);
    if (date.year < 0 || !skipSeparator(t, pos, "年"))
        return std::nullopt;
    date.month = readField(t, pos, 2);
    if (date.month < 0 || !skipSeparator(t, pos, "月"))
        return std::nullopt;
    date.day = readField(t, pos, 2);
    // Nothing after the day is checked, so "2018年6月7日" and "2018-06-07 09:16" both give
    // 2018-06-07.
    if (date.day < 0 || !isValidDate(date))
        return std::nullopt;
    return date;
}

CalendarDate addDays(const CalendarDate& date, int days) {
    // Going through days since the epoch carries across months and years: 2020-02-28 plus 2 gives
    // 2020-03-01.
    const std::chrono::sys_days shifted =
        std::chrono::sys_days{toYmd(date)} + std::chrono::days{days};
    const std::chrono::year_month_day ymd{shifted};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

} // namespace caskwell
