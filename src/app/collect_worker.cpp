#include "app/collect_worker.h"
#include "app/qt_text.h"

#include "web/request_gate.h"

namespace caskwell {

CollectWorker::CollectWorker(ItemList& list, const ServiceHosts& hosts, Web& web,
                             CollectWindow& window)
    : window_(window), collector_(list, *this, hosts, web) {}

CollectWorker::~CollectWorker() {
    stop();
    if (thread_.joinable())
        thread_.join();
}

void CollectWorker::start(std::string addressBox) {
    if (isRunning())
        return;
    gate_ = std::make_unique<AbortGate>();
    answer_.reset();
    thread_ = std::thread([this, gate = gate_.get(), address = std::move(addressBox)] {
        ScopedRequestGate scopedGate(gate);
        collector_.addToList(address);
        post([this] { ended(); });
    });
}

void CollectWorker::stop() {
    if (!gate_ || gate_->cancelled())
        return;
    gate_->abort();
    // Taken so that a page-range wait either sees the stop or is already waiting for the wake.
    { std::lock_guard lock(answerMutex_); }
    answered_.notify_all();
}

void CollectWorker::ended() {
    thread_.join();
    window_.collectionEnded(gate_->cancelled());
}

void CollectWorker::post(std::function<void()> action) {
    // Dropped when the worker is gone: nothing is left to tell.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void CollectWorker::appendLog(const std::string& text) {
    post([this, line = qText(text)] { window_.appendLog(line); });
}

void CollectWorker::setItemCount(std::size_t count) {
    post([this, count] { window_.setItemCount(count); });
}

void CollectWorker::showProgress(const CollectProgress& progress) {
    post([this, progress] { window_.showCollectProgress(progress); });
}

std::optional<PageRange> CollectWorker::askPageRange(int pageCount) {
    // No blocking call into the GUI thread: it may be waiting for this thread to end.
    post([this, pageCount] {
        const std::optional<PageRange> range = window_.askPageRange(pageCount);
        {
            std::lock_guard lock(answerMutex_);
            answer_ = range;
        }
        answered_.notify_all();
    });
    std::unique_lock lock(answerMutex_);
    answered_.wait(lock, [this] { return answer_.has_value() || gate_->cancelled(); });
    std::optional<PageRange> range = answer_.value_or(std::nullopt);
    answer_.reset();
    return range;
}

} // namespace caskwell
