/*
 * Keeps one log file per local day in a folder, each named from a prefix, the date and a suffix.
 * The constructor makes the folder and prunes old day files once. append reopens the file under
 * the lock whenever the date changes, so lines written across midnight go to the new day's file.
 */
#include "session/day_log.h"

#include "text/text_search.h"

#include <ctime>
#include <system_error>

namespace caskwell {

namespace {

constexpr std::string_view namePrefix = "caskwell-";
constexpr std::string_view nameSuffix = ".log";

} // namespace

std::filesystem::path dayLogFile(const std::filesystem::path& folder, const CalendarDate& day) {
    return folder / (std::string(namePrefix) + formatDate(day) + std::string(nameSuffix));
}

void removeOldDayLogs(const std::filesystem::path& folder, const CalendarDate& today) {
    // With 30 days kept this is today minus 29 days, so today and the 29 days before it stay.
    const std::string firstKept = formatDate(addDays(today, 1 - dayLogDaysKept));
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(namePrefix) || !name.ends_with(nameSuffix))
            continue;
        // The date is the text between prefix and suffix. The later check compares dates as
        // fixed-width YYYY-MM-DD strings, and in that form string order is date order.
        const std::string_view date = std::string_view(name).substr(
            namePrefix.size(), name.size() - namePrefix.size() - nameSuffix.size());
        const std::optional<CalendarDate> day = readDate(date);
        // Only the names this log gives: a date as formatDate writes it.
        if (!day || formatDate(day) != date || formatDate(day) >= firstKept)
            continue;
        std::error_code removeError;
        // The removal has its own error code, so a file that cannot be removed does not end the
        // walk over the folder.
        std::filesystem::remove(it->path(), removeError);
    }
}

CalendarDate localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DayLog::DayLog(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return;
    removeOldDayLogs(folder, localToday());
    folder_ = std::move(folder);
}

void DayLog::append(std::string_view text) {
    if (folder_.empty() || text.empty())
        return;
    const CalendarDate today = localToday();
    const std::string day = formatDate(today);
    std::lock_guard lock(mutex_);
    // The day is compared and the file switched under the lock, so two threads crossing midnight
    // open the new file only once.
    if (day != openDay_) {
        file_.close();
        file_.clear();
        file_.open(dayLogFile(folder_, today), std::ios::binary | std::ios::app);
        openDay_ = day;
    }
    if (!file_.is_open())
        return;
    file_ << replaceAll(text, "\r\n", "\n");
    if (!text.ends_with('\n'))
        file_ << '\n';
    file_.flush();
}

} // namespace caskwell
