#pragma once
// What listing collection needs of the program that runs it. The desktop program answers on
// its interface thread, which collection blocks while it downloads; caskwell-cli on its
// terminal; tests record the calls.

#include "collect/page_range.h"

#include <cstddef>
#include <optional>
#include <string>

namespace caskwell {

class CollectHost {
public:
    virtual ~CollectHost() = default;

    // One or more whole log lines, each ending in "\r\n".
    virtual void appendLog(const std::string& text) = 0;
    // The count label beside the work list.
    virtual void setItemCount(std::size_t count) = 0;
    // Asked before reading a list of more than 35 pages: the pages to read, checked with
    // pageRangeError, or nullopt to read none.
    virtual std::optional<PageRange> askPageRange(int pageCount) = 0;
    // Lets the interface repaint and take input between downloads.
    virtual void processEvents() {}
};

} // namespace caskwell
