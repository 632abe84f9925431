/*
 * Carries the copy job's output to a terminal. Log text always goes to the day log, and goes to
 * standard output unless quiet mode holds it back. Messages, security-check notices, failed items
 * and the completion counts are written or stored under one mutex, so the host can be fed and read
 * from different threads. The quiet and verbose switches are process-wide atomics set before a
 * run. RequestTracing reads the verbose switch when it is built and again when it is destroyed. A
 * before-output hook lets a progress bar clear itself ahead of each printed line.
 */
#include "cli/cli_host.h"

#include "job/default_package_path.h"
#include "job/job_texts.h"
#include "text/log_time.h"
#include "text/text_search.h"
#include "web/request_trace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <iostream>

namespace caskwell {

namespace {

// Atomics, so the switches can be read from any thread without the host's lock.
std::atomic<bool> quiet{false};
std::atomic<bool> verbose{false};
// Serialises the trace lines on standard error; the day log append happens before the lock is
// taken.
std::mutex traceMutex;

} // namespace

void setQuietLog(bool on) {
    quiet = on;
}

bool quietLog() {
    return quiet;
}

// A line passes when contains finds any one of the six marks in it. A line with no mark stays only
// in the day log.
bool shownWhenQuiet(std::string_view logLine) {
    // Failures, the security check that waits for the user, the run's counts, the package and
    // where it went, and the count of the package's check.
    static constexpr std::array<std::string_view, 6> marks{
        "失败", "！！！", "文件写成功", "数据包存放位置", "数据包检查：", "错误"};
    for (std::string_view mark : marks)
        if (contains(logLine, mark))
            return true;
    return false;
}

std::string terminalLines(std::string_view logText) {
    return replaceAll(logText, "\r\n", "\n");
}

// Unlike CliHost::appendLog, this takes no lock and calls no before-output hook, so a progress bar
// on screen is not cleared first.
void writeRunLog(DayLog& log, std::string_view text) {
    log.append(text);
    if (!quietLog() || shownWhenQuiet(text))
        std::cout << terminalLines(text) << std::flush;
}

void setVerboseLog(bool on) {
    verbose = on;
}

bool verboseLog() {
    return verbose;
}

// When not verbose, nothing is installed, and the destructor then also leaves the watcher alone.
// Flipping the verbose switch while an instance lives would unbalance the two.
RequestTracing::RequestTracing(DayLog& log) {
    if (!verboseLog())
        return;
    // `log` is captured by reference, so the DayLog must outlive this object; the destructor
    // passes an empty function to watchRequests.
    watchRequests([&log](const RequestTrace& trace) {
        const std::string line = logTime() + "  " + requestTraceLine(trace) + "\n";
        log.append(line);
        std::lock_guard lock(traceMutex);
        std::cerr << line << std::flush;
    });
}

RequestTracing::~RequestTracing() {
    if (verboseLog())
        watchRequests({});
}

void CliHost::appendLog(const std::string& text) {
    // The day log gets every line before the quiet filter applies, even when the terminal gets
    // nothing.
    log_.append(text);
    if (quietLog() && !shownWhenQuiet(text))
        return;
    std::lock_guard lock(mutex_);
    // The hook runs under the same lock as the write, so a progress bar is cleared just before the
    // line and no other host output comes between.
    if (beforeOutput_)
        beforeOutput_();
    std::cout << terminalLines(text) << std::flush;
}

void CliHost::showCompletionWindow(const JobCounts& counts) {
    std::lock_guard lock(mutex_);
    // The counts are only stored here and are read later through completion(); an empty value
    // there means the job stopped without writing.
    completion_ = counts;
}

// The exact empty-list text becomes a pointer to the collect subcommand. A text ending in the
// resume hint keeps its start, and the --resume / --discard wording replaces the hint.
std::string terminalMessage(std::string_view text) {
    // The job's messages that speak of the window's address bar and buttons.
    if (text == jobtext::emptyList)
        return "列表中没有宝贝：先用 caskwell-cli collect 把宝贝链接添加到列表文件";
    if (text.ends_with(jobtext::resumeOptionsHint))
        return terminalLines(text.substr(0, text.size() - jobtext::resumeOptionsHint.size())) +
               "用上次的选项加 --resume 继续，或加 --discard 放弃上次的任务重新开始。";
    return terminalLines(text);
}

void CliHost::showMessage(const std::string& text, const std::string& title) {
    std::lock_guard lock(mutex_);
    if (beforeOutput_)
        beforeOutput_();
    const std::string line = (title.empty() ? "" : title + "：") + terminalMessage(text);
    log_.append(line);
    std::cerr << line << std::endl;
}

std::string CliHost::desktopDirectory() {
    return caskwell::desktopDirectory();
}

void CliHost::itemFinished(const ItemOutcome& outcome) {
    if (outcome.copied)
        return;
    std::lock_guard lock(mutex_);
    failed_.push_back(outcome);
}

std::string securityCheckLine(const SecurityCheckSight& check, std::chrono::seconds wait) {
    // The wait clause appears only for a positive `wait`. With 600 seconds the line ends "（最多等 600
    // 秒，见 --check-wait）。"; with 0 it ends "自动继续。".
    return "需要通过安全验证：请用浏览器打开 " + check.checkAddress + " 完成验证\n" +
           "任务在等待，验证通过或解除后自动继续" +
           (wait.count() > 0 ? "（最多等 " + std::to_string(wait.count()) + " 秒，见 --check-wait）"
                             : std::string()) +
           "。";
}

void CliHost::securityCheckChanged(const std::optional<SecurityCheckSight>& check) {
    std::lock_guard lock(mutex_);
    // An empty optional means the check is gone; clearing the start time ends the wait that
    // checkWaitOver measures.
    if (!check) {
        checkSince_.reset();
        return;
    }
    // Every call with a check resets the start time, so a repeated notice restarts the measured
    // wait.
    checkSince_ = std::chrono::steady_clock::now();
    if (beforeOutput_)
        beforeOutput_();
    const std::string line = securityCheckLine(*check, checkWait_);
    log_.append(line + "\n");
    std::cerr << line << std::endl;
}

std::optional<std::chrono::steady_clock::time_point> CliHost::securityCheckSince() const {
    std::lock_guard lock(mutex_);
    return checkSince_;
}

std::vector<ItemOutcome> CliHost::failedItems() const {
    std::lock_guard lock(mutex_);
    // A copy is sorted, not the stored vector. stable_sort keeps items with equal numbers in the
    // order they finished.
    std::vector<ItemOutcome> items = failed_;
    std::ranges::stable_sort(items, {}, &ItemOutcome::itemNumber);
    return items;
}

std::string failedItemLine(const ItemOutcome& item) {
    return "失败：第 " + std::to_string(item.itemNumber) + " 个宝贝 " + item.offerId + " " +
           item.title + "：" + item.reason;
}

std::optional<JobCounts> CliHost::completion() const {
    std::lock_guard lock(mutex_);
    return completion_;
}

void CliHost::setBeforeOutput(std::function<void()> beforeOutput) {
    std::lock_guard lock(mutex_);
    beforeOutput_ = std::move(beforeOutput);
}

} // namespace caskwell
