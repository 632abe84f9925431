#pragma once
// The journal of a copy job: every finished row is appended to "<package>.journal" beside the
// package, with the list entry it came from, and synced to disk before the job goes on. After a
// crash, a kill or a power cut the next start of the same package can take the rows from it
// instead of copying those items again. The journal is removed once the package is written.
//
// File: the line "caskwell-journal 2 taobao" (or "biz"); the line "options " and the run's record
// (run_record.h); the line "append LENGTH CRC32" when the job adds its rows to a package that was
// there before it (its first LENGTH bytes, with that checksum, are the old package); then per row
// the line "row LENGTH CRC32" and LENGTH bytes of payload followed by "\n". The payload is the
// item number, offer id, title, price, address, row and the row's pictures (each picture's size
// and path as two such fields), each as its byte count, ":" and its bytes. A record that is cut or
// does not match its checksum ends the journal: everything before it is read. Journals of version 1
// (no lines between the first and the rows, no pictures in a record) are read too; a resumed one is
// written anew in version 2.

#include "config/settings.h"
#include "job/item_list.h"
#include "job/run_record.h"
#include "result/result.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// A picture file a row names, with its size when the row was recorded.
struct JournalPicture {
    std::string path;
    std::uintmax_t size = 0;
    bool operator==(const JournalPicture&) const = default;
};

struct JournalRecord {
    int itemNumber = 0; // the item's number in its job (1-based)
    ItemEntry entry;
    std::string row; // as appended to the package text, placeholders unresolved
    std::vector<JournalPicture> pictures{}; // none noted in a version-1 journal

    bool operator==(const JournalRecord&) const = default;
};

// The package a job adds its rows to: the first `length` bytes of the file, whose CRC-32 is `crc`.
struct AppendBase {
    std::uintmax_t length = 0;
    std::uint32_t crc = 0;
    bool operator==(const AppendBase&) const = default;
};

// The base of a job that adds its rows to the package `bytes`.
AppendBase appendBaseOf(std::string_view bytes);

// What the journal says of the whole job, before its rows.
struct JournalHeader {
    OutputMode mode = OutputMode::Taobao;
    std::optional<RunRecord> run{};       // none in a version-1 journal
    std::optional<AppendBase> appendTo{}; // none when the job writes a package of its own rows
    bool operator==(const JournalHeader&) const = default;
};

struct JournalContents {
    JournalHeader header;
    std::vector<JournalRecord> records;
    std::uintmax_t wholeLength = 0; // bytes up to the end of the last whole record
};

// "<package>.journal".
std::string journalPathFor(std::string_view packagePath);

// The whole records of the journal at `path`; nullopt when there is no file or it is not a
// journal.
std::optional<JournalContents> readJournal(const std::filesystem::path& path);

// How many of the records the entries of a list take (by offer id, each record once).
int matchingRecordCount(const std::vector<JournalRecord>& records,
                        const std::vector<ItemEntry>& entries);

// An unfinished job found by its journal.
struct UnfinishedPackage {
    std::string packagePath; // the journal's path without ".journal"
    std::string journalPath;
    JournalContents contents;
};

// The unfinished job in `folder` whose journal was written last: a "*.journal" file that holds
// at least one row. Nothing when there is none or the folder cannot be read.
std::optional<UnfinishedPackage> findUnfinishedPackage(const std::filesystem::path& folder);

// The bytes the journal starts with, and the bytes of one record (as version 2 writes them).
std::string journalHeaderBytes(const JournalHeader& header);
std::string journalRecordBytes(const JournalRecord& record);

// What to do with an unfinished journal found at the start of a job.
enum class ResumeAnswer { Resume, StartAfresh, Refuse };
// Asked with the journal's path and the number of rows it holds.
using ResumeQuestion = std::function<ResumeAnswer(const std::string& journalPath, int rows)>;

class JobJournal {
public:
    // A fresh journal at `path` (a file left there is removed), or, with `unfinished`, the
    // continuation of that journal: before the first new row it is written anew with `header`
    // and the records of `unfinished` (a damaged end, and records left out of it, are dropped).
    JobJournal(std::filesystem::path path, JournalHeader header,
               std::optional<JournalContents> unfinished);
    ~JobJournal();
    JobJournal(const JobJournal&) = delete;
    JobJournal& operator=(const JobJournal&) = delete;

    bool resumed() const { return resumed_; }

    // The finished row the journal holds for a list entry (by offer id), each record given out
    // once; nullopt when the item must be copied.
    std::optional<std::string> takeFinishedRow(const ItemEntry& entry);

    // Appends a finished row and syncs it to disk. Fails with the system's reason when this call
    // found the journal unwritable (the journal then records nothing more). Does nothing once the
    // journal was closed.
    Result<void> record(int itemNumber, const ItemEntry& entry, std::string_view row,
                        std::vector<JournalPicture> pictures = {});

    // No row is recorded after either: close keeps the file (the job is unfinished), remove
    // deletes it (the package was written).
    void close();
    void remove();

private:
    Result<void> openFile();

    std::filesystem::path path_;
    JournalHeader header_;
    bool resumed_ = false;
    std::string resumedBytes_; // the header and the kept records of a resumed journal

    std::mutex mutex_; // guards everything below
    std::map<std::string, std::deque<JournalRecord>> finished_;
    int fd_ = -1;
    bool closed_ = false;
};

// Where a row starts in the package text, and the item it belongs to.
struct RowPlace {
    int itemNumber = 0;
    std::size_t offset = 0;
};

// The rows of `packageText`, which start at `places` (in text order), sorted by item number.
std::string rowsInListOrder(std::string_view packageText, std::vector<RowPlace> places);

} // namespace caskwell
