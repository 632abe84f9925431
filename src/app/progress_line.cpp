/*
 * Shows either a copy job's counts or a collection's progress with one label, one bar and the
 * failed-items button. Job calls update the counters and state_, then redraw through
 * showJobCounts. Collection calls write the label and bar directly and leave the job counters as
 * they are. While a security check is waited for, a one-second timer redraws the line so the
 * waited seconds count up. The button emits failedItemsRequested and is enabled only while failed_
 * holds items.
 */
#include "app/progress_line.h"

#include "app/app_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace caskwell {

ProgressLine::ProgressLine(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    text_ = new QLabel(QString::fromUtf8(apptext::progressIdle), this);
    text_->setObjectName("progressText");
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("progressBar");
    // A range of 0..1 at 0 shows an empty bar before any work, not a busy indicator.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(14);
    failures_ = new QPushButton(this);
    failures_->setObjectName("failedItems");
    layout->addWidget(text_);
    layout->addWidget(bar_, 1);
    layout->addWidget(failures_);
    connect(failures_, &QPushButton::clicked, this, &ProgressLine::failedItemsRequested);
    failures_->setText(QString::fromUtf8(apptext::failedItemsButton).arg(0));
    failures_->setEnabled(false);
    checkTicks_ = new QTimer(this);
    checkTicks_->setInterval(1000);
    connect(checkTicks_, &QTimer::timeout, this, &ProgressLine::showJobCounts);
}

void ProgressLine::startJob(int total) {
    total_ = total;
    done_ = 0;
    copied_ = 0;
    notStarted_ = 0;
    // With endFailed_ cleared, the failure count comes from failed_ again until jobEnded sets it.
    endFailed_.reset();
    state_ = JobState::Running;
    failed_.clear();
    showJobCounts();
}

void ProgressLine::setPaused(bool paused) {
    // Only a running or paused job can change between the two. After a stop or an end the call is
    // ignored, so the end prefix stays.
    if (state_ != JobState::Running && state_ != JobState::Paused)
        return;
    state_ = paused ? JobState::Paused : JobState::Running;
    showJobCounts();
}

void ProgressLine::setSecurityCheck(bool waiting) {
    if (waiting) {
        // Each new wait starts its time from zero.
        checkWaited_.start();
        checkTicks_->start();
    } else {
        // An invalid timer is what showJobCounts checks to leave the waiting text out.
        checkWaited_.invalidate();
        checkTicks_->stop();
    }
    showJobCounts();
}

void ProgressLine::jobStoppedUnwritten() {
    state_ = JobState::StoppedUnwritten;
    showJobCounts();
}

void ProgressLine::jobEnded(const JobCounts& counts, int notStarted) {
    // A job that wrote its package shows no prefix; one that wrote none gets the not-written
    // prefix.
    state_ = counts.packageWritten ? JobState::Ended : JobState::NotWritten;
    total_ = counts.total;
    copied_ = counts.succeeded;
    endFailed_ = counts.failed;
    notStarted_ = notStarted;
    // done_ never goes back. With total 10 and notStarted 3 it becomes at least 7, even if fewer
    // items were told, and a larger told count stays.
    done_ = std::max(done_, counts.total - notStarted);
    showJobCounts();
}

void ProgressLine::itemFinished(const ItemOutcome& outcome) {
    ++done_;
    // Failures are kept in the order they were told, for the failed-items list.
    if (outcome.copied)
        ++copied_;
    else
        failed_.push_back(outcome);
    showJobCounts();
}

void ProgressLine::showJobCounts() {
    QString text = QString::fromUtf8(apptext::progressJob)
                       .arg(done_)
                       .arg(total_)
                       .arg(copied_)
                       .arg(endFailed_.value_or(static_cast<int>(failed_.size())));
    if (notStarted_ > 0)
        text += QString::fromUtf8(apptext::progressNotStarted).arg(notStarted_);
    const char* prefix = state_ == JobState::Paused             ? apptext::progressPaused
                         : state_ == JobState::StoppedUnwritten ? apptext::progressStoppedUnwritten
                         : state_ == JobState::NotWritten       ? apptext::progressNotWritten
                                                                : "";
    QString waiting;
    // The waited time shows only while the job runs or is paused. It is in whole seconds, so 2500
    // ms shows as 2.
    if (checkWaited_.isValid() && (state_ == JobState::Running || state_ == JobState::Paused))
        waiting =
            QString::fromUtf8(apptext::progressSecurityCheck).arg(checkWaited_.elapsed() / 1000);
    text_->setText(QString::fromUtf8(prefix) + waiting + text);
    // max(total_, 1) keeps the range non-empty, so a job of 0 items shows an empty bar rather than
    // a busy one; the value is clamped into that range.
    bar_->setRange(0, std::max(total_, 1));
    bar_->setValue(std::min(done_, std::max(total_, 1)));
    failures_->setText(QString::fromUtf8(apptext::failedItemsButton).arg(failed_.size()));
    failures_->setEnabled(!failed_.empty());
}

void ProgressLine::startCollection() {
    collectionShown_ = false;
    text_->setText(QString::fromUtf8(apptext::progressCollecting));
    // A range of 0..0 turns the bar into a busy indicator until the first showCollection.
    bar_->setRange(0, 0);
}

void ProgressLine::showCollection(const CollectProgress& progress) {
    collectionShown_ = true;
    // The unit picks the format; both formats take done, total and items found.
    const char* format = progress.unit == CollectProgress::Unit::Pages ? apptext::progressPages
                                                                       : apptext::progressAddresses;
    text_->setText(
        QString::fromUtf8(format).arg(progress.done).arg(progress.total).arg(progress.itemsFound));
    bar_->setRange(0, std::max(progress.total, 1));
    bar_->setValue(std::min(progress.done, std::max(progress.total, 1)));
}

void ProgressLine::collectionEnded(bool stopped) {
    if (!collectionShown_) {
        // Nothing was read (a wrong address, a stop before the first page).
        text_->setText(QString::fromUtf8(apptext::progressCollectionOver));
        bar_->setRange(0, 1);
        bar_->setValue(0);
    }
    // The stop note is appended to whatever text stands: the "over" text, or the last progress
    // shown.
    if (stopped)
        text_->setText(text_->text() + QString::fromUtf8(apptext::progressStopped));
}

} // namespace caskwell
