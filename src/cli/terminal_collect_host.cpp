/*
 * Makes the terminal the collector's host: log text goes to the day log through writeRunLog, and
 * the page-range question is answered from the --pages value given at construction. askPageRange
 * can only return nullopt, so the reason for a refusal is kept in refusal_ for the command to
 * print.
 */
#include "cli/terminal_collect_host.h"

#include "cli/cli_host.h"
#include "collect/collect_texts.h"

namespace caskwell {

namespace {

// Why a list of `pageCount` pages is not read without --pages.
std::string rangeRule(int pageCount) {
    return std::string(collecttext::rangeTitle) + "共 " + std::to_string(pageCount) + " 页。" +
           std::string(collecttext::rangeExplanation) +
           "\n请用 --pages 起始页-结束页 选择：起始页从 1 到 " + std::to_string(pageCount - 1) +
           "，结束页不小于起始页、不大于 " + std::to_string(pageCount) + "，两者相差不超过 " +
           std::to_string(maxPagesWithoutRange) + " 页。";
}

} // namespace

void TerminalCollectHost::appendLog(const std::string& text) {
    writeRunLog(log_, text);
}

std::optional<PageRange> TerminalCollectHost::askPageRange(int pageCount) {
    if (!pages_) {
        refusal_ = rangeRule(pageCount);
        return std::nullopt;
    }
    if (const std::string_view error = pageRangeError(pageCount, *pages_); !error.empty()) {
        refusal_ = error;
        return std::nullopt;
    }
    return pages_;
}

} // namespace caskwell
