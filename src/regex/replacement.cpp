/*
 * Builds a result by copying the subject between matches and, in place of each match, the
 * replacement with its "$" group references expanded. groupReference decides how many digits after
 * a "$" name a group under the given rule.
 */
#include "regex/replacement.h"

#include <optional>

namespace caskwell {

namespace {

struct GroupReference {
    int group = 0;
    std::size_t digits = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The group named by the digits at the start of `text`, if any.
std::optional<GroupReference> groupReference(std::string_view text, int highestGroup,
                                             GroupReferenceRule rule) {
    std::optional<GroupReference> found;
    long long value = 0;
    // With groups up to 2, "$12x" reads 1 (found, one digit), then 12 > 2 stops the loop, so group
    // 1 is inserted and "2x" is copied; stopping there also keeps value from overflowing.
    for (std::size_t i = 0; i < text.size() && i < rule.maxDigits && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Longer runs only grow the number, so none of them can name a group either.
        if (value > highestGroup)
            break;
        if (value >= rule.lowestGroup)
            found = GroupReference{static_cast<int>(value), i + 1};
    }
    return found;
}

void appendExpansion(std::string& out, const RegexMatchRecord& match, std::string_view subject,
                     std::string_view replacement, GroupReferenceRule rule) {
    const int highestGroup = static_cast<int>(match.groups.size()) - 1;
    std::size_t i = 0;
    while (i < replacement.size()) {
        if (replacement[i] == '$') {
            if (const auto reference =
                    groupReference(replacement.substr(i + 1), highestGroup, rule)) {
                out += matchedText(match, subject, reference->group);
                i += 1 + reference->digits;
                continue;
            }
        }
        out += replacement[i];
        ++i;
    }
}

} // namespace

std::string replaceMatches(std::string_view subject, const std::vector<RegexMatchRecord>& matches,
                           std::string_view replacement, GroupReferenceRule rule) {
    std::string out;
    out.reserve(subject.size());
    std::size_t kept = 0;
    for (const RegexMatchRecord& match : matches) {
        if (match.groups.empty())
            continue;
        const RegexMatchRecord::Group& whole = match.groups.front();
        // Matches must be in order and not overlapping, so start is never before kept: for "a1b22"
        // with matches at 1 (length 1) and 3 (length 2) and replacement "#", the result is "a#b#".
        out.append(subject, kept, whole.start - kept);
        appendExpansion(out, match, subject, replacement, rule);
        kept = whole.start + whole.length;
    }
    out.append(subject, kept);
    return out;
}

} // namespace caskwell
