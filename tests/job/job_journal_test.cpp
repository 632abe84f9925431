/*
 * Tests the job journal: a file beside a package that records, for each finished item, its number,
 * list entry, output row and pictures, under a header of output mode, optional run record and
 * optional append base. readJournal reads back the intact records, stops before the first cut or
 * damaged one and reports the length of that intact prefix. A JobJournal given earlier contents
 * resumes: it hands each finished row out once, drops the damaged end and appends after it. Given
 * none, it deletes any old file. findUnfinishedPackage picks a folder's most recently written
 * journal that holds rows.
 */
#include "job/job_journal.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace caskwell {
namespace {

// Each test gets its own temporary folder, and path() names the journal of a package called
// goods.csv in it.
class JobJournalTest : public ::testing::Test {
protected:
    void SetUp() override {}

    std::filesystem::path path() const { return dir_ / "goods.csv.journal"; }
    std::string bytes() const { return testing::fileBytes(path()); }
    void write(const std::string& content) const { testing::writeBytes(path(), content); }

    // The id grows with item, so item 3 gives "600000000013". The row holds CRLF, doubled quotes
    // and "|*|" separators, so the journal must count field lengths rather than split on
    // characters.
    static JournalRecord record(int item) {
        const std::string id = "6000000000" + std::to_string(10 + item);
        // Rows hold line ends, quotes and separators of their own.
        return {item,
                {"标题" + id, "12.5", "https://detail.1688.com/offer/" + id + ".html", id},
                "|*|标题|*|,50010850,|*|<p>\r\n\"\"x\"\"</p>|*|," + id + "\r\n"};
    }
    // record returns a Result<void> that tests true on success, so each write is checked one by
    // one.
    void recordAll(JobJournal& journal, const std::vector<JournalRecord>& records) {
        for (const JournalRecord& r : records)
            EXPECT_TRUE(journal.record(r.itemNumber, r.entry, r.row));
    }

    // temp_ must be declared before dir_, because members initialise in declaration order and dir_
    // reads temp_.path().
    testing::TempFolder temp_;
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(JobJournalTest, RecordedRowsReadBackWithTheirEntries) {
    // Records are given out of item order and must come back in written order, not sorted.
    const std::vector<JournalRecord> records{record(3), record(1), record(2)};
    {
        // The braces end the journal's life before readJournal opens the file.
        JobJournal journal(path(), {OutputMode::Biz}, std::nullopt);
        recordAll(journal, records);
    }
    const std::optional<JournalContents> read = readJournal(path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header.mode, OutputMode::Biz);
    EXPECT_EQ(read->records, records);
    // With nothing damaged, wholeLength is the whole file size.
    EXPECT_EQ(read->wholeLength, bytes().size());
}

TEST_F(JobJournalTest, AJournalCutOrDamagedInItsLastRowIsReadUpToTheRowBefore) {
    const std::string whole = journalHeaderBytes({OutputMode::Taobao}) +
                              journalRecordBytes(record(1)) + journalRecordBytes(record(2));
    // lastStart is the offset where record 2 begins, and so where a resumed journal would append.
    const std::size_t lastStart = whole.size() - journalRecordBytes(record(2)).size();
    // Every cut inside the last record, and every single damaged byte of it.
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        for (const std::string& content :
             {whole.substr(0, cut),
              whole.substr(0, cut) + char(whole[cut] ^ 0x01) + whole.substr(cut + 1)}) {
            write(content);
            const std::optional<JournalContents> read = readJournal(path());
            ASSERT_TRUE(read) << cut;
            ASSERT_EQ(read->records, std::vector<JournalRecord>{record(1)}) << cut;
            EXPECT_EQ(read->wholeLength, lastStart);
        }
    }
}

TEST_F(JobJournalTest, AResumedJournalDropsItsDamagedEndBeforeNewRows) {
    const std::string whole = journalHeaderBytes({OutputMode::Taobao}) +
                              journalRecordBytes(record(1)) + journalRecordBytes(record(2));
    // Cutting seven bytes leaves record 2 incomplete.
    write(whole.substr(0, whole.size() - 7));
    {
        JobJournal journal(path(), {OutputMode::Taobao}, readJournal(path()));
        EXPECT_TRUE(journal.resumed());
        EXPECT_EQ(journal.takeFinishedRow(record(1).entry), record(1).row);
        EXPECT_EQ(journal.takeFinishedRow(record(1).entry), std::nullopt); // given out once
        EXPECT_EQ(journal.takeFinishedRow(record(2).entry), std::nullopt); // was cut
        // Record 2 is written again after the cut; reading back 1, 2, 3 shows the damaged tail was
        // removed rather than left in front of the new rows.
        recordAll(journal, {record(2), record(3)});
    }
    const std::optional<JournalContents> read = readJournal(path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records, (std::vector<JournalRecord>{record(1), record(2), record(3)}));
}

TEST_F(JobJournalTest, TheHeaderAndEachRowsPicturesReadBack) {
    RunRecord run;
    run.options.brandOther = true;
    run.attributeMapDigest = "0123";
    // Header fields are only checked to read back as given.
    const JournalHeader header{OutputMode::Taobao, run, AppendBase{1086, 0xfeed}};
    JournalRecord withPictures = record(1);
    // A path may hold a line end or a space: each is a counted field.
    withPictures.pictures = {{"/out/goods/a.tbi", 1234}, {"/out/goods/标 题\n/b.jpg", 0}};
    {
        JobJournal journal(path(), header, std::nullopt);
        EXPECT_TRUE(journal.record(1, withPictures.entry, withPictures.row, withPictures.pictures));
        EXPECT_TRUE(journal.record(2, record(2).entry, record(2).row));
    }
    const std::optional<JournalContents> read = readJournal(path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header.mode, header.mode);
    EXPECT_EQ(read->header.appendTo, header.appendTo);
    ASSERT_TRUE(read->header.run);
    EXPECT_TRUE(read->header.run->options.brandOther);
    EXPECT_EQ(read->header.run->attributeMapDigest, "0123");
    EXPECT_EQ(read->records, (std::vector<JournalRecord>{withPictures, record(2)}));
}

TEST_F(JobJournalTest, AJournalOfTheFirstVersionIsReadAndWrittenAnewWhenResumed) {
    // Version 1: no header lines, no pictures in a record.
    const auto v1Record = [](const JournalRecord& r) {
        std::string payload;
        for (const std::string& field : {std::to_string(r.itemNumber), r.entry.offerId,
                                         r.entry.title, r.entry.price, r.entry.address, r.row})
            payload += std::to_string(field.size()) + ":" + field;
        char sum[9];
        std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(appendBaseOf(payload).crc));
        return "row " + std::to_string(payload.size()) + " " + sum + "\n" + payload + "\n";
    };
    write("caskwell-journal 1 biz\n" + v1Record(record(1)) + v1Record(record(2)));
    const std::optional<JournalContents> read = readJournal(path());
    ASSERT_TRUE(read);
    // A version-1 header yields only the mode, with no run record or append base.
    EXPECT_EQ(read->header, JournalHeader{OutputMode::Biz});
    EXPECT_EQ(read->records, (std::vector<JournalRecord>{record(1), record(2)}));

    const JournalHeader now{OutputMode::Biz, RunRecord{}};
    {
        JobJournal journal(path(), now, read);
        recordAll(journal, {record(3)});
    }
    // Resuming a version-1 journal rewrites the whole file in the current format: the new header,
    // the old records re-encoded, then the new one.
    EXPECT_EQ(bytes(), journalHeaderBytes(now) + journalRecordBytes(record(1)) +
                           journalRecordBytes(record(2)) + journalRecordBytes(record(3)));
}

TEST_F(JobJournalTest, WhatIsNoJournalOrNoRowYet) {
    EXPECT_FALSE(readJournal(path())); // no file
    write("title,cid\r\n");
    EXPECT_FALSE(readJournal(path())); // someone else's file
    write("caskwell-jour");
    ASSERT_TRUE(readJournal(path())); // cut in its first line: no row yet
    EXPECT_TRUE(readJournal(path())->records.empty());
}

TEST_F(JobJournalTest, AFreshJournalReplacesAnOldOneAndNothingIsRecordedAfterRemoval) {
    write(journalHeaderBytes({OutputMode::Taobao}) + journalRecordBytes(record(1)));
    // Building without earlier contents deletes the existing journal at once, and none of its rows
    // is offered.
    JobJournal journal(path(), {OutputMode::Taobao}, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(journal.takeFinishedRow(record(1).entry), std::nullopt);
    recordAll(journal, {record(2)});
    EXPECT_EQ(readJournal(path())->records, std::vector<JournalRecord>{record(2)});
    journal.remove();
    EXPECT_FALSE(std::filesystem::exists(path()));
    // After remove(), record still reports success but writes nothing.
    EXPECT_TRUE(journal.record(3, record(3).entry, record(3).row));
    EXPECT_FALSE(std::filesystem::exists(path())); // a late worker does not bring it back
}

TEST_F(JobJournalTest, AnUnwritableJournalSaysWhyOnce) {
    // The parent folder does not exist, so no write can succeed. Only the first failure is
    // reported, and later calls return success.
    JobJournal journal(dir_ / "missing" / "goods.csv.journal", {OutputMode::Taobao}, std::nullopt);
    const Result<void> first = journal.record(1, record(1).entry, record(1).row);
    ASSERT_FALSE(first);
    EXPECT_FALSE(first.reason().empty());
    EXPECT_TRUE(journal.record(2, record(2).entry, record(2).row));
}

TEST_F(JobJournalTest, TheUnfinishedPackageOfAFolderIsTheJournalWrittenLast) {
    EXPECT_FALSE(findUnfinishedPackage(dir_));
    EXPECT_FALSE(findUnfinishedPackage(dir_ / "missing"));
    {
        JobJournal older(dir_ / "aliT-1.csv.journal", {OutputMode::Taobao}, std::nullopt);
        recordAll(older, {record(1)});
    }
    // No row yet, and a file that is no journal: neither counts.
    { JobJournal empty(dir_ / "aliT-3.csv.journal", {OutputMode::Taobao}, std::nullopt); }
    testing::writeBytes(dir_ / "notes.journal", "text");
    const auto later =
        std::filesystem::last_write_time(dir_ / "aliT-1.csv.journal") + std::chrono::seconds(5);
    {
        JobJournal newer(dir_ / "aliS-2.csv.journal", {OutputMode::Biz}, std::nullopt);
        recordAll(newer, {record(1), record(2)});
    }
    // Setting the newer journal five seconds past the older one keeps the choice independent of
    // how finely the filesystem stores write times.
    std::filesystem::last_write_time(dir_ / "aliS-2.csv.journal", later);

    const std::optional<UnfinishedPackage> found = findUnfinishedPackage(dir_);
    ASSERT_TRUE(found);
    // The package path is the journal path without ".journal".
    EXPECT_EQ(found->packagePath, (dir_ / "aliS-2.csv").string());
    EXPECT_EQ(found->journalPath, (dir_ / "aliS-2.csv.journal").string());
    EXPECT_EQ(found->contents.header.mode, OutputMode::Biz);
    EXPECT_EQ(found->contents.records.size(), 2u);
}

TEST(RowsInListOrder, RowsAreSortedByTheirItemNumber) {
    const std::string text = "c\r\nx\r\n"
                             "a\r\n"
                             "b\r\n";
    // Each pair is {item number, byte offset where that item's text starts}, and a row runs to the
    // next offset. So item 3 at offset 0 keeps "c\r\nx\r\n" together, and the output follows items
    // 1, 2, 3.
    EXPECT_EQ(rowsInListOrder(text, {{3, 0}, {1, 6}, {2, 9}}), "a\r\nb\r\nc\r\nx\r\n");
    EXPECT_EQ(rowsInListOrder("", {}), "");
}

} // namespace
} // namespace caskwell
