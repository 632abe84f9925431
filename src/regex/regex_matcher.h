#pragma once
// The matcher the item engine extracts fields with: "." never matches a line feed (a carriage
// return it does match), matches and groups are numbered from 1, and it ignores letter case,
// works line by line and finds every match unless told otherwise. "\d" and "\w" mean ASCII
// digits and word characters; one Chinese character is one character. Anything invalid (a bad
// pattern, a subject that is not UTF-8, a search that reaches the match limit) gives a count of
// 0, empty texts and an empty replacement result; nothing escapes as an exception. A pattern
// text is compiled once per process and shared, so compiling one again is cheap.

#include "regex/compiled_pattern.h"
#include "regex/regex_subject.h"

#include <memory>
#include <string>
#include <string_view>

namespace caskwell {

class RegexMatcher {
public:
    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(RegexMatcher&&) noexcept;
    RegexMatcher& operator=(RegexMatcher&&) noexcept;

    // Prepares a pattern; false when it is invalid or longer than 64 KB (only page text gone
    // wrong makes one that long). Discards the previous matches.
    bool compile(std::string_view pattern, bool ignoreCase = true, bool multiline = true,
                 bool global = true);

    // Takes a pattern compiled beforehand with the flags this matcher compiles with (the
    // scripting dialect); null leaves the matcher without a pattern. Discards the matches.
    void use(SharedPattern pattern, bool global = true);

    // Runs the pattern over `subject` and keeps the matches; returns their count (0 when the
    // pattern is missing or the run fails).
    int execute(std::string_view subject);
    // The same over a text already checked, for several patterns run over one page.
    int execute(const RegexSubject& subject);

    int count() const;

    // Text of group `group` (0 = the whole match) of match `match`, both counted from 1 for the
    // match; empty when out of range or when the group took no part.
    std::string submatch(int match, int group) const;

    // `subject` with every match (the first only without `global`) replaced; "$1".."$9" in the
    // replacement insert groups (a number the pattern has no group for is copied as it is, as is
    // every other character). Empty when there is no pattern or the run fails. The matches kept
    // by `execute` are not changed.
    std::string replace(std::string_view subject, std::string_view replacement) const;
    std::string replace(const RegexSubject& subject, std::string_view replacement) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace caskwell
