#pragma once
// The operation log kept on disk, for a user to send when something went wrong: every line a run
// logs goes to the file of its day (caskwell-YYYY-MM-DD.log) in the home's log folder, and the
// day files older than the last 30 days are removed when a log is opened. The lines carry what
// the window's log shows; the account's cookies, token and passwords are never among them.

#include "text/dates.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace caskwell {

inline constexpr int dayLogDaysKept = 30;

// The file of `day` in `folder`.
std::filesystem::path dayLogFile(const std::filesystem::path& folder, const CalendarDate& day);

// Removes the day files of `folder` dated before the last dayLogDaysKept days up to `today`;
// other files stay.
void removeOldDayLogs(const std::filesystem::path& folder, const CalendarDate& today);

// The local date now.
CalendarDate localToday();

class DayLog {
public:
    // No folder: nothing is written (a home whose log folder cannot be made).
    DayLog() = default;
    // Creates the folder and removes the old day files.
    explicit DayLog(std::filesystem::path folder);

    // Appends whole log lines ("\r\n" or "\n" at their ends) to today's file, each ending in
    // "\n". Any thread; a line that cannot be written is lost, never the run.
    void append(std::string_view text);

    // Empty when nothing is written.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::mutex mutex_;
    std::filesystem::path folder_;
    std::string openDay_; // the date of the open file, "YYYY-MM-DD"
    std::ofstream file_;
};

} // namespace caskwell
