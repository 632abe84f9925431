#pragma once
// What listing collection needs of the program that runs it. The desktop program runs the
// collection on a thread of its own and answers on its interface thread; caskwell-cli on its
// terminal; tests record the calls.

#include "collect/page_range.h"

#include <cstddef>
#include <optional>
#include <string>

namespace caskwell {

// How far one "添加到列表" has come: list pages read, or pasted item addresses looked up.
struct CollectProgress {
    enum class Unit { Pages, Addresses };
    Unit unit = Unit::Pages;
    int done = 0;
    int total = 0;
    std::size_t itemsFound = 0; // rows this collection added to the list
};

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
    // Told when reading begins and after every page or address; a host without a progress
    // display ignores it.
    virtual void showProgress(const CollectProgress& progress) { (void)progress; }
};

} // namespace caskwell
