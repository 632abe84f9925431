#pragma once
// The downloads of one item that failed for good. The engine installs a record on its worker
// thread while it copies an item; every request path notes a failure that persisted after its
// retries, without every caller passing the outcome up through the phases.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct DownloadFailure {
    std::string address; // what was downloaded
    std::string reason;  // the status ("HTTP 503") or the transport's own error text
};

// Installs itself as the calling thread's record for its lifetime and keeps the first failure
// noted meanwhile.
class DownloadFailureRecord {
public:
    DownloadFailureRecord();
    ~DownloadFailureRecord();
    DownloadFailureRecord(const DownloadFailureRecord&) = delete;
    DownloadFailureRecord& operator=(const DownloadFailureRecord&) = delete;

    const std::optional<DownloadFailure>& failure() const { return failure_; }
    void note(DownloadFailure failure);

private:
    DownloadFailureRecord* previous_;
    std::optional<DownloadFailure> failure_;
};

// Notes a failure in the calling thread's record; nothing without one.
void noteDownloadFailure(std::string_view address, std::string reason);

// For its lifetime the calling thread's downloads note nothing: for downloads whose failure has
// a fallback or does not matter to the item.
class UnrecordedDownloads {
public:
    UnrecordedDownloads();
    ~UnrecordedDownloads();
    UnrecordedDownloads(const UnrecordedDownloads&) = delete;
    UnrecordedDownloads& operator=(const UnrecordedDownloads&) = delete;

private:
    DownloadFailureRecord* suspended_;
};

// For its lifetime the calling thread's downloads are not tried again after a transient
// failure: for a source whose fallbacks are asked first, before it gets its retries.
class SingleTryDownloads {
public:
    SingleTryDownloads();
    ~SingleTryDownloads();
    SingleTryDownloads(const SingleTryDownloads&) = delete;
    SingleTryDownloads& operator=(const SingleTryDownloads&) = delete;

private:
    bool previous_;
};

// Whether a SingleTryDownloads is in force on the calling thread.
bool singleTryDownloads();

} // namespace caskwell
