#pragma once
// Where a match and its groups lie in the text that was searched.

#include <cstddef>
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

// The text of `group` within `subject`; empty when the group does not exist, took no part, or
// lies outside `subject` (a record read against some other text).
inline std::string_view matchedText(const RegexMatchRecord& match, std::string_view subject,
                                    int group) {
    if (group < 0 || static_cast<std::size_t>(group) >= match.groups.size())
        return {};
    const RegexMatchRecord::Group& g = match.groups[static_cast<std::size_t>(group)];
    if (!g.matched || g.start > subject.size() || g.length > subject.size() - g.start)
        return {};
    return subject.substr(g.start, g.length);
}

} // namespace caskwell
