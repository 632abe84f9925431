/*
 * Wraps a one-argument fetch call as a function fitting Downloader.
 */
#include "web/downloader.h"

#include "web/fetch.h"

namespace caskwell {

std::string plainFetch(std::string_view url) {
    return fetch(url);
}

} // namespace caskwell
