/*
 * Gives each thread one reusable curl handle attached to a share that pools name lookups and TLS
 * sessions among handles made under the same trust generation. When trustGeneration() changes, the
 * share is replaced and each thread rebuilds its handle on its next call, while older handles keep
 * their share alive through the shared_ptr.
 */
#include "web/curl_session.h"

#include "web/tls_trust.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace caskwell {

namespace {

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Name lookups and TLS sessions shared by the threads' handles made under one trust.
class SharedCaches {
public:
    // One mutex per kind of shared data, reached through the user-data pointer, so DNS users and
    // TLS-session users wait only on each other.
    explicit SharedCaches(std::uint64_t trust) : trust_(trust), share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    }
    ~SharedCaches() { curl_share_cleanup(share_); }
    SharedCaches(const SharedCaches&) = delete;
    SharedCaches& operator=(const SharedCaches&) = delete;

    std::uint64_t trust() const { return trust_; }
    CURLSH* share() const { return share_; }

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<SharedCaches*>(self)->locks_.at(static_cast<std::size_t>(data)).lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<SharedCaches*>(self)->locks_.at(static_cast<std::size_t>(data)).unlock();
    }

    std::uint64_t trust_;
    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
};

std::shared_ptr<SharedCaches> sharedCaches(std::uint64_t trust) {
    static std::mutex mutex;
    static std::shared_ptr<SharedCaches> current;
    std::lock_guard lock(mutex);
    // Only one share exists at a time: after a share for trust 3, a call with trust 4 makes a new
    // one, and threads still on 3 keep theirs until they rebuild.
    if (!current || current->trust() != trust)
        current = std::make_shared<SharedCaches>(trust);
    return current;
}

struct ThreadHandle {
    std::shared_ptr<SharedCaches> caches;
    CurlHandle curl; // declared last so it is cleaned up before the caches it is attached to
};

thread_local ThreadHandle threadHandle;

} // namespace

CURL* threadCurlHandle() {
    initialiseCurl();
    const std::uint64_t trust = trustGeneration();
    if (!threadHandle.curl || threadHandle.caches->trust() != trust) {
        // Freed first so the handle never outlives the share it is attached to.
        threadHandle.curl.reset();
        threadHandle.caches = sharedCaches(trust);
        threadHandle.curl.reset(curl_easy_init());
        if (!threadHandle.curl)
            return nullptr;
        curl_easy_setopt(threadHandle.curl.get(), CURLOPT_SHARE, threadHandle.caches->share());
    }
    // Options are cleared on every call, while curl keeps the handle's connections and its share.
    curl_easy_reset(threadHandle.curl.get());
    return threadHandle.curl.get();
}

CurlHandle separateCurlHandle() {
    initialiseCurl();
    return CurlHandle(curl_easy_init());
}

} // namespace caskwell
