#pragma once
// The copy job's host on a terminal: the log goes to the home's day log and to standard output,
// one line per log line; messages go to both, on standard error; the wizard's choices were made
// by flags before the start.

#include "job/job_host.h"
#include "session/day_log.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

class CliHost : public JobHost {
public:
    explicit CliHost(DayLog& log) : log_(log) {}

    void appendLog(const std::string& text) override;
    void setItemCount(std::size_t) override {}
    void setIdleControls() override {}
    void setRunningControls() override {}
    void showCompletionWindow(const JobCounts& counts) override;
    void showMessage(const std::string& text, const std::string& title) override;
    WizardOutcome showWizard() override { return WizardOutcome::Confirmed; }
    void showLoginBrowser() override {}
    StopAnswer askStop() override { return StopAnswer::Yes; }
    void clearPastedLines() override {}
    std::string desktopDirectory() override;
    void itemFinished(const ItemOutcome& outcome) override;
    // Says on standard error, once per check, where to pass it and that the job waits.
    void securityCheckChanged(const std::optional<SecurityCheckSight>& check) override;

    std::optional<JobCounts> completion() const;
    // The items of the job that were not copied, in list order.
    std::vector<ItemOutcome> failedItems() const;
    // How long the job waits for a security check before it stops (--check-wait; 0: without a
    // limit), as the line that tells of a check says.
    void setCheckWait(std::chrono::seconds wait) { checkWait_ = wait; }
    // When the security check that stands began; none while none does.
    std::optional<std::chrono::steady_clock::time_point> securityCheckSince() const;
    // Called before each log line reaches the terminal, so a progress bar can step aside.
    void setBeforeOutput(std::function<void()> beforeOutput);

private:
    DayLog& log_;
    mutable std::mutex mutex_;
    std::optional<JobCounts> completion_;
    std::vector<ItemOutcome> failed_;
    std::function<void()> beforeOutput_;
    std::chrono::seconds checkWait_{0};
    std::optional<std::chrono::steady_clock::time_point> checkSince_;
};

// The line on standard error when the job begins to wait for a security check: the address to
// open, and how long the job waits (`wait` 0: without a limit).
std::string securityCheckLine(const SecurityCheckSight& check, std::chrono::seconds wait);

// The line of a failed item on standard error, as the window's list of failed items shows it:
// "失败：第 3 个宝贝 600000000011 标题：没有标题".
std::string failedItemLine(const ItemOutcome& item);

// A log text as terminal lines: every "\r\n" becomes "\n".
std::string terminalLines(std::string_view logText);

// A message of the job as a terminal user reads it: what speaks of the window gets command-line
// wording.
std::string terminalMessage(std::string_view text);

// With --quiet only the log lines that tell of a failure or of the run's outcome reach the
// terminal; messages and the summary always do.
void setQuietLog(bool quiet);
bool quietLog();
bool shownWhenQuiet(std::string_view logLine);

// A log text of the run: into the day log, and to standard output unless --quiet holds it back.
void writeRunLog(DayLog& log, std::string_view text);

// With --verbose each request the run makes is told on standard error and in the day log.
void setVerboseLog(bool verbose);
bool verboseLog();

// While it lives, and only with --verbose: every request's line (request_trace.h) goes to
// standard error and to `log`.
class RequestTracing {
public:
    explicit RequestTracing(DayLog& log);
    ~RequestTracing();
    RequestTracing(const RequestTracing&) = delete;
    RequestTracing& operator=(const RequestTracing&) = delete;
};

} // namespace caskwell
