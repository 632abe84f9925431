#pragma once
// The copy job: workers take the entries of the work list one by one, run the item engine on
// each and append the package rows; the worker that finishes last writes the package. Five of
// them copy at once; the others wait for a copy slot, which a worker lends while it waits out a
// back-off before retrying a download. The job talks to the program that runs it only through
// JobHost.

#include "config/run_options.h"
#include "config/settings.h"
#include "job/item_engine.h"
#include "job/item_list.h"
#include "job/job_host.h"
#include "job/job_journal.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace caskwell {

// What to do when the package path of a start names a package that is already there.
enum class ExistingPackageAnswer { Append, Overwrite, Refuse };
// Asked with the package's path; the host tells the user why when it refuses.
using ExistingPackageQuestion =
    std::function<ExistingPackageAnswer(const std::string& packagePath)>;

class PackageLock;

class CopyJob {
public:
    // Workers copying at once.
    static constexpr int workerCount = 5;
    // Worker threads: enough that the copy slots stay busy while some workers wait out back-offs.
    static constexpr int threadCount = 6 * workerCount;
    static constexpr std::size_t maxItems = 1000;

    // `runOptions` is the program's record of the wizard's choices: the wizard writes it while
    // no job runs, and each start takes a copy for its workers. `engines` is asked once per
    // start, on the starting thread, for the engines of that run's workers.
    CopyJob(JobHost& host, ItemList& list, SettingsModel& settings, RunOptions& runOptions,
            ItemEngineFactory engines);
    // Ends a running job without writing anything and waits for its workers.
    ~CopyJob();
    CopyJob(const CopyJob&) = delete;
    CopyJob& operator=(const CopyJob&) = delete;

    // "生成数据包". Returns whether workers were started.
    bool start();

    // Asked at the start when the package has an unfinished journal; without a question such a
    // start is refused.
    void setResumeQuestion(ResumeQuestion question) { resumeQuestion_ = std::move(question); }

    // How a resumed job takes the options its journal recorded when they differ from the options
    // in force: without this the start is refused with a message naming the differences; with it
    // the job takes the recorded run options and package kind and says so in the log. Settings
    // that differ (attribute map, link and description settings) refuse the start either way.
    void setResumeWithRecordedOptions(bool take) { resumeWithRecordedOptions_ = take; }

    // Asked at the start of a run (not a resumed one) whose package is already there: a run
    // holds only its own rows, so it never replaces that package unless told to. Without a
    // question such a start is refused with a message.
    void setExistingPackageQuestion(ExistingPackageQuestion question) {
        existingPackageQuestion_ = std::move(question);
    }

    // The words the log of every run that starts begins with (what the run reads pages with),
    // asked at each start; none: the log begins with the job's own lines.
    void setRunHeading(std::function<std::string()> heading) { runHeading_ = std::move(heading); }

    // Where the next run writes its package; none lets that run make a time-stamped path on the
    // desktop. A run that wrote its package to such a path leaves none chosen; a chosen path, and
    // one whose package could not be written, stays.
    void setPackagePath(std::optional<std::string> path);
    std::optional<std::string> packagePath() const;

    // Pauses the running job's workers, or lets them go on; returns whether the job is now
    // paused. The state outlives a run: after a run that ended paused, the next toggle only
    // clears it, as the next run was never paused.
    bool togglePause();
    // Pauses the running job's workers.
    void pause();
    // The user may have passed the marketplace's security check: a check the job waits for is
    // tried again at once.
    void probeSecurityCheck();

    // "停止": asks the host, then acts on the answer.
    void stop();
    // Acts on a stop answer: "是" ends the workers and writes what is done, "否" ends them and
    // writes nothing, cancel changes nothing. A job whose end has begun is not affected.
    // Returns whether the answer ended the job.
    bool stop(StopAnswer answer);

    // Whether a job is running or paused.
    bool isRunning() const;
    // Waits until the running job has ended (written, or stopped).
    void waitUntilIdle();

    // The counts of the last job.
    JobCounts counts() const;
    // Items of the last job whose engine has returned, for a progress display.
    int finishedItems() const;
    // Whether the last job's package was written; false until it was, or when writing failed.
    bool packageWritten() const;

private:
    struct Run;
    class Services;

    // The run options of a start: those in force, or for a resumed job the ones its journal
    // recorded; none when the start is refused.
    std::optional<RunOptions> resumedOptions(const std::optional<JournalContents>& unfinished,
                                             OutputMode chosenMode);
    // Of a resumed job: removes the pictures that neither its journal's rows nor the rows of the
    // package it adds to name, and logs how many went.
    void removeUnfinishedPictures(const JournalContents& unfinished,
                                  const std::optional<std::string>& appendBase,
                                  const std::string& imageFolder);
    void work(std::shared_ptr<Run> run);
    // The end of a run: link handling, writing, removing the done rows, the completion window.
    // `countLine` is the count line of a normal end (empty after a stop).
    void finish(Run& run, const std::string& countLine);
    void becomeIdle();
    void joinWorkers();

    JobHost& host_;
    ItemList& list_;
    SettingsModel& settings_;
    RunOptions& runOptions_;
    ItemEngineFactory engines_;
    ResumeQuestion resumeQuestion_;
    ExistingPackageQuestion existingPackageQuestion_;
    bool resumeWithRecordedOptions_ = false;
    std::function<std::string()> runHeading_;

    std::shared_ptr<Run> run_;
    std::vector<std::thread> workers_;

    mutable std::mutex stateMutex_; // guards the three fields below
    std::condition_variable idle_;
    bool running_ = false;
    bool paused_ = false;
    std::optional<std::string> packagePath_;
};

} // namespace caskwell
