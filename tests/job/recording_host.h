/*
 * RecordingHost implements JobHost for tests. Calls that report something append to vectors or
 * raise counters, and the two questions return wizardAnswer and stopAnswer. Vector updates and the
 * getters share one mutex, and each getter returns a copy, so a test can read while job threads
 * keep calling. Counters are atomics and need no lock. wizardAnswer and stopAnswer are plain
 * fields, so a test sets them before the job runs.
 */
#pragma once
// A job host without windows: it records what the job asks for and answers from a script.

#include "job/job_host.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace caskwell::testing {

class RecordingHost : public JobHost {
public:
    explicit RecordingHost(std::string desktop) : desktop_(std::move(desktop)) {}

    // Entries keep the order in which calls took the lock.
    void appendLog(const std::string& text) override {
        std::lock_guard lock(mutex_);
        log_.push_back(text);
    }
    void setItemCount(std::size_t count) override { itemCount = count; }
    void setIdleControls() override { ++idleControls; }
    void setRunningControls() override { ++runningControls; }
    void showCompletionWindow(const JobCounts& counts) override {
        std::lock_guard lock(mutex_);
        completions_.push_back(counts);
    }
    void showPackagePath(const std::optional<std::string>& path) override {
        std::lock_guard lock(mutex_);
        shownPaths_.push_back(path);
    }
    void showMessage(const std::string& text, const std::string& title) override {
        std::lock_guard lock(mutex_);
        // Title and text are joined with "|", title first, so a test compares one string per
        // message.
        messages_.push_back(title + "|" + text);
    }
    WizardOutcome showWizard() override {
        ++wizardShown;
        return wizardAnswer;
    }
    void showLoginBrowser() override { ++loginBrowserShown; }
    StopAnswer askStop() override { return stopAnswer; }
    void clearPastedLines() override { ++pastedLinesCleared; }
    std::string desktopDirectory() override { return desktop_; }
    void itemFinished(const ItemOutcome& outcome) override {
        std::lock_guard lock(mutex_);
        outcomes_.push_back(outcome);
    }
    void securityCheckChanged(const std::optional<SecurityCheckSight>& check) override {
        std::lock_guard lock(mutex_);
        securityChecks_.push_back(check);
    }

    // The copy is taken under the lock, so the caller can iterate it without holding the mutex.
    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    std::vector<std::optional<std::string>> shownPaths() const {
        std::lock_guard lock(mutex_);
        return shownPaths_;
    }
    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<JobCounts> completions() const {
        std::lock_guard lock(mutex_);
        return completions_;
    }
    std::vector<ItemOutcome> outcomes() const {
        std::lock_guard lock(mutex_);
        return outcomes_;
    }
    std::vector<std::optional<SecurityCheckSight>> securityChecks() const {
        std::lock_guard lock(mutex_);
        return securityChecks_;
    }

    WizardOutcome wizardAnswer = WizardOutcome::Confirmed;
    StopAnswer stopAnswer = StopAnswer::Cancel;
    // itemCount keeps only the last count set, while the int counters count calls.
    std::atomic<std::size_t> itemCount{0};
    std::atomic<int> idleControls{0};
    std::atomic<int> runningControls{0};
    std::atomic<int> wizardShown{0};
    std::atomic<int> loginBrowserShown{0};
    std::atomic<int> pastedLinesCleared{0};

private:
    // mutable lets the const getters lock it.
    mutable std::mutex mutex_;
    std::string desktop_;
    std::vector<std::optional<std::string>> shownPaths_;
    std::vector<std::string> log_;
    std::vector<std::string> messages_;
    std::vector<JobCounts> completions_;
    std::vector<ItemOutcome> outcomes_;
    std::vector<std::optional<SecurityCheckSight>> securityChecks_;
};

} // namespace caskwell::testing
