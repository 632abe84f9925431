#pragma once
// The Perl-style facility of the crawler and the link rewriting: "." matches every character,
// line breaks included. Search-all gives match records; replace-all writes "$" + group number as
// that group. A pattern that fails to compile, or that is too complex for the subject, gives no
// matches and an empty replacement result.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// One match: for group 0 (the whole match) and each numbered group, where it lies in the
// searched text and whether it took part.
struct RegexMatchRecord {
    struct Group {
        std::size_t start = 0;
        std::size_t length = 0;
        bool matched = false;
    };
    std::vector<Group> groups;
};

class RegexSearch {
public:
    RegexSearch();
    ~RegexSearch();
    RegexSearch(RegexSearch&&) noexcept;
    RegexSearch& operator=(RegexSearch&&) noexcept;

    bool compile(std::string_view pattern, bool caseSensitive = true);

    // Every non-overlapping match, left to right.
    std::vector<RegexMatchRecord> searchAll(std::string_view subject) const;

    // Text of a group of a match of `subject` (0 = the whole match); empty when it took no part.
    static std::string groupText(const RegexMatchRecord& match, std::string_view subject,
                                 int group);

    // `subject` with every match replaced; "$" followed by a group number inserts that group,
    // every other character is copied as it is.
    std::string replaceAll(std::string_view subject, std::string_view replacement) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace caskwell
