// caskwell-cli copy: the copy job of "生成数据包" on the rows of a list file, with the run options
// from flags instead of the wizard.
#include "check/problem_report.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "cli/resume_flag.h"
#include "cli/rule_faults.h"
#include "cli/run_options_flags.h"
#include "cli/stop_signals.h"
#include "job/copy_job.h"
#include "job/list_file.h"
#include "session/program_session.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

namespace caskwell {

namespace {

struct CopyArguments {
    std::string list;
    std::string out;
    std::string mode;
    RunOptionFlags runOptions;
    bool updateList = false;
    bool resume = false;
    bool append = false;
    bool overwrite = false;
    bool discard = false;
    int checkWait = 600; // seconds; 0: no limit
};

// The package path of --out: ".csv" added to a file name without any ".", refused when the
// name before its first "." is empty.
std::optional<std::string> packagePathFromFlag(const std::string& out) {
    std::filesystem::path path = std::filesystem::absolute(out);
    std::string name = path.filename().string();
    if (name.find('.') == std::string::npos)
        path += ".csv";
    name = path.filename().string();
    if (name.empty() || name.front() == '.')
        return std::nullopt;
    return path.string();
}

// The rows the run copied: the imported rows less those it did not copy. After a normal end only
// those are left in the list; after a stop the copied ones may still be there, marked.
std::vector<ItemEntry> rowsCopied(const std::vector<ItemEntry>& imported, const ItemList& list) {
    std::vector<ItemEntry> copied = imported;
    const std::vector<ItemEntry> entries = list.entries();
    const std::vector<bool> selected = list.selection();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!selected[i])
            if (const auto found = std::ranges::find(copied, entries[i]); found != copied.end())
                copied.erase(found);
    return copied;
}

constexpr std::string_view firstInterruptLine =
    "正在停止：已完成的宝贝写入数据包后结束（再按 Ctrl-C 不写数据包直接结束）";
constexpr std::string_view secondInterruptLine = "正在停止：不写数据包，直接结束";

// How long the first Ctrl-C holds the job paused, so that a second one can still say "do not
// write", before what is done is written.
constexpr std::chrono::seconds secondInterruptGrace{1};

// Whether the security check that stands has kept the job waiting longer than `limit` (zero:
// never).
bool checkWaitOver(const CliHost& host, std::chrono::seconds limit) {
    const auto since = host.securityCheckSince();
    return limit.count() > 0 && since && std::chrono::steady_clock::now() - *since >= limit;
}

// Waits for the job while it runs, showing the progress; the first Ctrl-C stops it and writes
// what is done, the second stops it without writing. Each is acknowledged on standard error. A
// security check that keeps the job waiting longer than `checkWait` stops it as the first Ctrl-C
// does, and says why.
void runUntilIdle(CopyJob& job, const StopSignals& signals, CliHost& host, ProgressBar& progress,
                  std::chrono::seconds checkWait) {
    using Clock = std::chrono::steady_clock;
    int handled = 0;
    bool checkWaitEnded = false;
    Clock::time_point firstAt;
    while (job.isRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        progress.show(job.finishedItems());
        if (handled == 0 && !checkWaitEnded && checkWaitOver(host, checkWait)) {
            checkWaitEnded = true;
            host.showMessage(
                "安全验证等了 " + std::to_string(checkWait.count()) +
                    " 秒仍未通过（--check-wait），停止：已完成的宝贝写入数据包，其余的留在列表中",
                "");
            job.stop(StopAnswer::Yes);
            continue;
        }
        const int interrupts = std::min(signals.count(), 2);
        for (int level = handled + 1; level <= interrupts; ++level)
            host.showMessage(std::string(level == 1 ? firstInterruptLine : secondInterruptLine),
                             "");
        if (interrupts == 2) {
            job.stop(StopAnswer::No);
        } else if (interrupts == 1 && handled == 0) {
            firstAt = Clock::now();
            job.pause();
        } else if (interrupts == 1 && Clock::now() - firstAt >= secondInterruptGrace) {
            job.stop(StopAnswer::Yes);
        }
        handled = interrupts;
    }
    job.waitUntilIdle();
}

int runCopy(const std::string& home, const CopyArguments& args) {
    const Result<ListFileImport> listFile = importListFile(args.list);
    if (!listFile) {
        std::cerr << listFile.reason() << std::endl;
        return exitRefused;
    }
    for (const UnreadLine& line : listFile->unreadLines)
        std::cerr << unreadLineMessage(line) << std::endl;

    // Without --out each run makes a time-stamped path on the desktop.
    std::optional<std::string> savePath;
    if (!args.out.empty()) {
        const auto path = packagePathFromFlag(args.out);
        if (!path) {
            std::cerr << "--out 的文件名不正确（\".\" 前须有文字）：" << args.out << std::endl;
            return exitRefused;
        }
        // A folder named as the package would get the package beside it and the pictures inside.
        std::error_code error;
        if (std::filesystem::is_directory(args.out, error) ||
            std::filesystem::is_directory(*path, error)) {
            std::cerr << "--out 是一个文件夹，请给出数据包的文件名：" << args.out << std::endl;
            return exitRefused;
        }
        savePath = *path;
    }

    const auto session = openProgramSession(home);
    if (!session->warning.empty())
        std::cerr << session->warning;
    if (reportRuleFaults(session->ruleFaults))
        return exitRefused;
    const RequestTracing tracing(session->log);

    std::string refusal;
    if (!applyRunOptionFlags(args.runOptions, session->runOptions, refusal)) {
        std::cerr << refusal << std::endl;
        return exitRefused;
    }
    if (!args.mode.empty())
        session->settings.setOutputMode(args.mode == "biz" ? OutputMode::Biz : OutputMode::Taobao);
    const bool biz = session->settings.outputMode() == OutputMode::Biz;
    session->settings.update([biz](Settings& s) {
        s.bizOutputTicked = biz;
        s.loginPromptShown = true; // there is no login browser on a terminal
    });
    if (args.runOptions.cleanTitle)
        session->brandWords = fetchBrandWords(session->web, session->hosts);
    session->list.assign(listFile->entries);

    CliHost host(session->log);
    host.setCheckWait(std::chrono::seconds(args.checkWait));
    CopyJob job(host, session->list, session->settings, session->runOptions,
                session->itemEngines());
    job.setPackagePath(savePath);
    job.setRunHeading([&session] { return session->rules->summary(); });
    job.setResumeQuestion(resumeQuestionFromFlags(args.resume, args.discard));
    job.setExistingPackageQuestion(existingPackageQuestionFromFlags(args.append, args.overwrite));
    StopSignals signals;
    if (!job.start())
        return exitRefused;

    // The request lines of --verbose take the bar's place.
    ProgressBar progress(verboseLog() ? 0 : static_cast<int>(session->list.size()));
    host.setBeforeOutput([&progress] { progress.clear(); });
    runUntilIdle(job, signals, host, progress, std::chrono::seconds(args.checkWait));
    progress.clear();
    host.setBeforeOutput({});

    // No completion: the job was stopped without writing, and the list stays as it was.
    // Why each item was not copied, one line each, as the window's list of failed items says.
    for (const ItemOutcome& item : host.failedItems())
        std::cerr << failedItemLine(item) << std::endl;
    const std::optional<JobCounts> counts = host.completion();
    if (!counts) {
        if (const std::optional<std::string> path = job.packagePath();
            path && std::filesystem::exists(journalPathFor(*path)))
            std::cerr << "已完成的宝贝保留在任务记录中：" << journalPathFor(*path)
                      << "\n加 --resume 继续这个任务，或加 --discard 放弃它；否则下次运行会被拒绝。"
                      << std::endl;
        return exitStopped;
    }
    std::cerr << "下载总数： " << counts->total << "  成功下载： " << counts->succeeded
              << "  下载失败： " << counts->failed << std::endl;
    if (counts->mended)
        std::cerr << mendSummary(*counts->mended, counts->flagged) << std::endl;
    if (!counts->packageWritten)
        return exitFailed;
    if (args.updateList) {
        // Lines the job did not use stay as they were, byte for byte.
        if (const Result<void> kept =
                removeFromListFile(args.list, rowsCopied(listFile->entries, session->list));
            !kept) {
            std::cerr << kept.reason() << "\n列表文件未更新：其中仍有已写入数据包的宝贝"
                      << std::endl;
            return exitListNotUpdated;
        }
    }
    return counts->failed == 0 ? exitOk : exitPartial;
}

} // namespace

void registerCopyCommand(CLI::App& app, const std::string& home, int& exitCode) {
    auto args = std::make_shared<CopyArguments>();
    CLI::App* copy = app.add_subcommand("copy", "copy the items of a list file into a package");
    copy->add_option("--list", args->list, "the list file (title||id||price||address lines)")
        ->required();
    copy->add_option("--out", args->out, "the package file; default: a new file on the desktop");
    copy->add_option("--mode", args->mode, "taobao or biz; default: the saved output type")
        ->check(CLI::IsMember({"taobao", "biz"}));
    addRunOptionFlags(*copy, args->runOptions);
    copy->add_flag("--update-list", args->updateList,
                   "rewrite the list file with the rows that were not copied");
    CLI::Option* resume =
        copy->add_flag("--resume", args->resume,
                       "continue the unfinished job of this package (same --list and --out)");
    copy->add_flag("--discard", args->discard,
                   "drop the unfinished job of this package and start afresh")
        ->excludes(resume);
    CLI::Option* append = copy->add_flag("--append", args->append,
                                         "add the new rows to the package already at --out");
    copy->add_flag("--overwrite", args->overwrite, "replace the package already at --out")
        ->excludes(append);
    copy->add_option("--check-wait", args->checkWait,
                     "seconds to wait for a security check to be passed before stopping as "
                     "Ctrl-C does (0: no limit)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    copy->footer("Exit codes: 0 every item written, 1 the package could not be written, 2 input "
                 "refused, 3 some items not written, 4 the list file could not be rewritten "
                 "(--update-list), 130 stopped without writing.");
    copy->callback([&home, &exitCode, args] { exitCode = runCopy(home, *args); });
}

} // namespace caskwell
