#pragma once
// The process-wide cookie store. Downloads that do not carry a cookie text of their own take
// their Cookie line from it and record every Set-Cookie they receive; the desktop program mirrors
// it with its browser both ways, so a login or security check passed in the browser counts for
// every download. Thread-safe.

#include "web/cookie.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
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

    explicit CookieStore(Clock clock = cookieClockNow);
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
    // there after every change. False when the file could not be read or written.
    bool attachFile(const std::filesystem::path& path);

private:
    using Changes = std::vector<CookieChange>;
    void store(Cookie cookie, CookieSource source, Changes& changes);
    std::vector<Cookie> liveLocked() const;
    bool saveLocked() const; // false when there is no file or it could not be written
    void deliver(const Changes& changes);

    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_; // oldest first; a changed cookie keeps its place
    std::filesystem::path file_;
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
