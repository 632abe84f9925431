/*
 * Thread-local values hold the current failure record and the single-try flag; each scope object
 * saves the previous value and restores it when destroyed, so scopes nest and must end in reverse
 * order.
 */
#include "web/download_failures.h"

namespace caskwell {

namespace {
thread_local DownloadFailureRecord* threadRecord = nullptr;
thread_local bool singleTry = false;
} // namespace

DownloadFailureRecord::DownloadFailureRecord() : previous_(threadRecord) {
    threadRecord = this;
}

DownloadFailureRecord::~DownloadFailureRecord() {
    threadRecord = previous_;
}

void DownloadFailureRecord::note(DownloadFailure failure) {
    // Only the first failure is kept; later ones are dropped.
    if (!failure_)
        failure_ = std::move(failure);
}

void noteDownloadFailure(std::string_view address, std::string reason) {
    if (threadRecord)
        threadRecord->note({std::string(address), std::move(reason)});
}

UnrecordedDownloads::UnrecordedDownloads() : suspended_(threadRecord) {
    // Hides the record without clearing it.
    threadRecord = nullptr;
}

UnrecordedDownloads::~UnrecordedDownloads() {
    threadRecord = suspended_;
}

SingleTryDownloads::SingleTryDownloads() : previous_(singleTry) {
    singleTry = true;
}

SingleTryDownloads::~SingleTryDownloads() {
    singleTry = previous_;
}

bool singleTryDownloads() {
    return singleTry;
}

} // namespace caskwell
