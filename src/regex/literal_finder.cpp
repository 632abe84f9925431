/*
 * Builds the finder's byte search over a heap-held copy of the literal and records whether
 * ignoring case could let that search miss matches.
 */
#include "regex/literal_finder.h"

#include <utility>

namespace caskwell {

LiteralFinder::LiteralFinder(std::string literal, bool ignoreCase)
    : literal_(std::make_unique<const std::string>(std::move(literal))),
      search_(*literal_, ignoreCase) {
    // Without ignoreCase the flag stays false, so covers() then accepts every subject.
    if (ignoreCase)
        for (const char c : *literal_)
            foldsBeyondAscii_ |= c == 'k' || c == 's' || c == 'K' || c == 'S';
}

bool LiteralFinder::covers(const RegexSubject& subject) const {
    return !foldsBeyondAscii_ || !subject.holdsFoldedLookalikes();
}

} // namespace caskwell
