#pragma once
// The property catalogue of a target category, shared by the workers of the process. A
// catalogue is kept in the options folder as <cid>.txt (UTF-8) for 30 days; a missing, old or
// short one is asked from the property tool, and when that fails from the maker's archive
// service and then from the auxiliary category service. The text made from a file serves later
// items from memory while the file stays unchanged.

#include "bytes/unpack_limit.h"
#include "config/app_home.h"
#include "config/service_hosts.h"
#include "result/outcome.h"
#include "web/web.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

class JobServices;
struct RunContext;
struct ItemWork;

// Shorter content than this is never a catalogue: it is asked for again and counts as failed.
inline constexpr std::size_t catalogueMinimumBytes = 700;

// How long a catalogue file serves without being asked for again.
inline constexpr std::chrono::days catalogueLifetime{30};

// Whether content of a catalogue source is unusable: too short, or, read as GBK, one of the
// refusals of the property tool ("Insufficient isv permissions", "502 Bad Gateway", or its
// login page "登录的错误信息结束").
bool catalogueFailed(std::string_view content);

struct [[nodiscard]] CatalogueAnswer {
    std::string text;
    // Not Done when the catalogue was lost to a property tool that failed on the way or to an
    // answer that unpacked past its limit: the item cannot be mapped.
    Outcome outcome;
};

class CatalogueStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `now` is the time that ages the files and picks the archive key; `unpackLimit` bounds what
    // one compressed answer may unpack to.
    explicit CatalogueStore(AppHome home, ServiceHosts hosts,
                            Clock now = std::chrono::system_clock::now,
                            std::size_t unpackLimit = defaultUnpackLimit);

    // The catalogue of `cid` as text (the file's UTF-8, cut at a zero byte, characters GBK
    // cannot hold as "?"); empty when no source had one. Every source is asked with the web's
    // timed GET. The files of one category are read and written by one caller at a time. When
    // both other sources failed to give a file, the maker's service is told about the category
    // of `offerId` once the files are released. A cid that is not all digits gets no file: its
    // sources are asked but nothing is kept.
    CatalogueAnswer catalogueText(Web& web, std::string_view cid, std::string_view offerId);

private:
    // A catalogue file as it stood when its text was made.
    struct FileStamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct KeptText {
        FileStamp stamp;
        std::string text;
    };

    std::string textOf(Web& web, std::string_view cid, bool& missing, Outcome& outcome);
    std::string contentOf(Web& web, std::string_view cid,
                          const std::optional<std::filesystem::path>& file, bool& missing,
                          Outcome& outcome);
    // The text made before from `file`, while the file is unchanged and still recent.
    std::optional<std::string> keptText(std::string_view cid, const std::filesystem::path& file);
    void keepText(std::string_view cid, const std::filesystem::path& file, const std::string& text);
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);
    // The lock of one category's files.
    std::shared_ptr<std::mutex> categoryLock(std::string_view cid);
    // The archive, else the auxiliary service (then the category counts as missing).
    // `refused` tells of an answer that unpacked past the limit.
    std::string fallbackContent(Web& web, std::string_view cid,
                                const std::optional<std::filesystem::path>& file, bool& missing,
                                std::optional<Outcome>& refused);
    std::string recentFileContent(const std::filesystem::path& file) const;
    // Whether a file written then still serves: catalogueLifetime has not passed.
    bool isRecent(std::filesystem::file_time_type written) const;
    std::string archiveContent(Web& web, std::string_view cid, const std::filesystem::path& file);
    std::string auxiliaryContent(Web& web, std::string_view cid, std::optional<Outcome>& refused);

    AppHome home_;
    ServiceHosts hosts_;
    Clock now_;
    std::size_t unpackLimit_;
    std::mutex locksMutex_; // guards categoryLocks_
    std::map<std::string, std::shared_ptr<std::mutex>, std::less<>> categoryLocks_;
    // The texts of up to eight categories: a catalogue of hundreds of KB is read and converted
    // once, not for every item.
    std::mutex keptMutex_; // guards kept_
    std::map<std::string, KeptText, std::less<>> kept_;
};

// The engine phase: the catalogue of the record's cid into catalogueText.
Outcome loadCatalogue(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
