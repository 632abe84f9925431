/*
 * Runs a copy job. start checks the list and package path, takes the package lock, offers to
 * resume an unfinished journal or to add rows to an existing package, and then starts threadCount
 * workers that share one Run. Each worker takes the next item number under jobLock. It either
 * reuses a row the journal already holds or hands the item to its engine through a Services
 * object. The last worker to end calls finish, which orders the rows, writes the package and
 * removes or closes the journal. A stop either writes the rows done so far or leaves them in the
 * journal.
 */
#include "job/copy_job.h"

#include "check/package_check.h"
#include "job/default_package_path.h"
#include "job/job_texts.h"
#include "job/journal_pictures.h"
#include "job/package_base.h"
#include "job/package_check_log.h"
#include "job/package_folder.h"
#include "job/package_lock.h"
#include "job/run_record.h"
#include "job/security_check_hold.h"
#include "job/work_gate.h"
#include "job/worker_slot.h"
#include "package/link_handling.h"
#include "package/package_writer.h"
#include "result/outcome_words.h"
#include "text/log_time.h"

#include <atomic>
#include <filesystem>
#include <set>

namespace caskwell {

// The state of one run, shared through shared_ptr by run_ and by every worker thread, so a worker
// keeps it alive while it ends.
struct CopyJob::Run {
    int itemCount = 0;
    OutputMode mode = OutputMode::Taobao;
    RunOptions options;
    std::string packagePath;
    bool defaultPath = false; // made by the start: a time-stamped name on the desktop
    std::string imageFolder;
    WorkerEngineMaker engines;
    WorkGate gate{workerCount};
    SecurityCheckHold check;

    // These are atomics rather than jobLock fields: the job's getters read them while workers run,
    // and each worker's engine adds to mendCount.
    std::atomic<int> finishedItems{0};
    std::atomic<int> mendCount{0};
    std::atomic<bool> packageWritten{false};

    std::mutex jobLock; // guards the four fields below
    int takenCount = 0;
    int rowCount = 0;
    int finishedWorkerCount = 0;
    std::string packageText;
    std::vector<RowPlace> rowPlaces; // where each row starts, to write the rows in list order

    std::unique_ptr<JobJournal> journal;   // null without a package path
    std::unique_ptr<PackageLock> lock;     // held from the start until the run has ended
    std::optional<std::string> appendBase; // the old package the rows are added to

    // The three counts are the item count, the row count and their difference. For example, 10
    // items with 7 rows give 10, 7 and 3, so items not yet copied count as failed until the run
    // ends.
    JobCounts counts() {
        std::lock_guard lock(jobLock);
        return {itemCount, rowCount, itemCount - rowCount};
    }
};

// The job as one worker's engine sees it.
class CopyJob::Services : public JobServices {
public:
    Services(CopyJob& job, Run& run, WorkerSlot& slot) : job_(job), run_(run), slot_(slot) {}

    // Forgets what the previous item of this worker reported.
    void beginItem() {
        // Both are per item; without this reset, tellOutcome would report the previous item's row
        // or failure for this one.
        rowAdded_ = false;
        failure_.reset();
    }

    // Tells the host how the item ended, unless the job was stopped meanwhile.
    void tellOutcome(const ItemTask& task) {
        ItemOutcome outcome{
            task.itemNumber, task.itemCount, task.offerId, task.title, rowAdded_, {}, {}};
        // An item without a row reports the first failure its engine gave, or NoRow when it
        // reported none.
        if (!rowAdded_) {
            outcome.outcome = failure_ ? *failure_ : outcomeOf(OutcomeKind::NoRow);
            outcome.reason = outcomeWords(outcome.outcome);
        }
        run_.gate.emit([&] { job_.host_.itemFinished(outcome); });
    }

    // The engine asks this between phases, and a false there ends the item as stopped.
    bool proceed() override { return slot_.admit(); }

    bool meetSecurityCheck(const SecurityCheckSight& sight) override {
        // The host hears of the check only when run_.check.meet accepts this slot; otherwise
        // nothing is shown and false is returned.
        if (!run_.check.meet(&slot_, sight))
            return false;
        run_.gate.emit([&] { job_.host_.securityCheckChanged(sight); });
        return true;
    }

    // The copy slot is lent meanwhile, so that items whose pages came go on.
    bool awaitSecurityCheck() override {
        slot_.beforeWait();
        // proceed is asked again after the wait, because the job may have been stopped or paused
        // while this worker waited.
        return run_.check.await(&slot_) && proceed();
    }

    void securityCheckPassed() override {
        // release gives a duration only when this slot ended a hold; the wait is then logged in
        // whole seconds, so 95.7 s shows as 95.
        if (const auto lasted = run_.check.release(&slot_)) {
            appendLog(
                logTime() + "  安全验证已通过，继续复制（等待了 " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(*lasted).count()) +
                " 秒）\r\n");
            run_.gate.emit([&] { job_.host_.securityCheckChanged(std::nullopt); });
        }
    }

    // An item that ended while its worker probed the security check ends the check's hold: the
    // other workers find out for themselves whether it still stands.
    void leaveSecurityCheck() {
        if (run_.check.release(&slot_))
            run_.gate.emit([&] { job_.host_.securityCheckChanged(std::nullopt); });
    }

    void appendLog(const std::string& line) override {
        run_.gate.emit([&] { job_.host_.appendLog(line); });
    }

    // A false from addRow makes the engine end the item as stopped. A journal that cannot be
    // written costs only the chance to resume, so the row still counts and true is returned.
    bool appendRow(const ItemTask& task, const std::string& row) override {
        if (!addRow(task, row))
            return false;
        if (run_.journal) {
            const Result<void> recorded = run_.journal->record(
                task.itemNumber, job_.list_.at(static_cast<std::size_t>(task.itemNumber - 1)), row,
                rowPictures(run_.mode, row, run_.imageFolder));
            if (!recorded)
                appendLog(logTime() + " 任务记录写入失败，本次无法中断后继续：" +
                          recorded.reason() + "\r\n");
        }
        return true;
    }

    // Adds a finished row to the package text and marks its entry done.
    bool addRow(const ItemTask& task, const std::string& row) {
        return run_.gate.emit([&] {
            {
                std::lock_guard lock(run_.jobLock);
                // The offset is taken before the append, so it marks where this row begins: with
                // 300 bytes already held, the row starts at 300. finish reorders the rows by these
                // places.
                run_.rowPlaces.push_back({task.itemNumber, run_.packageText.size()});
                run_.packageText += row;
                ++run_.rowCount;
            }
            // Selecting the entry marks it done: finish removes the selected entries from the list
            // once the package is written.
            job_.list_.setSelected(static_cast<std::size_t>(task.itemNumber - 1), true);
            rowAdded_ = true;
        });
    }

    void reportFailure(const Outcome& outcome) override {
        // Only the first failure of an item is kept, so a later report does not hide the cause.
        if (!failure_)
            failure_ = outcome;
    }

    void countMends(int count) override { run_.mendCount += count; }

    Settings settings() const override { return job_.settings_.snapshot(); }
    OutputMode outputMode() const override { return run_.mode; }
    const std::string& imageFolder() const override { return run_.imageFolder; }

private:
    CopyJob& job_;
    Run& run_;
    WorkerSlot& slot_;
    bool rowAdded_ = false;
    std::optional<Outcome> failure_;
};

CopyJob::CopyJob(JobHost& host, ItemList& list, SettingsModel& settings, RunOptions& runOptions,
                 ItemEngineFactory engines)
    : host_(host), list_(list), settings_(settings), runOptions_(runOptions),
      engines_(std::move(engines)) {}

// The run's gate and security-check hold are stopped before joinWorkers waits for the threads that
// use them.
CopyJob::~CopyJob() {
    if (run_) {
        run_->gate.stop();
        run_->check.stop();
    }
    joinWorkers();
}

bool CopyJob::start() {
    if (isRunning())
        return false;
    // An empty list is refused before any path or lock is made.
    if (list_.size() == 0) {
        host_.showMessage(std::string(jobtext::emptyList), std::string(jobtext::hintTitle));
        return false;
    }

    // What the configuration tab shows decides the package's kind, name, wizard and rows.
    const OutputMode chosenMode =
        settings_.snapshot().bizOutputTicked ? OutputMode::Biz : OutputMode::Taobao;
    std::optional<std::string> chosenPath = packagePath();
    const bool defaultPath = !chosenPath;
    // With no chosen path, a time-stamped name on the desktop is made and shown. defaultPath
    // remembers this, so finish can drop the name after the package is written.
    if (!chosenPath) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        chosenPath =
            defaultPackagePath(host_.desktopDirectory(), chosenMode == OutputMode::Biz, local);
        setPackagePath(chosenPath);
        host_.showPackagePath(chosenPath);
    }
    const std::string packagePath = *chosenPath;
    // A run whose package has nowhere to go would fail only at its end, after every download.
    if (const Result<void> folder = preparePackageFolder(packagePath); !folder) {
        host_.showMessage(folder.reason(), std::string(jobtext::hintTitle));
        return false;
    }
    Result<std::unique_ptr<PackageLock>> lock = PackageLock::take(packagePath);
    if (!lock) {
        host_.showMessage(lock.reason(), std::string(jobtext::hintTitle));
        return false;
    }
    // Stale files are cleared only once the lock is held. This happens before the checks below, so
    // a start refused later has still removed them.
    if (const int stale = removeStaleTemporaryFiles(packagePath); stale > 0)
        host_.appendLog(logTime() + "  清除了上次写数据包中断时留下的 " + std::to_string(stale) +
                        " 个临时文件\r\n");

    // The login prompt shows only on the first start ever, because the setting is saved at once.
    if (!settings_.snapshot().loginPromptShown) {
        host_.showMessage(std::string(jobtext::loginPrompt),
                          std::string(jobtext::loginPromptTitle));
        settings_.update([](Settings& s) { s.loginPromptShown = true; });
        host_.showLoginBrowser();
    }

    // Returning here drops the lock just taken, since it lives only in the local Result until it
    // is moved into the Run. The limit is checked before empty ids are removed.
    if (list_.size() > maxItems) {
        host_.showMessage(std::string(jobtext::tooManyRows), std::string(jobtext::hintTitle));
        return false;
    }

    if (runHeading_)
        host_.appendLog(logTime() + "  " + runHeading_() + "\r\n");
    list_.removeEmptyIds();
    const std::size_t itemCount = list_.size();
    host_.appendLog(logTime() + "  去除空ID宝贝【实际宝贝数量为" + std::to_string(itemCount) +
                    "  个宝贝】\r\n");
    host_.setItemCount(itemCount);

    // An unfinished job of the same package goes on where it stopped, or starts afresh.
    const std::string journalPath = journalPathFor(packagePath);
    const std::string imageFolder = imageFolderFor(packagePath);
    std::optional<JournalContents> unfinished = readJournal(journalPath);
    if (unfinished && !unfinished->records.empty()) {
        // A row whose pictures are not all there any more is copied again.
        const bool sizesNoted = unfinished->header.run.has_value();
        // erase_if returns how many records were dropped. Those items are no longer in the
        // journal, so the workers copy them again.
        const std::size_t incomplete =
            std::erase_if(unfinished->records, [&](const JournalRecord& record) {
                return !picturesWhole(record, sizesNoted, unfinished->header.mode, imageFolder);
            });
        const int rows = matchingRecordCount(unfinished->records, list_.entries());
        // With no question handler the answer is Refuse, and the start ends without a message.
        const ResumeAnswer answer =
            resumeQuestion_ ? resumeQuestion_(journalPath, rows) : ResumeAnswer::Refuse;
        if (answer == ResumeAnswer::Refuse)
            return false;
        if (answer == ResumeAnswer::StartAfresh) {
            unfinished.reset();
        } else {
            host_.appendLog(logTime() + "  继续上次未完成的数据包（已完成 " + std::to_string(rows) +
                            " 个宝贝）\r\n");
            if (incomplete > 0)
                host_.appendLog(logTime() + "  任务记录中 " + std::to_string(incomplete) +
                                " 个宝贝的图片已不全，重新复制\r\n");
        }
    } else {
        // A journal with no records is treated as if there were none.
        unfinished.reset();
    }

    // A resumed job keeps the package kind of its rows and the package it adds them to.
    const OutputMode mode = unfinished ? unfinished->header.mode : chosenMode;
    std::optional<std::string> appendBase;
    if (unfinished && unfinished->header.appendTo) {
        Result<std::string> base = readRecordedBase(packagePath, *unfinished->header.appendTo);
        if (!base) {
            host_.showMessage(base.reason(), std::string(jobtext::hintTitle));
            return false;
        }
        appendBase = std::move(*base);
    } else if (!unfinished && packageExists(packagePath)) {
        const ExistingPackageAnswer answer = existingPackageQuestion_
                                                 ? existingPackageQuestion_(packagePath)
                                                 : ExistingPackageAnswer::Refuse;
        if (answer == ExistingPackageAnswer::Refuse) {
            // The package-exists message is shown only when no handler is set to ask.
            if (!existingPackageQuestion_)
                host_.showMessage(std::string(jobtext::packageExists) + packagePath,
                                  std::string(jobtext::hintTitle));
            return false;
        }
        if (answer == ExistingPackageAnswer::Append) {
            Result<std::string> base = readAppendBase(packagePath, mode);
            if (!base) {
                host_.showMessage(base.reason(), std::string(jobtext::hintTitle));
                return false;
            }
            appendBase = std::move(*base);
        }
    }
    if (appendBase)
        host_.appendLog(logTime() + "  新宝贝追加到已有的数据包：" + packagePath + "\r\n");
    // The wizard is skipped only for a resume that takes the journal's recorded options. Otherwise
    // a Taobao run whose wizard is cancelled does not start.
    const bool takeRecorded = unfinished && unfinished->header.run && resumeWithRecordedOptions_;
    if (mode == OutputMode::Taobao && !takeRecorded &&
        host_.showWizard() == WizardOutcome::Cancelled)
        return false;
    // nullopt means the options or settings differ from the journal's, and the user has already
    // been told.
    std::optional<RunOptions> options = resumedOptions(unfinished, chosenMode);
    if (!options)
        return false;
    // This runs before unfinished is moved into the journal below.
    if (unfinished)
        removeUnfinishedPictures(*unfinished, appendBase, imageFolder);

    // Only the rows this run copies may be selected at its end, when the selected rows go.
    list_.clearSelection();

    // The workers of an earlier run were ended; make sure none of them is still on its way out.
    joinWorkers();
    auto run = std::make_shared<Run>();
    run->itemCount = static_cast<int>(itemCount);
    run->mode = mode;
    run->options = *options;
    run->packagePath = packagePath;
    run->defaultPath = defaultPath;
    // The engine maker is built once per run from the run's options. Each worker calls it for its
    // own engine.
    run->engines = engines_(run->options);
    run->imageFolder = imageFolder;
    std::error_code error;
    std::filesystem::create_directories(run->imageFolder, error);
    const JournalHeader header{mode, runRecordOf(*options, settings_.snapshot()),
                               appendBase ? std::optional(appendBaseOf(*appendBase))
                                          : std::nullopt};
    // The journal takes the unfinished records and later serves them through takeFinishedRow.
    run->journal = std::make_unique<JobJournal>(journalPath, header, std::move(unfinished));
    run->lock = std::move(*lock);
    run->appendBase = std::move(appendBase);
    run_ = run;
    {
        std::lock_guard lock(stateMutex_);
        running_ = true;
    }

    // The controls change before the workers start, so a run that ends at once cannot be
    // followed by a stale "running" state.
    host_.setRunningControls();
    // Each worker gets its own copy of the shared_ptr, so the Run outlives a later start that
    // replaces run_.
    for (int t = 0; t < threadCount; ++t)
        workers_.emplace_back(&CopyJob::work, this, run);
    return true;
}

// With no journal, or a header without run options, the current options stand. Otherwise every
// difference between the recorded and current options and settings, plus a changed package kind,
// is listed, and any difference refuses the start. Resuming with recorded options clears only the
// option differences, so differing settings still refuse.
std::optional<RunOptions> CopyJob::resumedOptions(const std::optional<JournalContents>& unfinished,
                                                  OutputMode chosenMode) {
    if (!unfinished)
        return runOptions_;
    const JournalHeader& header = unfinished->header;
    if (!header.run) {
        host_.appendLog(logTime() +
                        "  上次的任务记录没有记下运行选项（旧版本写的），按本次的选项继续\r\n");
        return runOptions_;
    }
    RunRecordDifferences differences =
        runRecordDifferences(*header.run, runRecordOf(runOptions_, settings_.snapshot()));
    if (header.mode != chosenMode)
        differences.options.insert(differences.options.begin(),
                                   std::string("数据包类型（上次 ") +
                                       packageKindWords(header.mode) + "，本次 " +
                                       packageKindWords(chosenMode) + "）");
    RunOptions options = runOptions_;
    if (resumeWithRecordedOptions_) {
        options = header.run->options;
        differences.options.clear();
        host_.appendLog(logTime() + "  按上次任务记录的选项继续：" + packageKindWords(header.mode) +
                        "；" + runOptionsWords(options) + "\r\n");
    }
    if (!differences.empty()) {
        std::string text(jobtext::resumeOptionsDiffer);
        for (const auto* list : {&differences.options, &differences.settings})
            for (const std::string& difference : *list)
                text += difference + "\r\n";
        host_.showMessage(text + std::string(jobtext::resumeOptionsHint),
                          std::string(jobtext::hintTitle));
        return std::nullopt;
    }
    return options;
}

// The kept set holds the pictures named by the journal's remaining records and by the base
// package's rows. removePicturesNotNamed then clears the image folder of pictures outside it.
void CopyJob::removeUnfinishedPictures(const JournalContents& unfinished,
                                       const std::optional<std::string>& appendBase,
                                       const std::string& imageFolder) {
    const JournalHeader& header = unfinished.header;
    std::set<std::filesystem::path> kept;
    for (const JournalRecord& record : unfinished.records)
        for (std::filesystem::path& file :
             recordPictureFiles(record, header.run.has_value(), header.mode, imageFolder))
            kept.insert(std::move(file));
    if (appendBase)
        for (const auto& row : packagePictureFiles(*appendBase, imageFolder)
                                   .value_or(std::vector<std::vector<std::filesystem::path>>()))
            kept.insert(row.begin(), row.end());
    if (const int removed = removePicturesNotNamed(imageFolder, kept); removed > 0)
        host_.appendLog(logTime() + "  清除了上次中断时未完成的宝贝留下的 " +
                        std::to_string(removed) + " 个图片文件\r\n");
}

// Each worker loops while its slot grants a turn. Item numbers are 1-based, and jobLock gives each
// number to exactly one worker. Once a worker runs out of items it gives up its slot, and the last
// one to finish writes the package.
void CopyJob::work(std::shared_ptr<Run> run) {
    WorkerSlot slot(run->gate, run->check);
    ScopedRequestGate scopedGate(&slot);
    Services services(*this, *run, slot);
    std::unique_ptr<ItemEngine> engine = run->engines();
    const std::string n = std::to_string(run->itemCount);
    std::string j;
    int lastTaken = 0;

    while (slot.takeForItem()) {
        int i = 0;
        {
            std::lock_guard lock(run->jobLock);
            // The check and the increment share the lock; apart, two workers could both take the
            // last item.
            if (run->takenCount >= run->itemCount)
                break;
            i = ++run->takenCount;
        }
        lastTaken = i;
        // The log names a worker by the slot it started the item in, as the user knows five.
        j = std::to_string(slot.number());
        const ItemEntry entry = list_.at(static_cast<std::size_t>(i - 1));
        const ItemTask task{slot.number(), i, run->itemCount, entry.offerId, entry.title};
        services.beginItem();
        // A row the journal holds for this entry is added again without copying the item, and it
        // is counted like a copied one.
        if (const std::optional<std::string> row =
                run->journal ? run->journal->takeFinishedRow(entry) : std::nullopt) {
            services.appendLog(logTime() + "线程：" + j + "  第：" + std::to_string(i) + "/" + n +
                               " 个宝贝:" + entry.title + " 上次已完成，取自任务记录\r\n");
            services.addRow(task, *row);
        } else {
            services.appendLog(logTime() + "线程：" + j + "  开始下载 第：" + std::to_string(i) +
                               "/" + n + " 个宝贝:" + entry.title + "\r\n");
            if (engine)
                engine->copyItem(services, task);
            // This ends a hold the item may have left behind while its worker probed a security
            // check.
            services.leaveSecurityCheck();
        }
        ++run->finishedItems;
        services.appendLog(logTime() + " 线程：" + j + " 第：" + std::to_string(i) + "/" + n +
                           " 个宝贝 下载完成！\r\n");
        services.tellOutcome(task);
    }

    slot.give();
    bool last = false;
    {
        std::lock_guard lock(run->jobLock);
        // Only the worker that brings the count to threadCount goes on, and only if
        // run->gate.beginEnding agrees.
        last = ++run->finishedWorkerCount == threadCount;
    }
    if (!last || !run->gate.beginEnding())
        return;
    if (j.empty()) // this worker got no item
        j = std::to_string(slot.number());
    const JobCounts counts = run->counts();
    // lastTaken is the last item this worker took, not the highest number. With 10 items, a worker
    // that took item 8 and finished last logs 8/10.
    finish(*run, logTime() + " 线程：" + j + " 第：" + std::to_string(lastTaken) + "/" + n +
                     " 个宝贝 下载完成！成功： " + std::to_string(counts.succeeded) + " 失败：" +
                     std::to_string(counts.failed) + " 正在写文件...\r\n");
}

// Called by the last worker, or by stop with Yes and an empty countLine.
void CopyJob::finish(Run& run, const std::string& countLine) {
    const LogSink log = [this](const std::string& line) { host_.appendLog(line); };
    host_.clearPastedLines();

    const Settings settings = settings_.snapshot();
    std::string text;
    {
        std::lock_guard lock(run.jobLock);
        // Workers finish in any order; two runs of one list give the same package.
        text = rowsInListOrder(run.packageText, run.rowPlaces);
    }
    // Link handling runs before the hidden links are resolved. The result goes back into the Run
    // under the lock.
    text = applyLinkHandling(text, settings.linkHandling, settings.replacementLink, log);
    text = resolveHiddenLinks(text, run.options.addSourceLink);
    {
        std::lock_guard lock(run.jobLock);
        run.packageText = text;
    }
    if (!countLine.empty())
        log(countLine);

    const std::string& path = run.packagePath;
    const std::optional<std::string> bytes =
        run.appendBase ? appendedPackageBytes(run.mode, *run.appendBase, text)
                       : packageBytes(run.mode, text);
    const Result<void> written = writePackage(path, bytes.value_or(""));
    // This is stored as an atomic because packageWritten() reads it from other threads.
    run.packageWritten = written.ok();
    for (const std::string& line : writeLogLines(written, path))
        log(line);
    if (!written)
        host_.showMessage(writeFailureMessage(written.reason(), path),
                          std::string(jobtext::hintTitle));
    if (run.journal) {
        // A package that could not be written leaves its journal for another try.
        if (written)
            run.journal->remove();
        else
            run.journal->close();
    }
    JobCounts counts = run.counts();
    // Only a written package is checked, and only then does the flagged count change.
    if (written)
        counts.flagged = logPackageCheck(path, log);
    if (run.options.mend)
        counts.mended = run.mendCount.load();

    // A path the user chose stays for the next run, and so does one whose package could not be
    // written (its journal waits there); a written time-stamped name gives way to a new one.
    if (written && run.defaultPath) {
        setPackagePath(std::nullopt);
        host_.showPackagePath(std::nullopt);
    }
    // The list loses only rows that a written package holds.
    if (written) {
        list_.removeSelected();
    } else {
        list_.clearSelection();
        counts.succeeded = 0;
        counts.failed = counts.total;
        counts.packageWritten = false;
    }
    // The package lock is released before the completion window and the idle state, so the next
    // start can take it.
    run.lock.reset();
    host_.setItemCount(list_.size());
    host_.showCompletionWindow(counts);
    host_.setIdleControls();
    becomeIdle();
}

void CopyJob::becomeIdle() {
    {
        std::lock_guard lock(stateMutex_);
        running_ = false;
    }
    // This wakes every waitUntilIdle caller.
    idle_.notify_all();
}

void CopyJob::setPackagePath(std::optional<std::string> path) {
    std::lock_guard lock(stateMutex_);
    packagePath_ = std::move(path);
}

std::optional<std::string> CopyJob::packagePath() const {
    std::lock_guard lock(stateMutex_);
    return packagePath_;
}

// paused_ flips under stateMutex_ even without a run, and the returned value is the new state.
bool CopyJob::togglePause() {
    bool paused = false;
    {
        std::lock_guard lock(stateMutex_);
        paused = paused_ = !paused_;
    }
    if (run_) {
        if (paused) {
            run_->gate.pause();
        } else {
            run_->gate.resume();
            // "继续" during a security check: perhaps the user passed it meanwhile.
            run_->check.probeNow();
        }
    }
    return paused;
}

void CopyJob::pause() {
    {
        std::lock_guard lock(stateMutex_);
        paused_ = true;
    }
    if (run_)
        run_->gate.pause();
}

void CopyJob::probeSecurityCheck() {
    if (run_)
        run_->check.probeNow();
}

void CopyJob::stop() {
    if (!isRunning())
        return;
    stop(host_.askStop());
}

bool CopyJob::stop(StopAnswer answer) {
    // Returns false on Cancel, when there is no run, or when gate.stop reports false. Yes writes
    // the package from the rows done so far. Any other answer closes the journal and keeps its
    // rows for a resume, without a completion window.
    if (answer == StopAnswer::Cancel || !run_ || !run_->gate.stop())
        return false;
    run_->check.stop();
    if (answer == StopAnswer::Yes) {
        finish(*run_, {});
        return true;
    }
    if (run_->journal)
        run_->journal->close();
    run_->lock.reset();
    // The rows done stay in the journal; a plain start of this package is refused until the
    // user resumes the job or drops it.
    if (const std::string journal = journalPathFor(run_->packagePath);
        std::filesystem::exists(journal))
        host_.appendLog(logTime() + "  未写数据包；已完成的宝贝保留在任务记录中：" + journal +
                        "，下次生成这个数据包时可以继续，或放弃后重新开始\r\n");
    host_.setIdleControls();
    becomeIdle();
    return true;
}

bool CopyJob::isRunning() const {
    std::lock_guard lock(stateMutex_);
    return running_;
}

void CopyJob::waitUntilIdle() {
    std::unique_lock lock(stateMutex_);
    idle_.wait(lock, [this] { return !running_; });
}

// Without a run, all counts are zero.
JobCounts CopyJob::counts() const {
    return run_ ? run_->counts() : JobCounts{};
}

int CopyJob::finishedItems() const {
    return run_ ? run_->finishedItems.load() : 0;
}

bool CopyJob::packageWritten() const {
    return run_ && run_->packageWritten;
}

// Also called by start before a new run, so threads of an earlier run are joined before workers_
// is reused.
void CopyJob::joinWorkers() {
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
    workers_.clear();
}

} // namespace caskwell
