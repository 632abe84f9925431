// A copy job with the journal of its package: rows survive a crash, an unfinished job goes on
// where it stopped.
#include "job/copy_job.h"

#include "job/recording_host.h"
#include "support/temp_folder.h"
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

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
    CountingEngine(std::mutex& mutex, std::multiset<std::string>& copied)
        : mutex_(mutex), copied_(copied) {}
    void copyItem(JobServices& job, const ItemTask& task) override {
        {
            std::lock_guard lock(mutex_);
            copied_.insert(task.offerId);
        }
        job.appendRow(task, "row:" + task.offerId + "\r\n");
    }

private:
    std::mutex& mutex_;
    std::multiset<std::string>& copied_;
};

class CopyJobResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<testing::RecordingHost>((dir_ / "Desktop").string());
        settings_.update([](Settings& s) { s.loginPromptShown = true; });
        job_ = std::make_unique<CopyJob>(
            *host_, list_, settings_, runOptions_, [this]() -> WorkerEngineMaker {
                return [this] { return std::make_unique<CountingEngine>(mutex_, copied_); };
            });
        for (int i = 1; i <= 5; ++i)
            list_.append(entry(i));
        job_->setPackagePath(packagePath());
    }
    void TearDown() override { job_.reset(); }

    static ItemEntry entry(int i) {
        const std::string id = "ok" + std::to_string(i);
        return {"标题" + id, "", "https://detail.1688.com/offer/" + id + ".html", id};
    }
    std::string packagePath() const { return (dir_ / "goods.csv").string(); }
    std::filesystem::path journalPath() const { return journalPathFor(packagePath()); }
    // The journal a crashed run left: items 2 and 4 done, the last one cut mid-row.
    void leaveJournal() const {
        std::ofstream(journalPath(), std::ios::binary)
            << journalHeaderBytes(OutputMode::Taobao)
            << journalRecordBytes({4, entry(4), "row:ok4\r\n"})
            << journalRecordBytes({2, entry(2), "row:ok2\r\n"})
            << journalRecordBytes({5, entry(5), "row:ok5\r\n"}).substr(0, 20);
    }
    std::string packageRows() const {
        std::ifstream in(packagePath(), std::ios::binary);
        const std::string text = fromGbk(std::string{std::istreambuf_iterator<char>(in), {}});
        return text.substr(text.find("row:") == std::string::npos ? text.size()
                                                                  : text.find("row:"));
    }
    void run() {
        ASSERT_TRUE(job_->start());
        job_->waitUntilIdle();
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
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(copied_, (std::multiset<std::string>{"ok1", "ok3", "ok5"}));
    EXPECT_EQ(packageRows(), "row:ok1\r\nrow:ok2\r\nrow:ok3\r\nrow:ok4\r\nrow:ok5\r\n");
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
    EXPECT_EQ(std::filesystem::file_size(journalPath()), before.size());

    job_->setResumeQuestion([](const std::string&, int) { return ResumeAnswer::StartAfresh; });
    run();
    EXPECT_EQ(copied_.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(journalPath()));
}

TEST_F(CopyJobResumeTest, EveryRowIsJournalledUntilThePackageIsWritten) {
    // The package path names a folder: the write fails, so the journal keeps every row.
    std::filesystem::create_directories(packagePath());
    run();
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
    EXPECT_EQ(list_.size(), 5u - static_cast<std::size_t>(host_->completions().at(0).succeeded));
}

} // namespace
} // namespace caskwell
