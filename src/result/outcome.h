#pragma once
// How a download, a phase or a whole item ended: a kind the program acts on, and the detail
// the owner's words carry (outcome_words.h). Every kind but Done ends the item it happened
// to: the engine stops at the first one and the item stays out of the package.

#include <cstdint>
#include <string>
#include <system_error>

namespace caskwell {

enum class OutcomeKind {
    Done,
    // A download that failed for good, after its retries where it has them.
    NoConnection,     // no connection could be made: refused, unknown host, TLS refused
    TimedOut,         // the exchange ran out of time, or no data came for too long
    CutBody,          // the answer broke off before it was whole
    NotHttp,          // the server's answer was not HTTP
    ServerError,      // status 5xx or 429 (status)
    TooLarge,         // the answer passed its size limit (size: the limit in bytes)
    UnpacksTooLarge,  // a packed answer unpacks past the unpack limit (size: the limit)
    DowngradeRefused, // a secure exchange was redirected to plain http
    // What the item made of its downloads.
    NotPicture,       // the bytes of a picture are no picture
    PictureNotWhole,  // a picture's bytes end before the picture does
    NotWritten,       // a file could not be written to disk (address: the file, systemError)
    ItemPageNotRead,  // the item page came empty
    PageRuleNotFound, // a page rule found nothing (rule: its name)
    NoTitle,          // the item page has no title
    TitleCleanedAway, // title cleaning left nothing of the title
    SecurityCheck,    // the marketplace's security check stands in front of the page
    NoRow,            // the item ended without a row and without a reason of its own
    Stopped,          // the job was stopped
};

struct [[nodiscard]] Outcome {
    OutcomeKind kind = OutcomeKind::Done;
    std::string address;         // what was downloaded or written
    long status = 0;             // the HTTP status, where it matters
    std::uint64_t size = 0;      // the limit passed, where it matters
    std::error_code systemError; // why a file could not be written
    std::string rule;            // the page rule that found nothing

    bool ok() const { return kind == OutcomeKind::Done; }
    explicit operator bool() const { return ok(); }
};

// An outcome of `kind` about `address`.
inline Outcome outcomeOf(OutcomeKind kind, std::string address = {}) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.address = std::move(address);
    return outcome;
}

} // namespace caskwell
