/*
 * Drives CopyJob end to end with a recording host and a scripted item engine, then checks the
 * package bytes, the log lines, the outcomes told to the host and the list left behind. Each
 * engine picks its behavior from the item's offer id prefix. The fixture builds a fresh host,
 * settings, list and job for each test. The job's engine maker gives every worker a ScriptedEngine
 * bound to the fixture's released_ flag, so a test lets blocked items go by setting that flag.
 * ScriptedEngine's static atomics carry counts and timings from the workers to the assertions, and
 * being static they outlast a test, so the tests that depend on some of them reset those before
 * starting.
 */
#include "job/copy_job.h"

#include "job/job_texts.h"
#include "job/recording_host.h"
#include "package/package_writer.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"
#include "web/request_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace caskwell {
namespace {

using namespace std::chrono_literals;
using testing::RecordingHost;

// Offer ids tell the scripted engine what to do: "ok…" appends a row, "fail…" adds none,
// "why…" adds none and says why twice, "block…" waits (passing the job's gate) until released or
// stopped, "slow…" takes 5 ms to append its row, "lend…" waits the way a retry back-off does
// (lending its copy slot) until half of the "slow…" items are done, then goes on like one.
// "check…" meets the marketplace's security check and waits it out with one probe; "page…" and
// "picture…" ask, once the check stands, for a page of the check's host and for a picture.
class ScriptedEngine : public ItemEngine {
public:
    // Holds a reference to the fixture's flag, so the flag must outlive every engine; TearDown
    // destroys the job, and with it its workers, first.
    explicit ScriptedEngine(std::atomic<bool>& released) : released_(released) {}

    // Runs one item on a worker thread. The steps go in a fixed order: lend wait, security check,
    // gated page or picture request, copying count, slow delay, block wait, and then no row, two
    // reasons or a row. A lend item therefore also takes the slow delay once it goes on.
    void copyItem(JobServices& job, const ItemTask& task) override {
        if (task.offerId.starts_with("lend")) {
            // Tells the gate this worker is about to wait, which lends its copy slot; without this
            // every slot would sit with a sleeping lend item and no slow item could run.
            currentRequestGate()->beforeWait();
            // Bounded, so that a job whose other workers cannot go on fails instead of hanging.
            for (int i = 0; i < 10000 && 2 * slowDone < slowCount; ++i)
                std::this_thread::sleep_for(1ms);
            // Leaves without a row if fewer than half the slow items finished within about 10 s,
            // or if the job was stopped meanwhile; proceed() is asked only after the wait.
            if (2 * slowDone < slowCount || !job.proceed())
                return;
        }
        // A check item adds no row when the wait for its check ends without a pass.
        if (task.offerId.starts_with("check") && !meetCheck(job))
            return;
        if (task.offerId.starts_with("page") || task.offerId.starts_with("picture")) {
            // Waits up to about 5 s for the check item to meet its check, so these requests arrive
            // while the check stands; if it never comes they go on anyway.
            for (int i = 0; i < 5000 && !checkMet; ++i)
                std::this_thread::sleep_for(1ms);
            const bool page = task.offerId.starts_with("page");
            // The page's host is the one the check's sight names, and the picture's is not, so the
            // security test expects the page to be admitted only after the probe and the picture
            // before it. A refused request leaves the item without a row.
            if (!currentRequestGate()->admitRequest(page ? "https://item.test/offer/2.html"
                                                         : "https://img.test/2.jpg"))
                return;
            (page ? pageAdmitted : pictureAdmitted) = Clock::now();
        }
        // Counting starts only here, after any lend or check wait, so mostCopying measures items
        // actually copying, not items waiting.
        const Copying copying;
        if (task.offerId.starts_with("slow") || task.offerId.starts_with("lend"))
            std::this_thread::sleep_for(5ms);
        if (task.offerId.starts_with("block")) {
            // Polls every millisecond until released; a stop makes it try to add a late row and a
            // late log line, which the stop tests expect the job to refuse.
            while (!released_) {
                if (!job.proceed()) {
                    // A stopped job takes nothing more from the item.
                    lateRowAccepted = job.appendRow(task, "late:" + task.offerId + "\r\n");
                    job.appendLog("late line\r\n");
                    return;
                }
                std::this_thread::sleep_for(1ms);
            }
        }
        // An item that returns without a row or a reason is told as the no-row outcome.
        if (task.offerId.starts_with("fail"))
            return;
        // Two failures are reported in order; the job keeps the first as the item's reason, which
        // the outcome test checks.
        if (task.offerId.starts_with("why")) {
            job.reportFailure(outcomeOf(OutcomeKind::NotPicture, "http://first"));
            job.reportFailure(outcomeOf(OutcomeKind::TimedOut, "http://second"));
            return;
        }
        // The "row:<id>\r\n" form is what the package regexes in the tests search for.
        job.appendRow(task, "row:" + task.offerId + "\r\n");
        // Only slow rows count here; with 12 slow items the lend items may go on once 6 are done.
        if (task.offerId.starts_with("slow"))
            ++slowDone;
        // Several workers insert at once, so the set is guarded by the mutex.
        const std::lock_guard lock(threadsMutex);
        copyingThreads.insert(std::this_thread::get_id());
    }

    using Clock = std::chrono::steady_clock;
    // Set once the check item has met its check; page and picture items wait on it.
    static inline std::atomic<bool> checkMet{false};
    // Taken after the probe passes and before the job is told, so a page admitted afterwards can
    // never compare earlier.
    static inline std::atomic<Clock::time_point> checkReleased{};
    static inline std::atomic<Clock::time_point> pageAdmitted{};
    static inline std::atomic<Clock::time_point> pictureAdmitted{};
    // Records whether a stopped job took the late row; the stop test expects false.
    static inline std::atomic<bool> lateRowAccepted{false};
    // Set by the test before the start; with slowDone it forms the half-way condition for lend
    // items.
    static inline std::atomic<int> slowCount{0};
    static inline std::atomic<int> slowDone{0};
    // High-water mark of items copying at once across all workers.
    static inline std::atomic<int> mostCopying{0};
    static inline std::mutex threadsMutex;
    static inline std::set<std::thread::id> copyingThreads; // the threads that added a row

private:
    // The page came as the check; the first probe (2 s later) gets it without.
    static bool meetCheck(JobServices& job) {
        // Names the page that showed the check, the check's address and the host it covers; the
        // security test reads the address back from what the host was told.
        const SecurityCheckSight sight{
            "https://item.test/offer/1.html", "https://sec.test/q", {"item.test"}};
        // The check line is logged only when meetSecurityCheck returns true; the test expects
        // exactly one.
        if (job.meetSecurityCheck(sight))
            job.appendLog("check line\r\n");
        // Set before the wait so the page and picture items make their requests while the check
        // still stands.
        checkMet = true;
        // False means the wait ended without passing, and the item then adds no row.
        if (!job.awaitSecurityCheck())
            return false;
        checkReleased = Clock::now();
        // Ends the check for the whole job, after which the held page requests are let through.
        job.securityCheckPassed();
        return true;
    }

    // Counts the items being copied (not waiting) for as long as it lives.
    struct Copying {
        // Raises the counter, then lifts mostCopying to it; compare_exchange_weak reloads most on
        // failure, so the loop ends once mostCopying is at least now. For example, with
        // mostCopying at 2 and now at 3 it stores 3, but if another thread stored 4 first, most
        // becomes 4 and the loop stops.
        Copying() {
            const int now = ++copying;
            int most = mostCopying;
            while (now > most && !mostCopying.compare_exchange_weak(most, now)) {
            }
        }
        ~Copying() { --copying; }
        static inline std::atomic<int> copying{0};
    };

    std::atomic<bool>& released_;
};

// The host's desktop lies inside the temp folder, so packages the job names by itself land there
// and vanish with the folder.
class CopyJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<RecordingHost>((dir_ / "Desktop").string());
        // Marked as already shown so that only the login prompt test sees the prompt and the login
        // browser.
        settings_.update([](Settings& s) { s.loginPromptShown = true; });
        job_ = std::make_unique<CopyJob>(
            *host_, list_, settings_, runOptions_, [this](const RunOptions&) -> WorkerEngineMaker {
                return [this] { return std::make_unique<ScriptedEngine>(released_); };
            });
        // Runs one after another on one package path each write their own package.
        job_->setExistingPackageQuestion(
            [](const std::string&) { return ExistingPackageAnswer::Overwrite; });
    }
    // Destroying the job first lets it wait for its workers while the list, settings and host they
    // use still exist.
    void TearDown() override { job_.reset(); }

    void fill(const std::vector<std::string>& offerIds) {
        // Each entry gets a title made from the id, an empty second field, a detail link and the
        // id; empty-id tests append entries directly instead.
        for (const std::string& id : offerIds)
            list_.append({"标题" + id, "", "https://detail.1688.com/offer/" + id + ".html", id});
    }
    // ids("ok", 3) gives ok1, ok2, ok3, numbered from 1.
    static std::vector<std::string> ids(const std::string& prefix, int count) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i)
            out.push_back(prefix + std::to_string(i));
        return out;
    }
    std::string packagePath() const { return (dir_ / "out" / "goods.csv").string(); }
    void choosePackagePath() {
        std::filesystem::create_directories(dir_ / "out");
        job_->setPackagePath(packagePath());
    }
    // Reads the package's raw bytes and converts them from GBK so the rows can be matched as plain
    // text.
    std::string readPackage() const {
        std::ifstream in(packagePath(), std::ios::binary);
        return fromGbk(std::string{std::istreambuf_iterator<char>(in), {}});
    }
    // Uses regex_search, so a pattern matches anywhere in a line unless it is anchored with ^ or
    // $.
    std::vector<std::string> logMatching(const std::string& pattern) const {
        std::vector<std::string> out;
        const std::regex re(pattern);
        for (const std::string& line : host_->log())
            if (std::regex_search(line, re))
                out.push_back(line);
        return out;
    }
    // Polls up to about 5 s for the succeeded count; the ASSERT in this void helper ends only the
    // helper, not the calling test.
    void waitForRows(int rows) const {
        for (int i = 0; i < 5000 && job_->counts().succeeded < rows; ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(job_->counts().succeeded, rows);
    }

    testing::TempFolder temp_;
    const std::filesystem::path dir_ = temp_.path();
    std::unique_ptr<RecordingHost> host_;
    ItemList list_;
    SettingsModel settings_;
    RunOptions runOptions_;
    std::atomic<bool> released_{false};
    std::unique_ptr<CopyJob> job_;
};

// Matches the date at the start of a log line; hour, minute and second are each optional, and each
// only after the one before it.
const std::string logTimePattern =
    "^\\d{4}年\\d{1,2}月\\d{1,2}日(\\d{1,2}时(\\d{1,2}分(\\d{1,2}秒)?)?)?";

// One item of each kind; outcomes are keyed by id because the workers finish in any order. ok1 is
// first in the list, so it is item 1 of 3.
TEST_F(CopyJobTest, EveryItemsOutcomeIsToldWithTheFirstReason) {
    fill({"ok1", "fail1", "why1"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();

    std::map<std::string, ItemOutcome> told;
    for (const ItemOutcome& outcome : host_->outcomes())
        told[outcome.offerId] = outcome;
    ASSERT_EQ(host_->outcomes().size(), 3u);
    EXPECT_TRUE(told["ok1"].copied);
    EXPECT_EQ(told["ok1"].reason, "");
    EXPECT_EQ(told["ok1"].itemNumber, 1);
    EXPECT_EQ(told["ok1"].itemCount, 3);
    EXPECT_FALSE(told["fail1"].copied);
    EXPECT_EQ(told["fail1"].outcome.kind, OutcomeKind::NoRow);
    EXPECT_EQ(told["fail1"].reason, "没有生成数据包内容");
    EXPECT_EQ(told["fail1"].title, "标题fail1");
    EXPECT_FALSE(told["why1"].copied);
    EXPECT_EQ(told["why1"].outcome.kind, OutcomeKind::NotPicture);
    EXPECT_EQ(told["why1"].reason, "图片不是图片文件：http://first");
}

// Waits until ok1 has been told, then stops with No while block1 still holds a worker; released_
// is set only after idle, so block1 leaves through the stop path and is never told.
TEST_F(CopyJobTest, ItemsCutOffByAStopAreNotTold) {
    fill({"ok1", "block1"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    for (int i = 0; i < 5000 && host_->outcomes().empty(); ++i)
        std::this_thread::sleep_for(1ms);
    job_->stop(StopAnswer::No);
    job_->waitUntilIdle();
    released_ = true;
    // The row done stays in the journal, and the log says so: the next plain start is refused.
    EXPECT_EQ(logMatching("已完成的宝贝保留在任务记录中：.*goods\\.csv\\.journal").size(), 1u);
    EXPECT_FALSE(job_->start());
    job_.reset();
    ASSERT_EQ(host_->outcomes().size(), 1u);
    EXPECT_EQ(host_->outcomes()[0].offerId, "ok1");
}

TEST_F(CopyJobTest, StartIsRefusedWithoutAUsablePackagePath) {
    // A file stands where the package's folder would be made.
    std::ofstream(dir_ / "blocked") << "a file";
    const std::string blocked = (dir_ / "blocked" / "out").string();
    // Each case pairs a path with the start of the message expected after the message prefix.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", std::string(jobtext::noSavePath)},
        {"  ", std::string(jobtext::noSavePath)},
        {blocked + "/goods.csv", std::string(jobtext::folderNotCreatable) + blocked},
        // A folder that is there but takes no file; the message ends with the system's reason.
        {"/proc/x.csv", std::string(jobtext::folderNotWritable) + "/proc（"},
    };
    fill({"ok1"});
    // One job is reused; each refused start must leave a new message and start nothing.
    for (const auto& [path, message] : cases) {
        job_->setPackagePath(path);
        EXPECT_FALSE(job_->start()) << path;
        ASSERT_FALSE(host_->messages().empty());
        EXPECT_TRUE(host_->messages().back().starts_with("提示|" + message))
            << host_->messages().back();
    }
    // Refused before anything else of the start: no log, no wizard, no worker.
    EXPECT_TRUE(host_->log().empty());
    EXPECT_EQ(host_->wizardShown, 0);
    EXPECT_EQ(host_->runningControls, 0);

    // A missing folder is made.
    job_->setPackagePath((dir_ / "new" / "folder" / "goods.csv").string());
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "new" / "folder" / "goods.csv"));
}

// Twenty-five items through the workers: each ok row must appear exactly once in the package, and
// the log must show 25 start lines, 25 done lines, one summary of 23 and 2, one write line and one
// path line.
TEST_F(CopyJobTest, EveryEntryIsTakenExactlyOnceAndThePackageWritten) {
    fill(ids("ok", 23));
    fill({"fail1", "fail2"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();

    const std::string package = readPackage();
    // Seeding every id with 0 makes a missing row show as a count of 0, and a stray id would grow
    // the map past 23.
    std::map<std::string, int> rows;
    for (const std::string& id : ids("ok", 23))
        rows[id] = 0;
    const std::regex row("row:(\\w+)\r\n");
    for (auto it = std::sregex_iterator(package.begin(), package.end(), row);
         it != std::sregex_iterator(); ++it)
        ++rows[(*it)[1]];
    for (const auto& [id, count] : rows)
        EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(rows.size(), 23u);

    EXPECT_EQ(logMatching(logTimePattern + "线程：[1-5]  开始下载 第：\\d+/25 个宝贝:标题").size(),
              25u);
    EXPECT_EQ(
        logMatching(logTimePattern + " 线程：[1-5] 第：\\d+/25 个宝贝 下载完成！\r\n$").size(),
        25u);
    EXPECT_EQ(
        logMatching(logTimePattern + "  去除空ID宝贝【实际宝贝数量为25  个宝贝】\r\n$").size(), 1u);
    EXPECT_EQ(logMatching(
                  logTimePattern +
                  " 线程：[1-5] 第：\\d+/25 个宝贝 下载完成！成功： 23 失败：2 正在写文件...\r\n$")
                  .size(),
              1u);
    EXPECT_EQ(logMatching(logTimePattern + " 文件写成功！\r\n$").size(), 1u);
    EXPECT_EQ(logMatching(logTimePattern + " 数据包存放位置" + packagePath() + "\r\n$").size(), 1u);

    // The failed items stay for another run; the copied ones are gone.
    EXPECT_EQ(list_.size(), 2u);
    EXPECT_EQ(list_.at(0).offerId.substr(0, 4), "fail");
    EXPECT_EQ(host_->itemCount, 2u);
    ASSERT_EQ(host_->completions().size(), 1u);
    EXPECT_EQ(host_->completions()[0].total, 25);
    EXPECT_EQ(host_->completions()[0].succeeded, 23);
    EXPECT_EQ(host_->completions()[0].failed, 2);
    // A chosen path stays for the next run.
    EXPECT_EQ(job_->packagePath(), packagePath());
    EXPECT_TRUE(host_->shownPaths().empty());
    EXPECT_EQ(host_->idleControls, 1);
    EXPECT_EQ(host_->pastedLinesCleared, 1);
    EXPECT_TRUE(job_->packageWritten());
    EXPECT_EQ(job_->finishedItems(), 25);
}

// The slow items finish after later ok items, yet the package must hold the rows in list order.
TEST_F(CopyJobTest, RowsAreWrittenInListOrderWhicheverFinishesFirst) {
    const std::vector<std::string> offerIds{"slow1", "ok2", "ok3", "slow4", "ok5", "ok6", "ok7"};
    fill(offerIds);
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();

    const std::string package = readPackage();
    const std::regex row("row:(\\w+)\r\n");
    std::vector<std::string> written;
    for (auto it = std::sregex_iterator(package.begin(), package.end(), row);
         it != std::sregex_iterator(); ++it)
        written.push_back((*it)[1]);
    EXPECT_EQ(written, offerIds);
}

// A folder named like the package blocks the write, which must be reported as a failure.
TEST_F(CopyJobTest, AFailedWriteIsReportedNotCelebrated) {
    fill({"ok1", "fail1"});
    // A package path naming a folder is one the run cannot write to.
    std::filesystem::create_directories(dir_ / "taken.csv");
    job_->setPackagePath((dir_ / "taken.csv").string());
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_FALSE(job_->packageWritten());
    EXPECT_TRUE(logMatching(" 文件写成功！").empty());
    EXPECT_EQ(logMatching(logTimePattern + " 文件写失败！").size(), 1u);
    ASSERT_EQ(host_->messages().size(), 1u);
    EXPECT_NE(host_->messages()[0].find("taken.csv"), std::string::npos);
    // The items are in no package, so every row stays and nothing counts as copied.
    ASSERT_EQ(host_->completions().size(), 1u);
    const JobCounts counts = host_->completions()[0];
    // With the write failed, all 2 items count as failed and none as succeeded.
    EXPECT_EQ((std::vector{counts.total, counts.succeeded, counts.failed}), (std::vector{2, 0, 2}));
    EXPECT_FALSE(counts.packageWritten);
    EXPECT_EQ(list_.size(), 2u);
    EXPECT_EQ(list_.selection(), (std::vector<bool>{false, false}));
    EXPECT_EQ(host_->itemCount, 2u);
}

// Rows selected before the start stay when their item fails, while the copied row goes.
TEST_F(CopyJobTest, RowsSelectedBeforeTheStartStayWhenTheirItemFails) {
    fill({"fail1", "ok1", "fail2"});
    list_.setSelected(0, true); // a single click selects a row
    list_.setSelected(2, true);
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    ASSERT_EQ(list_.size(), 2u);
    EXPECT_EQ(list_.at(0).offerId, "fail1");
    EXPECT_EQ(list_.at(1).offerId, "fail2");
}

// Two items for more workers than that must still give one completion and one write.
TEST_F(CopyJobTest, FewerEntriesThanWorkersEndOnce) {
    fill({"ok1", "ok2"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(host_->completions().size(), 1u);
    EXPECT_EQ(logMatching(" 文件写成功！").size(), 1u);
    EXPECT_EQ(list_.size(), 0u);
}

// Both entries have empty ids, so the run has 0 items and writes a package with the mode's frame
// and no rows.
TEST_F(CopyJobTest, AllIdsEmptyWritesAPackageWithoutRows) {
    list_.append({"a", "", "x", ""});
    list_.append({"b", "", "y", ""});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(logMatching("去除空ID宝贝【实际宝贝数量为0  个宝贝】").size(), 1u);
    EXPECT_EQ(logMatching("第：0/0 个宝贝 下载完成！成功： 0 失败：0 正在写文件...").size(), 1u);
    ASSERT_EQ(host_->completions().size(), 1u);
    EXPECT_EQ(host_->completions()[0].total, 0);
    std::ifstream in(packagePath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, packageBytes(OutputMode::Taobao, ""));
}

// 999 entries plus two empty ones make 1001, over the limit, and the limit is checked before empty
// ids are removed. With one empty entry the list is 1000, the start goes on, and the empty one is
// dropped, leaving 999.
TEST_F(CopyJobTest, AtMostAThousandRowsCountedBeforeEmptyIdsGo) {
    fill(ids("ok", 999));
    list_.append({"empty", "", "", ""});
    list_.append({"empty", "", "", ""});
    ASSERT_FALSE(job_->start());
    EXPECT_EQ(host_->messages(),
              std::vector<std::string>{"提示|" + std::string(jobtext::tooManyRows)});
    EXPECT_EQ(list_.size(), 1001u);
    EXPECT_EQ(host_->runningControls, 0);

    list_.removeEmptyIds();
    list_.append({"empty", "", "", ""});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(host_->completions().at(0).total, 999);
}

// With no entries, the start is refused with a message alone.
TEST_F(CopyJobTest, AnEmptyListIsRefused) {
    EXPECT_FALSE(job_->start());
    EXPECT_EQ(host_->messages(),
              std::vector<std::string>{"提示|" + std::string(jobtext::emptyList)});
}

// Ticked without "保存配置": the name, the wizard and the rows all follow what the tab shows.
TEST_F(CopyJobTest, TheOutputTypeTickedNowDecidesNameWizardAndRows) {
    // No package path is chosen, so the job makes one under the host's desktop, shows it, and
    // clears it when the run ends.
    fill({"ok1"});
    settings_.update([](Settings& s) { s.bizOutputTicked = true; });
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    const std::string written = logMatching(" 数据包存放位置").at(0);
    EXPECT_NE(written.find((dir_ / "Desktop" / "Tamberly生成数据包").string() + "/aliS-"),
              std::string::npos)
        << written;
    // The host showed the path made for the run, then none once the run was over.
    const std::vector<std::optional<std::string>> shown = host_->shownPaths();
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0]);
    EXPECT_NE(written.find(*shown[0]), std::string::npos) << *shown[0];
    EXPECT_EQ(shown[1], std::nullopt);
    // The path made for the run is not kept for the next one.
    EXPECT_EQ(job_->packagePath(), std::nullopt);
    // Ticking alone leaves the saved output mode unchanged.
    EXPECT_EQ(settings_.outputMode(), OutputMode::Taobao);
    EXPECT_EQ(host_->wizardShown, 0);
    std::ifstream in(*shown[0], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, packageBytes(OutputMode::Biz, "row:ok1\r\n"));
}

// Empty ids are removed before the wizard, so the list drops from 2 to 1 even though the cancelled
// wizard starts nothing.
TEST_F(CopyJobTest, WizardCancelEndsTheStartAfterEmptyIdsWereRemoved) {
    fill({"ok1"});
    list_.append({"empty", "", "", ""});
    host_->wizardAnswer = WizardOutcome::Cancelled;
    EXPECT_FALSE(job_->start());
    EXPECT_EQ(list_.size(), 1u);
    EXPECT_EQ(host_->runningControls, 0);
    EXPECT_FALSE(job_->isRunning());
}

// In the business output mode, with that output ticked, the start goes straight on and writes that
// mode's package.
TEST_F(CopyJobTest, BusinessAssistantModeShowsNoWizard) {
    settings_.setOutputMode(OutputMode::Biz);
    settings_.update([](Settings& s) { s.bizOutputTicked = true; });
    fill({"ok1"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(host_->wizardShown, 0);
    std::ifstream in(packagePath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, packageBytes(OutputMode::Biz, "row:ok1\r\n"));
}

// The prompt and login browser appear on the first run only, because the run sets
// loginPromptShown.
TEST_F(CopyJobTest, LoginPromptComesOnceThenTheBoxIsTicked) {
    settings_.update([](Settings& s) { s.loginPromptShown = false; });
    fill({"ok1"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(host_->loginBrowserShown, 1);
    EXPECT_EQ(host_->messages().at(0),
              std::string(jobtext::loginPromptTitle) + "|" + std::string(jobtext::loginPrompt));
    EXPECT_TRUE(settings_.snapshot().loginPromptShown);

    fill({"ok2"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(host_->loginBrowserShown, 1);
}

TEST_F(CopyJobTest, WorkersWaitingToRetryLetTheOthersCopyButNoMoreThanFiveAtOnce) {
    // Every copying worker waits in a back-off at first; only the waiting workers' lent slots let
    // the "slow" items through, and the waiting items come back while those still copy.
    fill(ids("lend", CopyJob::workerCount));
    fill(ids("slow", 12));
    // Set before the start; the lend items wait until 6 of the 12 slow rows are in.
    ScriptedEngine::slowCount = 12;
    ScriptedEngine::slowDone = 0;
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(job_->counts().succeeded, CopyJob::workerCount + 12);
    EXPECT_LE(ScriptedEngine::mostCopying, CopyJob::workerCount);
    // Every item, lend and slow alike, logs one start line: workerCount plus 12.
    EXPECT_EQ(logMatching(logTimePattern + "线程：[1-5]  开始下载").size(), 17u);
}

// Without back-offs the threads that took the slots keep them item after item, with their
// connections; the other threads stay idle.
TEST_F(CopyJobTest, WithoutBackOffsTheSameFiveThreadsCopyEveryItem) {
    // Forty slow items; the static thread set is cleared first, since earlier tests filled it.
    fill(ids("slow", 40));
    {
        const std::lock_guard lock(ScriptedEngine::threadsMutex);
        ScriptedEngine::copyingThreads.clear();
    }
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(job_->counts().succeeded, 40);
    const std::lock_guard lock(ScriptedEngine::threadsMutex);
    // However many threads the job runs, only up to workerCount of them may have added rows.
    EXPECT_LE(ScriptedEngine::copyingThreads.size(), std::size_t{CopyJob::workerCount});
}

TEST_F(CopyJobTest, PauseHoldsEveryWorkerUntilContinue) {
    fill(ids("block", 5));
    fill(ids("ok", 5));
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    // togglePause returns true when it pauses; releasing the block items afterwards must add no
    // log lines and no rows for 100 ms.
    EXPECT_TRUE(job_->togglePause());
    const std::size_t logged = host_->log().size();
    released_ = true;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(host_->log().size(), logged);
    EXPECT_EQ(job_->counts().succeeded, 0);
    // The second toggle resumes, and all ten items finish.
    EXPECT_FALSE(job_->togglePause());
    job_->waitUntilIdle();
    EXPECT_EQ(job_->counts().succeeded, 10);
}

TEST_F(CopyJobTest, APauseLeftByAStoppedRunDoesNotHoldTheNext) {
    fill(ids("block", 2));
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    // Pauses, then stops with No; the next start must run despite the pause left behind.
    job_->pause();
    job_->stop(StopAnswer::No);
    released_ = true;
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();
    EXPECT_EQ(job_->counts().succeeded, 2);
    // The first toggle after such a run only clears what the stopped run left.
    EXPECT_FALSE(job_->togglePause());
}

// Three rows come in, then the run is paused and stopped with Yes. Only those rows may be written;
// the block items' late rows and lines are refused, and the six of them count as failed and stay
// in the list.
TEST_F(CopyJobTest, StopYesWhilePausedWritesExactlyTheRowsAppendedBefore) {
    fill(ids("ok", 3));
    fill(ids("block", 6));
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    waitForRows(3);
    job_->pause();
    host_->stopAnswer = StopAnswer::Yes;
    job_->stop();
    EXPECT_FALSE(job_->isRunning());
    job_.reset(); // waits for the workers to leave

    const std::string package = readPackage();
    for (const std::string& id : ids("ok", 3))
        EXPECT_NE(package.find("row:" + id + "\r\n"), std::string::npos);
    EXPECT_EQ(package.find("late:"), std::string::npos);
    EXPECT_FALSE(ScriptedEngine::lateRowAccepted);
    EXPECT_TRUE(logMatching("late line").empty());
    EXPECT_TRUE(logMatching("正在写文件").empty()); // the count line belongs to a normal end
    EXPECT_EQ(logMatching(" 文件写成功！").size(), 1u);
    ASSERT_EQ(host_->completions().size(), 1u);
    EXPECT_EQ(host_->completions()[0].succeeded, 3);
    EXPECT_EQ(host_->completions()[0].failed, 6);
    EXPECT_EQ(list_.size(), 6u);
}

// The check item stands while the page and picture items make their requests; the picture passes
// at once, the page waits for the probe, and the host is told once when the check begins and once
// when it ends.
TEST_F(CopyJobTest, ASecurityCheckHoldsTheOtherWorkersPageRequestsUntilItsProbePasses) {
    ScriptedEngine::checkMet = false;
    fill({"picture1", "page1", "check1"});
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->waitUntilIdle();

    EXPECT_EQ(job_->counts().succeeded, 3);
    EXPECT_EQ(logMatching("check line").size(), 1u);
    EXPECT_EQ(logMatching("安全验证已通过，继续复制（等待了 \\d+ 秒）").size(), 1u);
    EXPECT_GE(ScriptedEngine::pageAdmitted.load(), ScriptedEngine::checkReleased.load());
    EXPECT_LT(ScriptedEngine::pictureAdmitted.load(), ScriptedEngine::checkReleased.load());
    const auto told = host_->securityChecks();
    ASSERT_EQ(told.size(), 2u); // begun, then over
    ASSERT_TRUE(told[0]);
    EXPECT_EQ(told[0]->checkAddress, "https://sec.test/q");
    EXPECT_FALSE(told[1]);
}

// A stop with No writes no package and tells no completion; the two done rows stay in the list,
// selected, and the path stays for the next run.
TEST_F(CopyJobTest, StopNoWritesNothingAndLeavesTheDoneRowsSelected) {
    fill(ids("ok", 2));
    fill(ids("block", 5));
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    waitForRows(2);
    job_->stop(StopAnswer::No);
    EXPECT_FALSE(job_->isRunning());
    // The next run writes to the same path.
    EXPECT_EQ(job_->packagePath(), packagePath());
    job_.reset();
    EXPECT_FALSE(std::filesystem::exists(packagePath()));
    EXPECT_TRUE(host_->completions().empty());
    EXPECT_EQ(host_->idleControls, 1);
    EXPECT_EQ(list_.size(), 7u);
    const std::vector<bool> selection = list_.selection();
    EXPECT_EQ(std::count(selection.begin(), selection.end(), true), 2);
}

// Cancel leaves the run going; once the block items are released it ends normally with 5 rows.
TEST_F(CopyJobTest, StopCancelChangesNothing) {
    fill(ids("block", 5));
    choosePackagePath();
    ASSERT_TRUE(job_->start());
    job_->stop(StopAnswer::Cancel);
    EXPECT_TRUE(job_->isRunning());
    released_ = true;
    job_->waitUntilIdle();
    EXPECT_EQ(host_->completions().at(0).succeeded, 5);
}

// Forty rounds with the stop at different points each must end with exactly one completion and one
// write line, whether the workers or the stop finish the run first.
TEST_F(CopyJobTest, EndOfRunHappensOnceUnderARacingStop) {
    for (int round = 0; round < 40; ++round) {
        fill(ids("ok", 7));
        choosePackagePath();
        const std::size_t before = host_->completions().size();
        ASSERT_TRUE(job_->start());
        // Delays of round*37 mod 400 µs spread the stop across the run; round 11 gives 407 mod
        // 400, which is 7 µs.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 37 % 400));
        job_->stop(StopAnswer::Yes);
        job_->waitUntilIdle();
        EXPECT_EQ(host_->completions().size(), before + 1);
        EXPECT_EQ(logMatching(" 文件写成功！").size(), before + 1);
        list_.clear();
    }
}

} // namespace
} // namespace caskwell
