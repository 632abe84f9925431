#pragma once
// The Perl-style facility of the crawler and the link rewriting: "." matches every character,
// line breaks included. Search-all gives match records; replace-all writes "$" + group number as
// that group. "\d" and "\w" mean ASCII digits and word characters; one Chinese character is one
// character. A pattern that fails to compile, a subject that is not UTF-8, or a search that
// reaches the match limit gives no matches and an empty replacement result; nothing escapes as
// an exception. A pattern text is compiled once per process and shared.

#include "regex/match_record.h"
#include "regex/regex_subject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

class RegexSearch {
public:
    RegexSearch();
    ~RegexSearch();
    RegexSearch(RegexSearch&&) noexcept;
    RegexSearch& operator=(RegexSearch&&) noexcept;

    // False when the pattern is invalid or longer than 64 KB; the object then has no pattern.
    bool compile(std::string_view pattern, bool caseSensitive = true);

    // Every non-overlapping match, left to right, each search resuming where the previous match
    // ended (an empty match never stalls the search).
    std::vector<RegexMatchRecord> searchAll(std::string_view subject) const;
    std::vector<RegexMatchRecord> searchAll(const RegexSubject& subject) const;

    // Text of a group of a match of `subject` (0 = the whole match); empty when it took no part
    // or does not exist.
    static std::string groupText(const RegexMatchRecord& match, std::string_view subject,
                                 int group);

    // `subject` with every match replaced. "$" followed by a group number inserts that group
    // ("$0" the whole match); of several digits the longest leading run that names an existing
    // group counts, so with two groups "$12" is group 1 followed by "2". Every other character,
    // also "\", "&" and a "$" that names no group, is copied as it is.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;
    std::string replaceAll(const RegexSubject& subject, std::string_view replacement) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace caskwell
