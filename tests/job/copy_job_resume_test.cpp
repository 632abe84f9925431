// A copy job and what an earlier run left at its package path: rows survive a crash in the
// journal, an unfinished job goes on where it stopped, a package already there is kept unless
// the user says otherwise, and only one job writes a package at a time.
#include "job/copy_job.h"

#include "job/package_lock.h"
#include "job/recording_host.h"
#include "package/biz_package.h"
#include "package/package_writer.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"
#include "text/text_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

namespace caskwell {
namespace {

// Appends "row:<id>" for every item and remembers which items it was asked to copy.
class CountingEngine : public ItemEngine {
public:
    // The mutex and the multiset belong to the fixture and are shared by every engine the job
    // makes, so concurrent workers record their items under one lock.
    CountingEngine(std::mutex& mutex, std::multiset<std::string>& copied, RunOptions options)
        : mutex_(mutex), copied_(copied), options_(std::move(options)) {}
    void copyItem(JobServices& job, const ItemTask& task) override {
        {
            std::lock_guard lock(mutex_);
            // A multiset, so an item copied twice would be counted twice and fail the exact
            // comparisons below.
            copied_.insert(task.offerId);
        }
        // The run options a row was made with show in it.
        job.appendRow(task, "row:" + task.offerId + (options_.brandOther ? ":other" : "") + "\r\n");
    }

private:
    std::mutex& mutex_;
    std::multiset<std::string>& copied_;
    RunOptions options_; // the run's, as the job gave them to the engines
};

// Each test gets a fresh folder with a recording host whose desktop lies inside it, five list
// items, and a job whose engine factory receives the run options the job chooses. The package is
// goods.csv in that folder, and the journal sits at the path derived from it.
class CopyJobResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<testing::RecordingHost>((dir_ / "Desktop").string());
        settings_.update([](Settings& s) { s.loginPromptShown = true; });
        job_ = std::make_unique<CopyJob>(*host_, list_, settings_, runOptions_,
                                         [this](const RunOptions& options) -> WorkerEngineMaker {
                                             return [this, options] {
                                                 return std::make_unique<CountingEngine>(
                                                     mutex_, copied_, options);
                                             };
                                         });
        for (int i = 1; i <= 5; ++i)
            list_.append(entry(i));
        // The package path is set after the list is filled, so every test starts with items 1 to 5
        // and a known target.
        job_->setPackagePath(packagePath());
    }
    // Ends the job before the fixture's members are torn down, while every member its workers
    // refer to still exists.
    void TearDown() override { job_.reset(); }

    // Item i has offer id ok<i>; tests rebuild entries from the number to compare against what the
    // journal holds.
    static ItemEntry entry(int i) {
        const std::string id = "ok" + std::to_string(i);
        return {"标题" + id, "", "https://detail.1688.com/offer/" + id + ".html", id};
    }
    std::string packagePath() const { return (dir_ / "goods.csv").string(); }
    std::filesystem::path journalPath() const { return journalPathFor(packagePath()); }
    // The journal a crashed run left: items 2 and 4 done, one of an item the list no longer
    // holds, the last one cut mid-row.
    void leaveJournal(const JournalHeader& header = {OutputMode::Taobao}) const {
        // The records are out of list order, one belongs to an item not in the list, and the last
        // is cut at 20 bytes, so only items 2 and 4 count as done.
        std::ofstream(journalPath(), std::ios::binary)
            << journalHeaderBytes(header) << journalRecordBytes({4, entry(4), "row:ok4\r\n"})
            << journalRecordBytes({2, entry(2), "row:ok2\r\n"})
            << journalRecordBytes({6, entry(9), "row:ok9\r\n"})
            << journalRecordBytes({5, entry(5), "row:ok5\r\n"}).substr(0, 20);
    }
    // A header that matches what the job runs with now: the output mode and a record of the
    // current run options and settings.
    JournalHeader headerInForce() const {
        return {OutputMode::Taobao, runRecordOf(runOptions_, settings_.snapshot())};
    }
    std::string packageRows() const {
        std::ifstream in(packagePath(), std::ios::binary);
        const std::string text = fromGbk(std::string{std::istreambuf_iterator<char>(in), {}});
        // Everything from the first row on, or an empty string when there is none, so the package
        // header never enters a comparison.
        return text.substr(text.find("row:") == std::string::npos ? text.size()
                                                                  : text.find("row:"));
    }
    void run() {
        ASSERT_TRUE(job_->start());
        job_->waitUntilIdle();
    }
    // A package's bytes with the rows after `oldRows` (which stay first) sorted: workers finish
    // in any order.
    static std::string sortedRows(const std::string& bytes, OutputMode mode,
                                  const std::string& oldRows) {
        // The header length comes from an empty package of the same mode; Biz rows are read as
        // UTF-16LE and the others as GBK.
        const std::string rows = mode == OutputMode::Biz
                                     ? fromUtf16Le(bytes.substr(bizHeaderBytes().size()))
                                     : fromGbk(bytes.substr(packageBytes(mode, "").size()));
        // The bytes come back unchanged when the old rows are not first, so a misplaced old row
        // makes the comparison fail instead of being sorted away.
        if (!rows.starts_with(oldRows))
            return bytes;
        // The new rows are sorted and joined with |, so two packages holding the same rows in
        // different finishing orders compare equal.
        std::vector<std::string> added = splitText(rows.substr(oldRows.size()), "\r\n");
        std::ranges::sort(added);
        std::string text = oldRows;
        for (const std::string& row : added)
            text += row + "|";
        return text;
    }
    std::vector<std::string> logMatching(const std::string& part) const {
        std::vector<std::string> lines;
        for (const std::string& line : host_->log())
            if (line.find(part) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    testing::TempFolder temp_;
    const std::filesystem::path dir_ = temp_.path();
    std::unique_ptr<testing::RecordingHost> host_;
    ItemList list_;
    SettingsModel settings_;
    RunOptions runOptions_;
    std::mutex mutex_;
    std::multiset<std::string> copied_;
    std::unique_ptr<CopyJob> job_;
};

TEST_F(CopyJobResumeTest, AResumedJobCopiesOnlyWhatTheJournalLacksAndWritesListOrder) {
    leaveJournal();
    std::vector<int> asked;
    job_->setResumeQuestion([&](const std::string& path, int rows) {
        EXPECT_EQ(path, journalPath().string());
        asked.push_back(rows);
        return ResumeAnswer::Resume;
    });
    run();
    // Asked once, with 2 rows: the record of item 9, which the list no longer holds, and the cut
    // record are not counted.
    EXPECT_EQ(asked, std::vector<int>{2});
    // Only the items the journal lacks are copied again.
    EXPECT_EQ(copied_, (std::multiset<std::string>{"ok1", "ok3", "ok5"}));
    // Rows follow list order rather than journal or finishing order, and the row of item 9 is left
    // out.
    EXPECT_EQ(packageRows(), "row:ok1\r\nrow:ok2\r\nrow:ok3\r\nrow:ok4\r\nrow:ok5\r\n");
    // The journal is removed once the package holds its rows.
    EXPECT_FALSE(std::filesystem::exists(journalPath()));
    EXPECT_EQ(list_.size(), 0u); // every item is in the package
    EXPECT_EQ(host_->completions().at(0).succeeded, 5);
}

TEST_F(CopyJobResumeTest, AJournalIsRefusedWithoutAnAnswerAndReplacedOnStartingAfresh) {
    leaveJournal();
    const std::string before = [&] {
        std::ifstream in(journalPath(), std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    }();
    EXPECT_FALSE(job_->start()); // no question to ask: nothing is decided for the user
    EXPECT_TRUE(copied_.empty());
    // A refused start leaves the journal byte for byte as it was.
    EXPECT_EQ(std::filesystem::file_size(journalPath()), before.size());

    // Starting afresh copies all five items and removes the old journal.
    job_->setResumeQuestion([](const std::string&, int) { return ResumeAnswer::StartAfresh; });
    run();
    EXPECT_EQ(copied_.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(journalPath()));
}

TEST_F(CopyJobResumeTest, EveryRowIsJournalledUntilThePackageIsWritten) {
    // The package path names a folder: the write fails, so the journal keeps every row.
    std::filesystem::create_directories(packagePath());
    run();
    // The write into a path that names a folder fails, so the job reports no package written.
    EXPECT_FALSE(job_->packageWritten());
    const std::optional<JournalContents> journal = readJournal(journalPath());
    ASSERT_TRUE(journal);
    std::set<std::string> ids;
    for (const JournalRecord& record : journal->records) {
        EXPECT_EQ(record.entry, entry(record.itemNumber));
        EXPECT_EQ(record.row, "row:" + record.entry.offerId + "\r\n");
        ids.insert(record.entry.offerId);
    }
    EXPECT_EQ(ids.size(), 5u);
    // The list drops exactly as many items as the completion reports succeeded, even though the
    // package was not written.
    EXPECT_EQ(list_.size(), 5u - static_cast<std::size_t>(host_->completions().at(0).succeeded));
}

TEST_F(CopyJobResumeTest, AJobResumedWithOtherOptionsIsRefusedOrTakesTheRecordedOnes) {
    struct Case {
        bool takeRecorded;
        void (*change)(RunRecord&); // the journal's record against the one in force
        bool started;
        std::string named; // in the refusal, or in the log of a job that took the journal's
    };
    // A changed brand option is refused unless the recorded options are taken. A changed attribute
    // map digest is refused either way. An unchanged record resumes, so the last case yields no
    // message and plain rows.
    const std::vector<Case> cases{
        {false, [](RunRecord& r) { r.options.brandOther = true; }, false, "品牌改为"},
        {true, [](RunRecord& r) { r.options.brandOther = true; }, true, "品牌改为“other/其他”"},
        {false, [](RunRecord& r) { r.attributeMapDigest = "old"; }, false, "属性匹配表"},
        {true, [](RunRecord& r) { r.attributeMapDigest = "old"; }, false, "属性匹配表"},
        {false, [](RunRecord&) {}, true, ""},
    };
    job_->setResumeQuestion([](const std::string&, int) { return ResumeAnswer::Resume; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named + (c.takeRecorded ? " taken" : ""));
        JournalHeader header = headerInForce();
        c.change(*header.run);
        leaveJournal(header);
        job_->setResumeWithRecordedOptions(c.takeRecorded);
        copied_.clear();
        // The message count is taken before start, so exactly one new refusal message can be
        // checked.
        const std::size_t messages = host_->messages().size();
        const bool started = job_->start();
        job_->waitUntilIdle();
        EXPECT_EQ(started, c.started);
        if (!c.started) {
            ASSERT_EQ(host_->messages().size(), messages + 1);
            EXPECT_NE(host_->messages().back().find(c.named), std::string::npos)
                << host_->messages().back();
            EXPECT_TRUE(copied_.empty());
            // A refused resume keeps the journal for a later attempt.
            EXPECT_TRUE(std::filesystem::exists(journalPath()));
            continue;
        }
        // Only items 1, 3 and 5 are copied in this run, so only their rows carry the recorded
        // option; rows 2 and 4 come from the journal as they were written.
        const std::string other = header.run->options.brandOther ? ":other" : "";
        EXPECT_EQ(packageRows(), "row:ok1" + other + "\r\nrow:ok2\r\nrow:ok3" + other +
                                     "\r\nrow:ok4\r\nrow:ok5" + other + "\r\n");
        if (c.takeRecorded) {
            // Taking the recorded options is logged once and names what changed.
            const std::vector<std::string> said = logMatching("按上次任务记录的选项继续");
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(c.named), std::string::npos) << said[0];
        }
        // Removes the package and refills the list, so the next case starts like the first.
        std::filesystem::remove(packagePath());
        for (int i = 1; i <= 5; ++i)
            list_.append(entry(i));
    }
}

TEST_F(CopyJobResumeTest, ARowWhosePicturesAreNotAllThereIsCopiedAgain) {
    // The rows name the picture "<id>.tbi" of the image folder, which holds it with `size`
    // bytes, or not at all.
    const std::filesystem::path images = dir_ / "goods";
    std::filesystem::create_directories(images);
    struct Case {
        int item;
        std::optional<int> size; // on disk; none: missing
        bool copiedAgain;
    };
    // Each record expects 4 bytes in its picture file. Item 1 matches, item 2's file is missing,
    // and item 3's has 5 bytes, so only item 1 stays done.
    const std::vector<Case> cases{{1, 4, false}, {2, std::nullopt, true}, {3, 5, true}};
    std::string journal = journalHeaderBytes(headerInForce());
    for (const Case& c : cases) {
        const std::string file = (images / (entry(c.item).offerId + ".tbi")).string();
        if (c.size)
            testing::writeBytes(file, std::string(static_cast<std::size_t>(*c.size), 'x'));
        journal += journalRecordBytes(
            {c.item, entry(c.item), "row:" + entry(c.item).offerId + "\r\n", {{file, 4}}});
    }
    testing::writeBytes(journalPath(), journal);
    std::vector<int> asked;
    job_->setResumeQuestion([&](const std::string&, int rows) {
        asked.push_back(rows);
        return ResumeAnswer::Resume;
    });
    run();
    // Only the one journalled row whose pictures are complete is offered for resume.
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(copied_, (std::multiset<std::string>{"ok2", "ok3", "ok4", "ok5"}));
    // The two items dropped for incomplete pictures are reported in one log line.
    EXPECT_EQ(logMatching("2 个宝贝的图片已不全").size(), 1u);
}

TEST_F(CopyJobResumeTest, WhatAKillLeftIsClearedAtTheNextStart) {
    // Temporary files of a write of this package and of its journal, and names that only look
    // like them.
    struct Left {
        std::string name;
        bool removed;
    };
    // The first two entries are temporary files of the package and of its journal; the others only
    // resemble them and must survive the cleanup.
    const std::vector<Left> left{{"goods.csv.Ab3xY0", true},
                                 {"goods.csv.journal.Q1w2E3", true},
                                 {"goods.csv.backup", false},
                                 {"goods.csv.Ab3xY", false},
                                 {"other.csv.Ab3xY0", false}};
    for (const Left& file : left)
        testing::writeBytes(dir_ / file.name, "x");
    // The pictures of a resumed job: the journal's row names one; the others were made by items
    // in progress at the kill, except a file that is no picture of ours.
    const std::filesystem::path images = dir_ / "goods";
    struct Picture {
        std::filesystem::path file;
        bool removed;
    };
    // The picture named by the journalled row stays. ok7.tbi and the hex-named file in a title
    // folder count as leftovers of items unfinished at the kill. Both notes.txt files are kept.
    const std::vector<Picture> pictures{{images / "ok2.tbi", false},
                                        {images / "ok7.tbi", true},
                                        {images / "标题" / "0123456789abcdef.jpg", true},
                                        {images / "标题" / "notes.txt", false},
                                        {images / "notes.txt", false}};
    std::filesystem::create_directories(images / "标题");
    for (const Picture& picture : pictures)
        testing::writeBytes(picture.file, "abc");
    testing::writeBytes(
        journalPath(),
        journalHeaderBytes(headerInForce()) +
            journalRecordBytes({2, entry(2), "row:ok2\r\n", {{(images / "ok2.tbi").string(), 3}}}));
    job_->setResumeQuestion([](const std::string&, int) { return ResumeAnswer::Resume; });
    run();
    for (const Left& file : left)
        EXPECT_EQ(std::filesystem::exists(dir_ / file.name), !file.removed) << file.name;
    for (const Picture& picture : pictures)
        EXPECT_EQ(std::filesystem::exists(picture.file), !picture.removed) << picture.file;
    // The cleanup is reported once for each kind, with a count of two.
    EXPECT_EQ(logMatching("留下的 2 个临时文件").size(), 1u);
    EXPECT_EQ(logMatching("留下的 2 个图片文件").size(), 1u);
}

TEST_F(CopyJobResumeTest, APackageAlreadyThereIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        OutputMode mode;
        std::optional<ExistingPackageAnswer> answer; // none: no question to ask
        std::string oldRows;                         // of the package that is there
        bool started;
        std::string rowsAfter;
    };
    const std::string newRows = "row:ok1\r\nrow:ok2\r\nrow:ok3\r\nrow:ok4\r\nrow:ok5\r\n";
    const std::string old = "row:old1\r\nrow:old2\r\n";
    // Without a question the job refuses an existing package and says why. Refuse keeps it,
    // Overwrite replaces its rows, and Append adds after the old rows. The last case appends to a
    // Biz package that holds no rows yet.
    const std::vector<Case> cases{
        {OutputMode::Taobao, std::nullopt, old, false, old},
        {OutputMode::Taobao, ExistingPackageAnswer::Refuse, old, false, old},
        {OutputMode::Taobao, ExistingPackageAnswer::Overwrite, old, true, newRows},
        {OutputMode::Taobao, ExistingPackageAnswer::Append, old, true, old + newRows},
        {OutputMode::Biz, ExistingPackageAnswer::Append, old, true, old + newRows},
        {OutputMode::Biz, ExistingPackageAnswer::Append, "", true, newRows},
    };
    for (const Case& c : cases) {
        // Encodes the case as mode times 10 plus the answer, with 9 when there is no answer.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + (c.answer ? static_cast<int>(*c.answer) : 9));
        // The Biz setting decides the mode the job writes, matching the package placed there.
        settings_.update([&](Settings& s) { s.bizOutputTicked = c.mode == OutputMode::Biz; });
        testing::writeBytes(packagePath(), packageBytes(c.mode, c.oldRows));
        std::vector<std::string> asked;
        if (c.answer)
            job_->setExistingPackageQuestion([&](const std::string& path) {
                asked.push_back(path);
                return *c.answer;
            });
        const std::size_t messages = host_->messages().size();
        const bool started = job_->start();
        job_->waitUntilIdle();
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(asked.size(), c.answer ? 1u : 0u);
        // kept is the old rows when they should stay in front; sortedRows then orders only the
        // rows added after them.
        const std::string kept = c.rowsAfter.starts_with(c.oldRows) ? c.oldRows : "";
        EXPECT_EQ(sortedRows(testing::fileBytes(packagePath()), c.mode, kept),
                  sortedRows(packageBytes(c.mode, c.rowsAfter), c.mode, kept));
        // Refused unasked: the job says why.
        EXPECT_EQ(host_->messages().size(), messages + (c.answer ? 0 : 1));
        // Clears the question, so a following case without an answer is asked nothing.
        job_->setExistingPackageQuestion({});
        // Refills only after a run emptied the list; a refused start left all five items in place.
        for (int i = 1; i <= 5; ++i)
            if (list_.size() < 5)
                list_.append(entry(i));
    }
}

TEST_F(CopyJobResumeTest, OnlyAPackageOfThisProgramAndKindTakesNewRows) {
    job_->setExistingPackageQuestion(
        [](const std::string&) { return ExistingPackageAnswer::Append; });
    for (const std::string& there :
         {packageBytes(OutputMode::Biz, "row:old\r\n"), std::string("title,cid\r\nx,1\r\n")}) {
        testing::writeBytes(packagePath(), there);
        EXPECT_FALSE(job_->start());
        EXPECT_EQ(testing::fileBytes(packagePath()), there);
        EXPECT_NE(host_->messages().back().find("不能追加"), std::string::npos);
    }
    EXPECT_TRUE(copied_.empty());
}

TEST_F(CopyJobResumeTest, AResumedAppendingJobAddsToTheOldPackageOnce) {
    const std::string old = packageBytes(OutputMode::Taobao, "row:old\r\n");
    JournalHeader header = headerInForce();
    // appendTo records the old package the run was adding to, so a resume can tell whether that
    // package changed since.
    header.appendTo = appendBaseOf(old);
    const std::string journal =
        journalHeaderBytes(header) + journalRecordBytes({2, entry(2), "row:ok2\r\n"});
    job_->setResumeQuestion([](const std::string&, int) { return ResumeAnswer::Resume; });
    // Killed before the package was written, and killed after it but before the journal went:
    // the journal's rows are in the package once either way.
    for (const std::string& there :
         {old, packageBytes(OutputMode::Taobao, "row:old\r\nrow:ok2\r\nrow:ok1\r\n")}) {
        testing::writeBytes(packagePath(), there);
        testing::writeBytes(journalPath(), journal);
        copied_.clear();
        run();
        // In both cases item 2 is not copied again, and its row appears in the package exactly
        // once.
        EXPECT_EQ(copied_, (std::multiset<std::string>{"ok1", "ok3", "ok4", "ok5"}));
        EXPECT_EQ(packageRows(),
                  "row:old\r\nrow:ok1\r\nrow:ok2\r\nrow:ok3\r\nrow:ok4\r\nrow:ok5\r\n");
        for (int i = 1; i <= 5; ++i)
            list_.append(entry(i));
    }
    // A package changed since the journal was begun is not what it recorded.
    testing::writeBytes(packagePath(), packageBytes(OutputMode::Taobao, "row:other\r\n"));
    testing::writeBytes(journalPath(), journal);
    // A package that no longer matches appendTo is refused rather than appended to.
    EXPECT_FALSE(job_->start());
    EXPECT_NE(host_->messages().back().find("被改动"), std::string::npos);
}

TEST_F(CopyJobResumeTest, ASecondJobOnTheSamePackageIsRefusedWhileTheFirstRuns) {
    {
        // The lock is taken from outside the job, so a second take and the job's start both fail
        // while it is held.
        Result<std::unique_ptr<PackageLock>> other = PackageLock::take(packagePath());
        ASSERT_TRUE(other);
        EXPECT_FALSE(PackageLock::take(packagePath()));
        EXPECT_FALSE(job_->start());
        EXPECT_NE(host_->messages().back().find("另一个任务正在生成这个数据包"), std::string::npos);
        EXPECT_TRUE(copied_.empty());
    }
    // Leaving the block releases the outside lock, which removes its lock file.
    EXPECT_FALSE(std::filesystem::exists(lockPathFor(packagePath())));
    run();
    EXPECT_EQ(copied_.size(), 5u);
    // The lock goes with the run.
    EXPECT_FALSE(std::filesystem::exists(lockPathFor(packagePath())));
    // After the run the lock can be taken again.
    EXPECT_TRUE(PackageLock::take(packagePath()));
}

} // namespace
} // namespace caskwell
