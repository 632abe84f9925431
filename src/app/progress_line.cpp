#include "app/progress_line.h"

#include "app/app_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
}

void ProgressLine::startJob(int total) {
    total_ = total;
    done_ = 0;
    copied_ = 0;
    failed_.clear();
    showJobCounts();
}

void ProgressLine::itemFinished(const ItemOutcome& outcome) {
    ++done_;
    if (outcome.copied)
        ++copied_;
    else
        failed_.push_back(outcome);
    showJobCounts();
}

void ProgressLine::showJobCounts() {
    text_->setText(QString::fromUtf8(apptext::progressJob)
                       .arg(done_)
                       .arg(total_)
                       .arg(copied_)
                       .arg(failed_.size()));
    bar_->setRange(0, std::max(total_, 1));
    bar_->setValue(std::min(done_, std::max(total_, 1)));
    failures_->setText(QString::fromUtf8(apptext::failedItemsButton).arg(failed_.size()));
    failures_->setEnabled(!failed_.empty());
}

void ProgressLine::startCollection() {
    collectionShown_ = false;
    text_->setText(QString::fromUtf8(apptext::progressCollecting));
    bar_->setRange(0, 0);
}

void ProgressLine::showCollection(const CollectProgress& progress) {
    collectionShown_ = true;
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
    if (stopped)
        text_->setText(text_->text() + QString::fromUtf8(apptext::progressStopped));
}

} // namespace caskwell
