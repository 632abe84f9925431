#pragma once
// "添加到列表" on a thread of its own: the window stays responsive while pages are read, and
// "停止" or the end of the program ends the collection at once (a transfer in flight is aborted).
// What the collection reports reaches the window on the GUI thread, in call order.

#include "app/abort_gate.h"
#include "collect/collect_host.h"
#include "collect/listing_collector.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace caskwell {

// What a collection does on the GUI thread; the main window carries it out.
class CollectWindow {
public:
    virtual ~CollectWindow() = default;

    virtual void appendLog(const QString& text) = 0;
    virtual void setItemCount(std::size_t count) = 0;
    // Modal: returns when the user confirmed a range or the program ends.
    virtual std::optional<PageRange> askPageRange(int pageCount) = 0;
    virtual void showCollectProgress(const CollectProgress& progress) = 0;
    // The collection has ended, by itself or because it was stopped.
    virtual void collectionEnded(bool stopped) = 0;
};

class CollectWorker : public QObject, private CollectHost {
    Q_OBJECT
public:
    // `list`, `hosts` and `window` outlive the worker.
    CollectWorker(ItemList& list, const ServiceHosts& hosts, Web& web, CollectWindow& window);
    // Stops a running collection and waits for its thread.
    ~CollectWorker() override;

    // The collector's mode and pasted lines; they change only while no collection runs, so a
    // collection keeps the mode and addresses it started with.
    ListingCollector& collector() { return collector_; }

    // GUI thread: from start() until collectionEnded has been told.
    bool isRunning() const { return thread_.joinable(); }

    // Collects what `addressBox` names, in the collector's mode.
    void start(std::string addressBox);
    // Ends a running collection; collectionEnded(true) follows on the GUI thread.
    void stop();

private:
    // The collector's host operations, called on the collection's thread.
    void appendLog(const std::string& text) override;
    void setItemCount(std::size_t count) override;
    std::optional<PageRange> askPageRange(int pageCount) override;
    void showProgress(const CollectProgress& progress) override;

    void post(std::function<void()> action);
    void ended();

    CollectWindow& window_;
    ListingCollector collector_;
    std::unique_ptr<AbortGate> gate_;
    std::thread thread_;

    std::mutex answerMutex_;
    std::condition_variable answered_;
    std::optional<std::optional<PageRange>> answer_; // the page range the user chose, once told
};

} // namespace caskwell
