#pragma once
// The process-wide cookie store. Downloads that do not carry a cookie text of their own take
// their Cookie line from it and record every Set-Cookie they receive; the desktop program mirrors
// it with its browser both ways, so a login or security check passed in the browser counts for
// every download. Thread-safe.

#include "result/result.h"
#include "web/cookie.h"
#include "web/cookie_file.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace caskwell {

// Who made a change: a response (or the cookie file) or a caller mirroring another store.
enum class CookieSource { Web, Outside };

struct CookieChange {
    enum class Kind { Added, Changed, Removed };
    Kind kind;
    Cookie cookie; // the cookie as it is now; for Removed, as it was
    CookieSource source;
};

class CookieStore {
public:
    using Clock = std::function<CookieTime()>;
    using Listener = std::function<void(const CookieChange&)>;
    // Writes the cookies to the file; false when it could not.
    using FileWriter =
        std::function<bool(const std::filesystem::path&, const std::vector<Cookie>&)>;
    // Hears why the cookies could not be saved, naming the file.
    using SaveFailureReport = std::function<void(const Failure&)>;

    explicit CookieStore(Clock clock = cookieClockNow, FileWriter writer = saveCookieFile);
    // Saves the last changes first: no cookie is lost at the program's end.
    ~CookieStore();
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // Records one Set-Cookie header value received from `url`.
    void setFromResponse(std::string_view url, std::string_view setCookieValue);

    // The Cookie line a browser sends to `url` (without the header name): the matching cookies,
    // longest path first, then oldest first; empty when none.
    std::string cookieHeaderFor(std::string_view url, bool includeHttpOnly) const;

    // Every cookie that has not expired, oldest first.
    std::vector<Cookie> list() const;

    // Stores `cookie` in its slot (name, domain, path); an expired one empties the slot.
    void add(const Cookie& cookie, CookieSource source = CookieSource::Outside);
    void remove(std::string_view name, std::string_view domain, std::string_view path,
                CookieSource source = CookieSource::Outside);
    void clear(CookieSource source = CookieSource::Outside);

    // Listeners hear of every cookie added, changed or removed, after the change; a listener
    // may call back into the store. Once unsubscribe returns, the listener is not running and
    // will not be called again.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // Loads the cookies of `path` (a missing file holds none) and from then on saves the store
    // there after every change. Fails, naming the file, when it could not be read or written.
    //
    // The saves are the store's own thread's: a change only marks the store unsaved, so no
    // request waits for the disk. Changes made while the file is being written are saved
    // together by one more write.
    Result<void> attachFile(const std::filesystem::path& path);

    // Returns once the changes made before the call are saved, or their save failed.
    void waitForSave();

    // `report` hears of the first save that fails after one that worked (not of every failure
    // that follows). It runs on the store's saving thread and must not call the store. Once
    // this returns, the previous report is not running and will not be called again.
    void reportSaveFailures(SaveFailureReport report);

private:
    using Changes = std::vector<CookieChange>;
    void store(Cookie cookie, CookieSource source, Changes& changes);
    std::vector<Cookie> liveLocked() const;
    void markUnsavedLocked();
    void saveWhileUnsaved(); // the saving thread
    void deliver(const Changes& changes);

    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_; // oldest first; a changed cookie keeps its place
    std::filesystem::path file_;
    FileWriter writer_;
    std::uint64_t changeCount_ = 0; // changes since the file was attached, the attach included
    std::uint64_t savedCount_ = 0;  // the changes that the last save held
    bool saveFailing_ = false;      // the last save failed
    bool ending_ = false;
    std::condition_variable saveWanted_;
    std::condition_variable saveDone_;
    std::thread saver_; // started by attachFile
    std::mutex reportMutex_;
    SaveFailureReport report_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    std::recursive_mutex deliveryMutex_;
};

// The store that downloads use: the process's own unless a caller installed another.
CookieStore& sharedCookieStore();

// Makes `store` the one downloads use (it must outlive that use); nullptr restores the process's
// own store.
void setSharedCookieStore(CookieStore* store);

} // namespace caskwell
