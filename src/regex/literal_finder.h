#pragma once
// Finding the literal every match of a pattern holds, faster than the pattern itself can: a
// plain byte search, or with letter case ignored a search that folds ASCII letters. The
// literal holds only characters whose case ASCII folding covers (see patternRequirements).

#include "regex/regex_subject.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

class LiteralFinder {
public:
    LiteralFinder(std::string literal, bool ignoreCase);

    // Where the literal next occurs at or after `from`; npos when nowhere.
    std::size_t find(std::string_view text, std::size_t from) const;

    // Whether the search can be trusted on `subject`. Ignoring case, "k" and "s" also match the
    // Kelvin sign and the long s, which ASCII folding does not see; a text that holds either
    // must be searched by the pattern alone.
    bool covers(const RegexSubject& subject) const;

private:
    std::size_t findFolded(std::string_view text, std::size_t from) const;
    bool equalsFolded(std::string_view text, std::size_t at) const;

    std::string literal_; // ASCII letters in lower case when case is ignored
    bool ignoreCase_;
    bool foldsBeyondAscii_ = false;
    // Ignoring case: per byte of the literal, the bits a text byte is OR-ed with before it is
    // compared (0x20 for a letter, so both cases meet the lower-case one; 0 otherwise).
    std::string caseBits_;
    // Ignoring case: the two places in the literal (one when it has a single byte) whose bytes
    // the search screens the text for first, the rarest ones.
    std::array<std::size_t, 2> screened_{};
};

} // namespace caskwell
