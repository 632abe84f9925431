/*
 * Holds one shared Perl-dialect pattern, compiled without multiline mode, behind an owned State.
 * searchAll returns match records that hold positions. groupText turns a record back into text
 * when given the same subject. replaceAll searches again and expands references that start at "$0"
 * and may have any number of digits.
 */
#include "regex/regex_search.h"

#include "regex/pattern_cache.h"
#include "regex/replacement.h"

#include <limits>
#include <optional>

namespace caskwell {

namespace {

// "$0" is the whole match; a group number may have any number of digits.
constexpr GroupReferenceRule kPerlReferences{0, std::numeric_limits<std::size_t>::max()};

} // namespace

struct RegexSearch::State {
    SharedPattern pattern;
};

RegexSearch::RegexSearch() : state_(std::make_unique<State>()) {}
RegexSearch::~RegexSearch() = default;
RegexSearch::RegexSearch(RegexSearch&&) noexcept = default;
RegexSearch& RegexSearch::operator=(RegexSearch&&) noexcept = default;

bool RegexSearch::compile(std::string_view pattern, bool caseSensitive) {
    // A moved-from object becomes usable again here.
    if (!state_)
        state_ = std::make_unique<State>();
    // caseSensitive is inverted into the ignore-case flag; a failed compile stores null, so the
    // previous pattern is gone too.
    state_->pattern = sharedPattern(pattern, PatternFlags{RegexDialect::perl, !caseSensitive,
                                                          /*multiline=*/false});
    return state_->pattern != nullptr;
}

std::vector<RegexMatchRecord> RegexSearch::searchAll(std::string_view subject) const {
    return searchAll(RegexSubject(subject));
}

std::vector<RegexMatchRecord> RegexSearch::searchAll(const RegexSubject& subject) const {
    if (!state_ || !state_->pattern)
        return {};
    // A failed run (subject not UTF-8, match limit reached) also comes back as an empty vector,
    // the same as no match.
    auto found = findMatches(*state_->pattern, subject, /*global=*/true);
    return found ? std::move(*found) : std::vector<RegexMatchRecord>{};
}

// Records hold positions only, so subject must be the very text the record was found in.
std::string RegexSearch::groupText(const RegexMatchRecord& match, std::string_view subject,
                                   int group) {
    return std::string(matchedText(match, subject, group));
}

std::string RegexSearch::replaceAll(std::string_view subject, std::string_view replacement) const {
    return replaceAll(RegexSubject(subject), replacement);
}

std::string RegexSearch::replaceAll(const RegexSubject& subject,
                                    std::string_view replacement) const {
    if (!state_ || !state_->pattern)
        return {};
    const auto found = findMatches(*state_->pattern, subject, /*global=*/true);
    if (!found)
        return {};
    return replaceMatches(subject.text(), *found, replacement, kPerlReferences);
}

} // namespace caskwell
