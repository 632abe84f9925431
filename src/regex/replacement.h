#pragma once
// Writing a replacement text with group references in place of each match. The expansion is our
// own so that a replacement built from typed text is never read as engine syntax: only "$" and a
// group number mean something, every other character is copied as it is.

#include "regex/match_record.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// Which "$" + digits name a group. Of the digits after "$" (at most `maxDigits`), the longest
// leading run that names an existing group of at least `lowestGroup` is used and any further
// digits are copied: with one group, "$12" is group 1 followed by "2". A "$" that names no group
// is copied unchanged.
struct GroupReferenceRule {
    int lowestGroup = 0;
    std::size_t maxDigits = 0;
};

// `subject` with each of `matches` (found in `subject`, left to right, not overlapping) replaced
// by the expanded `replacement`; the text between matches is kept.
std::string replaceMatches(std::string_view subject, const std::vector<RegexMatchRecord>& matches,
                           std::string_view replacement, GroupReferenceRule rule);

} // namespace caskwell
