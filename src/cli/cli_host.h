#pragma once
// The copy job's host on a terminal: the log goes to standard output, one line per log line;
// messages go to standard error; the wizard's choices were made by flags before the start.

#include "job/job_host.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

class CliHost : public JobHost {
public:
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

    std::optional<JobCounts> completion() const;
    // Called before each log line reaches the terminal, so a progress bar can step aside.
    void setBeforeOutput(std::function<void()> beforeOutput);

private:
    mutable std::mutex mutex_;
    std::optional<JobCounts> completion_;
    std::function<void()> beforeOutput_;
};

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

} // namespace caskwell
