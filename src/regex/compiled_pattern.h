#pragma once
// Preparing a pattern and finding its matches, shared by both facilities. Every failure of the
// engine (a bad pattern, text that is not UTF-8, a search too complex for the subject, memory)
// comes back as an empty optional; no exception leaves these functions.

#include "regex/match_record.h"
#include "regex/pattern_dialect.h"

#include <boost/regex/icu.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace caskwell {

struct PatternFlags {
    RegexDialect dialect = RegexDialect::perl;
    bool ignoreCase = false;
    // "^" and "$" also match at line boundaries.
    bool multiline = false;
};

std::optional<boost::u32regex> compilePattern(std::string_view pattern, PatternFlags flags);

// The non-overlapping matches of `pattern` in `subject`, left to right; only the first unless
// `global`. Each search resumes where the previous match ended; after an empty match the next one
// must be non-empty or start later, so the search always advances.
std::optional<std::vector<RegexMatchRecord>> findMatches(const boost::u32regex& pattern,
                                                         std::string_view subject, bool global);

} // namespace caskwell
