/*
 * Builds the log-line date-time text from a broken-down time, writing the time only as far as its
 * last non-zero part.
 */
#include "text/log_time.h"

namespace caskwell {

std::string logTime(const std::tm& t) {
    std::string out = std::to_string(t.tm_year + 1900) + "年" + std::to_string(t.tm_mon + 1) +
                      "月" + std::to_string(t.tm_mday) + "日";
    // Each cut keeps every earlier part: 9:00:33 prints "9时0分33秒", while 9:16:00 prints "9时16分".
    if (t.tm_sec != 0)
        return out + std::to_string(t.tm_hour) + "时" + std::to_string(t.tm_min) + "分" +
               std::to_string(t.tm_sec) + "秒";
    if (t.tm_min != 0)
        return out + std::to_string(t.tm_hour) + "时" + std::to_string(t.tm_min) + "分";
    if (t.tm_hour != 0)
        return out + std::to_string(t.tm_hour) + "时";
    return out;
}

std::string logTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return logTime(local);
}

} // namespace caskwell
