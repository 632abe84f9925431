#pragma once
// What a download gives back: the body, and how the exchange ended.

#include "result/outcome.h"

#include <string>

namespace caskwell {

struct [[nodiscard]] Download {
    std::string body; // whatever arrived of the answer's body, whatever its status
    Outcome outcome;  // Done for any whole answer that is not 5xx or 429 (a 404 is an answer)

    bool ok() const { return outcome.ok(); }
};

enum class HttpMethod { Get, Post, Head };

// How often a download is tried: with its retries after a transient failure, or once (for a
// source whose fallbacks are asked before it gets its retries).
enum class Tries { WithRetries, Once };

// What a download brings: a page or a service's answer, bounded by the page limit, or a picture,
// bounded by the picture limit and complete only when the picture is whole.
enum class Body { Page, Picture };

} // namespace caskwell
