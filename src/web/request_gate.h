#pragma once
// What a thread's requests answer to. A copy job installs a gate on each worker thread, so that
// no request starts while the job is paused and a stop aborts a transfer in flight, without
// every caller passing a token around.

#include <string_view>

namespace caskwell {

class RequestGate {
public:
    virtual ~RequestGate() = default;

    // Called before every request: waits while the work is paused; false when the request must
    // not start (the work was stopped).
    virtual bool admit() = 0;
    // Called before every request to `url`: a gate may hold requests to some hosts back longer
    // than others. As admit() unless a gate says otherwise.
    virtual bool admitRequest(std::string_view url) {
        (void)url;
        return admit();
    }

    // Polled while a transfer runs: true aborts it.
    virtual bool cancelled() const = 0;

    // Called before the thread waits out something other than its own request (a back-off
    // before a retry, a lock another thread holds): a gate that limits how many threads work
    // at once may let another thread work meanwhile. The next admit() takes the share back.
    virtual void beforeWait() {}
};

// The gate of the calling thread, or nullptr.
RequestGate* currentRequestGate();

// Installs a gate on the calling thread for the lifetime of the scope.
class ScopedRequestGate {
public:
    explicit ScopedRequestGate(RequestGate* gate);
    ~ScopedRequestGate();
    ScopedRequestGate(const ScopedRequestGate&) = delete;
    ScopedRequestGate& operator=(const ScopedRequestGate&) = delete;

private:
    RequestGate* previous_;
};

} // namespace caskwell
