#pragma once
// Finding the literal every match of a pattern holds, faster than the pattern itself can: a
// plain byte search, or with letter case ignored a search that folds ASCII letters. The
// literal holds only characters whose case ASCII folding covers (see patternRequirements).

#include "regex/regex_subject.h"
#include "text/byte_search.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace caskwell {

class LiteralFinder {
public:
    LiteralFinder(std::string literal, bool ignoreCase);

    // Where the literal next occurs at or after `from`; npos when nowhere.
    std::size_t find(std::string_view text, std::size_t from) const {
        return search_.find(text, from);
    }

    // Whether the search can be trusted on `subject`. Ignoring case, "k" and "s" also match the
    // Kelvin sign and the long s, which ASCII folding does not see; a text that holds either
    // must be searched by the pattern alone.
    bool covers(const RegexSubject& subject) const;

private:
    // On the heap, so that the search that looks at it stays valid when the finder moves.
    std::unique_ptr<const std::string> literal_;
    ByteSearch search_;
    bool foldsBeyondAscii_ = false;
};

} // namespace caskwell
