#pragma once
// Calendar dates as the food-safety parameters write them.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isValidDate(const CalendarDate& date);

// "YYYY-MM-DD"; the empty text for no date or an invalid one.
std::string formatDate(const std::optional<CalendarDate>& date);

// A date read from text: year, month and day separated by "-", "/" or ".", or written with
// "年", "月" and "日"; anything after the day (a time of day) is ignored.
std::optional<CalendarDate> readDate(std::string_view text);

// The date `days` whole days later (earlier for a negative count).
CalendarDate addDays(const CalendarDate& date, int days);

} // namespace caskwell
