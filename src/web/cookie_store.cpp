/*
 * Keeps a mutex-guarded list of cookies, at most one per name, domain and path, and reports each
 * change to subscribed listeners after the lock is released. Every mutating call collects its
 * changes under mutex_ and raises changeCount_ once a file is attached. A single saver thread then
 * writes snapshots of the live cookies through writer_ until savedCount_ catches up.
 * deliveryMutex_ keeps deliveries in order, and reportMutex_ guards the failure callback so it
 * runs without mutex_ held.
 */
#include "web/cookie_store.h"

#include "web/set_cookie.h"
#include "web/url.h"

#include "text/text_search.h"

#include <algorithm>
#include <atomic>

namespace caskwell {

namespace {

// Refuses cookies that could not be sent or written back: an empty name or domain, a path not
// starting with "/", an "=" in the name, or a control character or ";" in any part.
bool storable(const Cookie& cookie) {
    const auto clean = [](std::string_view text) {
        return std::ranges::none_of(text, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f || c == ';';
        });
    };
    return !cookie.name.empty() && !cookie.domain.empty() && cookie.path.starts_with('/') &&
           clean(cookie.name) && !contains(cookie.name, "=") && clean(cookie.value) &&
           clean(cookie.domain) && clean(cookie.path);
}

Cookie normalised(Cookie cookie) {
    if (cookie.domain.starts_with('.'))
        cookie.domain.erase(0, 1);
    cookie.domain = lowerAscii(cookie.domain);
    return cookie;
}

} // namespace

CookieStore::CookieStore(Clock clock, FileWriter writer)
    : clock_(std::move(clock)), writer_(std::move(writer)) {}

// ending_ is set under the lock before the saver is woken. The saver therefore still writes any
// save it owes before the join. Without an attached file no thread exists to join.
CookieStore::~CookieStore() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    saveWanted_.notify_one();
    if (saver_.joinable())
        saver_.join();
}

void CookieStore::store(Cookie cookie, CookieSource source, Changes& changes) {
    const CookieTime now = clock_();
    // Cookies that ran out leave silently, as they do from a browser.
    std::erase_if(cookies_, [&](const Cookie& held) { return isExpired(held, now); });
    const auto slot =
        std::ranges::find_if(cookies_, [&](const Cookie& held) { return sameSlot(held, cookie); });
    // An already expired cookie deletes its slot, the way a server removes a cookie by giving a
    // past date. With no slot to delete, it is ignored.
    if (isExpired(cookie, now)) {
        if (slot != cookies_.end()) {
            changes.push_back({CookieChange::Kind::Removed, *slot, source});
            cookies_.erase(slot);
        }
        return;
    }
    if (slot == cookies_.end()) {
        changes.push_back({CookieChange::Kind::Added, cookie, source});
        cookies_.push_back(std::move(cookie));
    } else if (*slot != cookie) {
        changes.push_back({CookieChange::Kind::Changed, cookie, source});
        *slot = std::move(cookie);
    }
}

std::vector<Cookie> CookieStore::liveLocked() const {
    const CookieTime now = clock_();
    std::vector<Cookie> live;
    std::ranges::copy_if(cookies_, std::back_inserter(live),
                         [&](const Cookie& cookie) { return !isExpired(cookie, now); });
    return live;
}

// Without an attached file nothing is counted, so changes made before attachFile are not saved on
// their own. attachFile marks once itself after setting the file.
void CookieStore::markUnsavedLocked() {
    if (file_.empty())
        return;
    ++changeCount_;
    saveWanted_.notify_one();
}

void CookieStore::saveWhileUnsaved() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The saver sleeps until a save is owed or the store is ending. It exits only when nothing
        // is owed.
        saveWanted_.wait(lock, [this] { return ending_ || savedCount_ < changeCount_; });
        if (savedCount_ == changeCount_)
            return;
        // The count is taken before the unlocked write. Changes that arrive meanwhile leave
        // savedCount_ behind changeCount_, which causes another pass.
        const std::uint64_t saving = changeCount_;
        const std::vector<Cookie> snapshot = liveLocked();
        const std::filesystem::path path = file_;
        lock.unlock();
        const bool saved = writer_(path, snapshot);
        lock.lock();
        // Only the first failure in a run of failures is reported. A success clears saveFailing_,
        // so the next failure is reported again.
        const bool firstFailure = !saved && !saveFailing_;
        saveFailing_ = !saved;
        if (firstFailure) {
            // mutex_ is released around the report so the callback can call back into the store.
            lock.unlock();
            {
                std::lock_guard report(reportMutex_);
                if (report_)
                    report_(Failure{"无法保存 cookie 文件：" + path.string()});
            }
            lock.lock();
        }
        // A failed save also counts as done, so waiters return. The failure shows only in
        // saveFailing_ and in the report.
        savedCount_ = saving;
        saveDone_.notify_all();
    }
}

void CookieStore::waitForSave() {
    std::unique_lock lock(mutex_);
    const std::uint64_t wanted = changeCount_;
    // Waits only for the changes counted on entry; later ones may still be pending when it
    // returns.
    saveDone_.wait(lock, [&] { return savedCount_ >= wanted; });
}

void CookieStore::reportSaveFailures(SaveFailureReport report) {
    std::lock_guard lock(reportMutex_);
    report_ = std::move(report);
}

void CookieStore::deliver(const Changes& changes) {
    if (changes.empty())
        return;
    // deliveryMutex_ keeps batches from different calls from interleaving. Listeners are copied
    // under mutex_ and called without it, so a listener may read the store.
    std::lock_guard delivery(deliveryMutex_);
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    for (const CookieChange& change : changes)
        for (const auto& [id, listener] : listeners)
            listener(change);
}

void CookieStore::setFromResponse(std::string_view url, std::string_view setCookieValue) {
    Changes changes;
    {
        std::lock_guard lock(mutex_);
        // The response is parsed against clock_ time. A cookie that parseSetCookie refuses, or
        // that storable rejects, changes nothing.
        auto cookie = parseSetCookie(url, setCookieValue, clock_());
        if (!cookie || !storable(*cookie))
            return;
        store(std::move(*cookie), CookieSource::Web, changes);
        if (!changes.empty())
            markUnsavedLocked();
    }
    deliver(changes);
}

std::string CookieStore::cookieHeaderFor(std::string_view url, bool includeHttpOnly) const {
    std::vector<const Cookie*> matching;
    std::string header;
    std::lock_guard lock(mutex_);
    const CookieTime now = clock_();
    for (const Cookie& cookie : cookies_)
        if (!isExpired(cookie, now) && cookieAppliesTo(cookie, url, includeHttpOnly))
            matching.push_back(&cookie);
    // Longer paths come first. stable_sort keeps storing order among cookies of equal path length.
    std::ranges::stable_sort(
        matching, [](const Cookie* a, const Cookie* b) { return a->path.size() > b->path.size(); });
    for (const Cookie* cookie : matching) {
        if (!header.empty())
            header += "; ";
        // Cookies "a=1" at "/x" and "b=2" at "/" give "a=1; b=2".
        header += cookie->name + "=" + cookie->value;
    }
    return header;
}

std::vector<Cookie> CookieStore::list() const {
    std::lock_guard lock(mutex_);
    return liveLocked();
}

void CookieStore::add(const Cookie& cookie, CookieSource source) {
    // Normalising first puts ".Example.com" and "example.com" into the same slot.
    const Cookie clean = normalised(cookie);
    if (!storable(clean))
        return;
    Changes changes;
    {
        std::lock_guard lock(mutex_);
        store(clean, source, changes);
        if (!changes.empty())
            markUnsavedLocked();
    }
    deliver(changes);
}

void CookieStore::remove(std::string_view name, std::string_view domain, std::string_view path,
                         CookieSource source) {
    Cookie key;
    key.name = name;
    key.domain = domain;
    key.path = path;
    // The key is normalised the same way as added cookies, so callers may pass a leading dot or
    // capital letters.
    key = normalised(std::move(key));
    Changes changes;
    {
        std::lock_guard lock(mutex_);
        const auto slot =
            std::ranges::find_if(cookies_, [&](const Cookie& held) { return sameSlot(held, key); });
        if (slot == cookies_.end())
            return;
        // The change carries the held cookie with its value, not the bare key.
        changes.push_back({CookieChange::Kind::Removed, *slot, source});
        cookies_.erase(slot);
        markUnsavedLocked();
    }
    deliver(changes);
}

void CookieStore::clear(CookieSource source) {
    Changes changes;
    {
        std::lock_guard lock(mutex_);
        // Cookies are moved into the change records, and the emptied entries are then cleared.
        for (Cookie& cookie : cookies_)
            changes.push_back({CookieChange::Kind::Removed, std::move(cookie), source});
        cookies_.clear();
        if (!changes.empty())
            markUnsavedLocked();
    }
    deliver(changes);
}

int CookieStore::subscribe(Listener listener) {
    std::lock_guard lock(mutex_);
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    // Ids increase by one per subscription and are not handed out again after unsubscribe.
    return nextListenerId_++;
}

void CookieStore::unsubscribe(int id) {
    // Taking deliveryMutex_ first, in the same order as deliver, lets a delivery in progress
    // finish before the listener is removed. No later delivery sees that listener.
    std::lock_guard delivery(deliveryMutex_);
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Result<void> CookieStore::attachFile(const std::filesystem::path& path) {
    const Failure unusable{"无法读写 cookie 文件：" + path.string()};
    // A file that exists but cannot be read is left alone rather than overwritten.
    const auto loaded = loadCookieFile(path);
    if (!loaded)
        return unusable;
    Changes changes;
    {
        std::lock_guard lock(mutex_);
        // Loaded cookies go through store just as responses do, so expired or unstorable lines are
        // dropped and each addition reaches the listeners.
        for (const Cookie& cookie : *loaded)
            if (storable(cookie))
                store(cookie, CookieSource::Web, changes);
        file_ = path;
        // Marked even when nothing was loaded, so the file is rewritten at once in the store's own
        // format, which also shows whether it can be written.
        markUnsavedLocked();
        // The saver thread starts with the first attached file. A later attachFile reuses it and
        // only redirects file_.
        if (!saver_.joinable())
            saver_ = std::thread(&CookieStore::saveWhileUnsaved, this);
    }
    deliver(changes);
    // Waits for that first save so that a file which cannot be written is reported here. The
    // failure also reaches the report callback if one is set.
    waitForSave();
    std::lock_guard lock(mutex_);
    if (saveFailing_)
        return unusable;
    return {};
}

namespace {

// An installed store takes precedence over the process-wide one, and nullptr falls back to it. The
// pointer is not owned here.
std::atomic<CookieStore*> installedStore{nullptr};

CookieStore& processStore() {
    // Constructed on first use only.
    static CookieStore store;
    return store;
}

} // namespace

CookieStore& sharedCookieStore() {
    CookieStore* installed = installedStore.load();
    return installed ? *installed : processStore();
}

void setSharedCookieStore(CookieStore* store) {
    installedStore.store(store);
}

} // namespace caskwell
