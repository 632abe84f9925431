/*
 * Turns broken-down local time fields into a signed count of seconds, measured from a fixed
 * instant in the year 3000, using the civil calendar of std::chrono.
 */
#include "text/time_stamp.h"

#include <chrono>

namespace caskwell {

namespace {

long long secondsOf(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    // Days since 1970-01-01 times 86400, plus the time of day. No time zone is applied to either
    // operand, so the difference is a pure wall-clock difference.
    return date.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

} // namespace

std::string timeStampText(const std::tm& t) {
    const long long now =
        secondsOf(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // Any time before the reference instant gives a negative count, so the text starts with a
    // minus sign.
    return std::to_string(now - secondsOf(3000, 1, 1, 8, 0, 0));
}

} // namespace caskwell
