#pragma once
// The line under the operation log: how far the copy job or the collection has come, with a
// bar, and a button that lists the job's failed items with their reasons.

#include "collect/collect_host.h"
#include "job/job_host.h"

#include <QElapsedTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace caskwell {

class ProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ProgressLine(QWidget* parent = nullptr);

    // A copy job of `total` items begins: the counts start again.
    void startJob(int total);
    void itemFinished(const ItemOutcome& outcome);
    void setPaused(bool paused);
    // While the job waits for the marketplace's security check, the line says so with the time
    // waited.
    void setSecurityCheck(bool waiting);
    // The job was stopped without a package.
    void jobStoppedUnwritten();
    // The job's end: the counts the completion window shows, which take the place of those
    // told item by item (an item cut off by a stop was never told).
    void jobEnded(const JobCounts& counts, int notStarted);
    // Items of the running or last job told as failed.
    int failedCount() const { return static_cast<int>(failed_.size()); }

    // A collection begins; until its first progress the bar only shows that it works.
    void startCollection();
    void showCollection(const CollectProgress& progress);
    // The collection ended; `stopped` when it was stopped before its end.
    void collectionEnded(bool stopped);

    // The failed items of the last job, in the order they ended.
    const std::vector<ItemOutcome>& failedItems() const { return failed_; }

signals:
    void failedItemsRequested();

private:
    void showJobCounts();

    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* failures_;
    // What the job's counts are prefixed with.
    enum class JobState { Running, Paused, StoppedUnwritten, Ended, NotWritten };

    int total_ = 0;
    int done_ = 0;
    int copied_ = 0;
    int notStarted_ = 0;
    std::optional<int> endFailed_; // the failed items the job's end counted
    JobState state_ = JobState::Running;
    std::vector<ItemOutcome> failed_;
    QElapsedTimer checkWaited_;    // valid while the job waits for a security check
    QTimer* checkTicks_;           // shows the time waited anew every second
    bool collectionShown_ = false; // a collection's progress has been shown
};

} // namespace caskwell
