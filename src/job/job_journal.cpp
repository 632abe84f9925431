/*
 * Writes and reads the crash journal of a copy job, with rows framed by length and CRC-32, and
 * helps a job resume from it. journalHeaderBytes and journalRecordBytes build the bytes.
 * JobJournal opens its file on the first record, appends each row and syncs it before returning;
 * after a resume it first rewrites the file from the kept records. readJournal goes through
 * readHeaderLines and readRecord and stops at the first record that is cut or fails its checksum;
 * findUnfinishedPackage uses it to pick the newest journal that holds rows. The mutex guards the
 * finished-row map, the descriptor and the closed flag, so record, takeFinishedRow and close may
 * run on different threads.
 */
#include "job/job_journal.h"

#include "files/file_read.h"
#include "files/file_write.h"
#include "files/system_error_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <zlib.h>

namespace caskwell {

namespace {

// The first line is this text, then the version and the mode name; readJournal also accepts
// version "1" here.
constexpr std::string_view magic = "caskwell-journal ";
constexpr std::string_view version = "2";
// Keys of the optional header lines between the first line and the rows; each key already ends in
// its space.
constexpr std::string_view appendKey = "append ";
constexpr std::string_view optionsKey = "options ";

// Any mode other than Biz is written as "taobao".
std::string_view modeName(OutputMode mode) {
    return mode == OutputMode::Biz ? "biz" : "taobao";
}

// zlib CRC-32 seeded with 0, used for record payloads and for the append base.
std::uint32_t checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A byte count, a colon, then the bytes, so a field may hold colons or newlines. Example: "456"
// gives "3:456".
void appendField(std::string& payload, std::string_view field) {
    payload += std::to_string(field.size());
    payload += ':';
    payload += field;
}

// Reads one unsigned decimal number up to `end` from `text` at `at`.
template <class Number>
bool readNumberAt(std::string_view text, std::size_t& at, char end, Number& value, int base = 10) {
    // Needs at least one digit, then `end` right after it, before the text ends. Only success
    // moves `at`, to just past `end`. For the unsigned types used here, a sign or an out-of-range
    // value fails from_chars.
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || stop == first || stop == last || *stop != end)
        return false;
    at = static_cast<std::size_t>(stop - text.data()) + 1;
    return true;
}

bool readField(std::string_view payload, std::size_t& at, std::string& field) {
    std::size_t length = 0;
    // The length may not reach past the payload's end, so a damaged count fails rather than
    // reading outside it.
    if (!readNumberAt(payload, at, ':', length) || length > payload.size() - at)
        return false;
    field = std::string(payload.substr(at, length));
    at += length;
    return true;
}

// Each picture as two fields: its size and its path.
std::string picturesField(const std::vector<JournalPicture>& pictures) {
    std::string field;
    for (const JournalPicture& picture : pictures) {
        appendField(field, std::to_string(picture.size));
        appendField(field, picture.path);
    }
    return field;
}

// Reads size and path pairs until the field is used up; a pair cut short, or a size that does not
// read as a number through its last byte, fails the whole record.
bool readPictures(std::string_view field, std::vector<JournalPicture>& pictures) {
    std::size_t at = 0;
    while (at < field.size()) {
        JournalPicture picture;
        std::string size;
        if (!readField(field, at, size) || !readField(field, at, picture.path) ||
            std::from_chars(size.data(), size.data() + size.size(), picture.size).ptr !=
                size.data() + size.size())
            return false;
        pictures.push_back(std::move(picture));
    }
    return true;
}

// One record at `at` of a journal of `journalVersion`; false when it is cut or damaged.
bool readRecord(std::string_view bytes, std::size_t& at, JournalRecord& record,
                std::string_view journalVersion) {
    // Works on a copy of `at`, so a failed record leaves the caller's position at the record's
    // start.
    std::size_t pos = at;
    if (!bytes.substr(pos).starts_with("row "))
        return false;
    pos += 4;
    std::size_t length = 0;
    std::uint32_t sum = 0;
    // The checksum is read as hex, matching the "%08x" that journalRecordBytes writes.
    if (!readNumberAt(bytes, pos, ' ', length) || !readNumberAt(bytes, pos, '\n', sum, 16))
        return false;
    // The payload must be followed by its "\n" inside the file; a record cut anywhere before that
    // byte fails here.
    if (length >= bytes.size() - pos || bytes[pos + length] != '\n')
        return false;
    const std::string_view payload = bytes.substr(pos, length);
    if (checksum(payload) != sum)
        return false;
    // Fields are read in the order journalRecordBytes writes them.
    std::size_t field = 0;
    std::string itemNumber;
    if (!readField(payload, field, itemNumber) ||
        std::from_chars(itemNumber.data(), itemNumber.data() + itemNumber.size(), record.itemNumber)
                .ptr != itemNumber.data() + itemNumber.size() ||
        !readField(payload, field, record.entry.offerId) ||
        !readField(payload, field, record.entry.title) ||
        !readField(payload, field, record.entry.price) ||
        !readField(payload, field, record.entry.address) || !readField(payload, field, record.row))
        return false;
    // Only version-2 records carry the pictures field; a version-1 record leaves `pictures` empty.
    if (journalVersion == version) {
        std::string pictures;
        if (!readField(payload, field, pictures) || !readPictures(pictures, record.pictures))
            return false;
    }
    // Bytes left over in the payload mean a record of another form, so it is refused.
    if (field != payload.size())
        return false;
    at = pos + length + 1;
    return true;
}

// A new file's name survives a power cut only once its folder is synced too.
void syncFolder(const std::filesystem::path& file) {
    // If the folder cannot be opened, the sync is skipped without an error.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string systemReason() {
    // Reads errno, so callers take it right after the failing call and before ::close.
    return systemErrorText(errno);
}

// The first line of a journal of `version` and `mode`.
std::string versionLine(std::string_view journalVersion, OutputMode mode) {
    // Example: version "2" and Biz give "caskwell-journal 2 biz\n".
    return std::string(magic) + std::string(journalVersion) + " " + std::string(modeName(mode)) +
           "\n";
}

// The header lines after the first one, up to the first record; false when one is not ours.
bool readHeaderLines(std::string_view bytes, std::size_t& at, JournalHeader& header) {
    // Each header line must end in "\n", else false. One options line and one append line may
    // come, in either order; a second options line falls to the append branch and fails there.
    while (at < bytes.size() && !bytes.substr(at).starts_with("row ")) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = bytes.substr(at, end - at);
        if (line.starts_with(optionsKey) && !header.run) {
            header.run = readRunRecordText(line.substr(optionsKey.size()));
            if (!header.run)
                return false;
        } else {
            // The append line must be exactly "append LENGTH HEX\n"; `pos != end + 1` rejects
            // anything after the checksum.
            std::size_t pos = at + appendKey.size();
            AppendBase base;
            if (!line.starts_with(appendKey) || header.appendTo ||
                !readNumberAt(bytes, pos, ' ', base.length) ||
                !readNumberAt(bytes, pos, '\n', base.crc, 16) || pos != end + 1)
                return false;
            header.appendTo = base;
        }
        at = end + 1;
    }
    return true;
}

} // namespace

AppendBase appendBaseOf(std::string_view bytes) {
    return {bytes.size(), checksum(bytes)};
}

std::string journalPathFor(std::string_view packagePath) {
    return std::string(packagePath) + ".journal";
}

std::optional<UnfinishedPackage> findUnfinishedPackage(const std::filesystem::path& folder) {
    constexpr std::string_view suffix = ".journal";
    std::optional<UnfinishedPackage> newest;
    // A journal is read only when it is newer than the best so far; on equal write times the one
    // met first stays.
    std::filesystem::file_time_type newestTime{};
    std::error_code error;
    for (const std::filesystem::directory_entry& file :
         std::filesystem::directory_iterator(folder, error)) {
        const std::string path = file.path().string();
        // A folder that cannot be read leaves the iterator empty, so the result is nullopt.
        if (!path.ends_with(suffix) || !file.is_regular_file(error))
            continue;
        const std::filesystem::file_time_type written = file.last_write_time(error);
        if (error || (newest && written <= newestTime))
            continue;
        std::optional<JournalContents> contents = readJournal(file.path());
        // A file that is not a journal, or holds no whole record, is passed over, so an older
        // journal with rows can still win.
        if (!contents || contents->records.empty())
            continue;
        newest = UnfinishedPackage{path.substr(0, path.size() - suffix.size()), path,
                                   std::move(*contents)};
        newestTime = written;
    }
    return newest;
}

std::string journalHeaderBytes(const JournalHeader& header) {
    std::string bytes = versionLine(version, header.mode);
    if (header.run)
        bytes += std::string(optionsKey) + runRecordText(*header.run) + "\n";
    if (header.appendTo) {
        // Eight hex digits plus the terminator; example: crc 0x1a2b is written "00001a2b".
        char sum[9];
        std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(header.appendTo->crc));
        bytes +=
            std::string(appendKey) + std::to_string(header.appendTo->length) + " " + sum + "\n";
    }
    return bytes;
}

std::string journalRecordBytes(const JournalRecord& record) {
    std::string payload;
    appendField(payload, std::to_string(record.itemNumber));
    appendField(payload, record.entry.offerId);
    appendField(payload, record.entry.title);
    appendField(payload, record.entry.price);
    appendField(payload, record.entry.address);
    appendField(payload, record.row);
    // The pictures nest inside one field. Example: size 120 and path "a.tbi" give "3:1205:a.tbi",
    // stored as "12:3:1205:a.tbi".
    appendField(payload, picturesField(record.pictures));
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(checksum(payload)));
    // The closing "\n" after the payload is what lets readRecord tell a whole record from a cut
    // one.
    return "row " + std::to_string(payload.size()) + " " + sum + "\n" + payload + "\n";
}

std::optional<JournalContents> readJournal(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    JournalContents contents;
    const std::size_t lineEnd = bytes->find('\n');
    // A journal cut inside its header holds no row yet.
    const auto cutHeader = [&] {
        return bytes->find("\nrow ") == std::string::npos ? std::optional(contents) : std::nullopt;
    };
    // A file cut inside its first line counts only if its bytes begin a version-2 first line; the
    // contents are then empty, with the default mode.
    if (lineEnd == std::string::npos) {
        for (const OutputMode mode : {OutputMode::Taobao, OutputMode::Biz})
            if (versionLine(version, mode).starts_with(*bytes))
                return contents;
        return std::nullopt;
    }
    const std::string_view first = std::string_view(*bytes).substr(0, lineEnd + 1);
    std::string_view journalVersion;
    // The whole first line, newline included, must equal one of the two versions in one of the two
    // modes.
    for (const std::string_view known : {std::string_view("1"), version})
        for (const OutputMode mode : {OutputMode::Taobao, OutputMode::Biz})
            if (first == versionLine(known, mode)) {
                contents.header.mode = mode;
                journalVersion = known;
            }
    if (journalVersion.empty())
        return std::nullopt;
    std::size_t at = lineEnd + 1;
    if (!readHeaderLines(*bytes, at, contents.header))
        return cutHeader();
    // wholeLength moves past each whole record, so it ends where a damaged tail begins.
    contents.wholeLength = at;
    // `record` is reset each round because readRecord fills it field by field and appends to its
    // pictures.
    for (JournalRecord record; readRecord(*bytes, at, record, journalVersion); record = {}) {
        contents.records.push_back(std::move(record));
        contents.wholeLength = at;
    }
    return contents;
}

JobJournal::JobJournal(std::filesystem::path path, JournalHeader header,
                       std::optional<JournalContents> unfinished)
    : path_(std::move(path)), header_(std::move(header)) {
    std::error_code error;
    // A fresh journal makes no file here; openFile creates it on the first record.
    if (!unfinished) {
        std::filesystem::remove(path_, error);
        return;
    }
    resumed_ = true;
    // Uses the new header, not the one read, and re-encodes every record in version-2 form, so a
    // version-1 journal is rewritten as version 2.
    resumedBytes_ = journalHeaderBytes(header_);
    for (JournalRecord& record : unfinished->records) {
        resumedBytes_ += journalRecordBytes(record);
        // Records with the same offer id queue in journal order; takeFinishedRow hands them out
        // from the front.
        finished_[record.entry.offerId].push_back(std::move(record));
    }
}

JobJournal::~JobJournal() {
    close();
}

std::optional<std::string> JobJournal::takeFinishedRow(const ItemEntry& entry) {
    std::lock_guard lock(mutex_);
    const auto found = finished_.find(entry.offerId);
    if (found == finished_.end() || found->second.empty())
        return std::nullopt;
    // The row is moved out and its record dropped, so no record is given twice.
    std::string row = std::move(found->second.front().row);
    found->second.pop_front();
    return row;
}

Result<void> JobJournal::openFile() {
    // A resumed journal is written anew before its first new row: in this version's form, with
    // only the records the job took from it.
    if (resumed_) {
        // The rewritten file is then opened for appending without O_CREAT, so it must exist by
        // now.
        if (const FileWriteResult written = replaceFileContent(path_, resumedBytes_); !written)
            return Failure{systemErrorText(written.error)};
        // openFile succeeds at most once per journal, since a failure sets closed_, so these bytes
        // are not needed again.
        resumedBytes_.clear();
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } else {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ >= 0 && !writeAllBytes(fd_, journalHeaderBytes(header_))) {
            // The reason is taken before ::close, which may change errno.
            Failure failure{systemReason()};
            ::close(fd_);
            fd_ = -1;
            return failure;
        }
    }
    if (fd_ < 0)
        return Failure{systemReason()};
    syncFolder(path_);
    return {};
}

Result<void> JobJournal::record(int itemNumber, const ItemEntry& entry, std::string_view row,
                                std::vector<JournalPicture> pictures) {
    // Encoding happens before the lock, so only the write runs locked.
    const std::string bytes =
        journalRecordBytes({itemNumber, entry, std::string(row), std::move(pictures)});
    std::lock_guard lock(mutex_);
    // After close, remove or an earlier failure, a call returns success and writes nothing.
    if (closed_)
        return {};
    if (fd_ < 0) {
        // If the lazy open fails, the journal stops for good and only this call reports why.
        if (Result<void> opened = openFile(); !opened) {
            closed_ = true;
            return opened;
        }
    }
    // The row reaches the disk before the job goes on; a failed write or sync closes the journal
    // for good.
    if (!writeAllBytes(fd_, bytes) || ::fdatasync(fd_) != 0) {
        Failure failure{systemReason()};
        ::close(fd_);
        fd_ = -1;
        closed_ = true;
        return failure;
    }
    return {};
}

void JobJournal::close() {
    std::lock_guard lock(mutex_);
    // Calling it again changes nothing; the destructor calls it, so the file stays unless remove
    // runs.
    closed_ = true;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void JobJournal::remove() {
    // Closes first so no row is written after the file is deleted; a failed delete is ignored.
    close();
    std::error_code error;
    std::filesystem::remove(path_, error);
}

int matchingRecordCount(const std::vector<JournalRecord>& records,
                        const std::vector<ItemEntry>& entries) {
    // Counts offer ids as a multiset and takes one per matching entry. Example: records A, A, B
    // and entries A, B, B, C give 2, since the second B finds none left and C has none.
    std::map<std::string, int> left;
    for (const JournalRecord& record : records)
        ++left[record.entry.offerId];
    int count = 0;
    for (const ItemEntry& entry : entries)
        if (const auto found = left.find(entry.offerId); found != left.end() && found->second > 0) {
            --found->second;
            ++count;
        }
    return count;
}

std::string rowsInListOrder(std::string_view packageText, std::vector<RowPlace> places) {
    std::vector<std::pair<int, std::string_view>> rows;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A row runs from its offset to the next row's offset, the last to the text's end; bytes
        // before the first offset are not kept.
        const std::size_t end = i + 1 < places.size() ? places[i + 1].offset : packageText.size();
        rows.emplace_back(places[i].itemNumber,
                          packageText.substr(places[i].offset, end - places[i].offset));
    }
    // Stable, so rows with the same item number keep their text order. Example: places (2,0) and
    // (1,5) in "bbbbbaaa" give "aaabbbbb".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    text.reserve(packageText.size());
    for (const auto& row : rows)
        text += row.second;
    return text;
}

} // namespace caskwell
