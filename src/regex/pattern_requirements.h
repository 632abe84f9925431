#pragma once
// What every match of a pattern must hold, read from the pattern text, so that a search can skip
// a text (or the lines of a text) where the pattern cannot match. The reading is conservative:
// whatever it does not fully understand yields no requirement, never a wrong one.

#include <string>
#include <string_view>

namespace caskwell {

struct PatternRequirements {
    // A run of characters that every match contains; empty when none is known. With letter
    // case ignored it holds only characters that ASCII folding covers.
    std::string literal;
    // No match can contain a line feed, and none depends on where the searched text ends, so
    // a match can be looked for within a single line.
    bool withinOneLine = false;
};

// `pattern` is in the engine's syntax (after the dialect translation); `dotAll` tells whether
// "." matches a line feed, `ignoreCase` whether letter case is ignored.
PatternRequirements patternRequirements(std::string_view pattern, bool dotAll, bool ignoreCase);

} // namespace caskwell
