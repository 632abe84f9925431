#pragma once
// The terminal as the collector's host: the log in the home's day log and on standard output,
// the page-range window answered by the --pages flag (or refused without it).

#include "collect/collect_host.h"
#include "session/day_log.h"

#include <optional>
#include <string>

namespace caskwell {

class TerminalCollectHost : public CollectHost {
public:
    TerminalCollectHost(std::optional<PageRange> pages, DayLog& log) : pages_(pages), log_(log) {}

    void appendLog(const std::string& text) override;
    void setItemCount(std::size_t) override {}
    std::optional<PageRange> askPageRange(int pageCount) override;

    // What the range question was refused with; empty while nothing was refused.
    const std::string& refusal() const { return refusal_; }

private:
    std::optional<PageRange> pages_;
    DayLog& log_;
    std::string refusal_;
};

} // namespace caskwell
