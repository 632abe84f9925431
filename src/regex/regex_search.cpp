#include "regex/regex_search.h"

#include "regex/compiled_pattern.h"
#include "regex/replacement.h"

#include <limits>
#include <optional>

namespace caskwell {

namespace {

// "$0" is the whole match; a group number may have any number of digits.
constexpr GroupReferenceRule kPerlReferences{0, std::numeric_limits<std::size_t>::max()};

} // namespace

struct RegexSearch::State {
    std::optional<boost::u32regex> pattern;
};

RegexSearch::RegexSearch() : state_(std::make_unique<State>()) {}
RegexSearch::~RegexSearch() = default;
RegexSearch::RegexSearch(RegexSearch&&) noexcept = default;
RegexSearch& RegexSearch::operator=(RegexSearch&&) noexcept = default;

bool RegexSearch::compile(std::string_view pattern, bool caseSensitive) {
    // A moved-from object becomes usable again here.
    if (!state_)
        state_ = std::make_unique<State>();
    state_->pattern = compilePattern(pattern, PatternFlags{RegexDialect::perl, !caseSensitive,
                                                           /*multiline=*/false});
    return state_->pattern.has_value();
}

std::vector<RegexMatchRecord> RegexSearch::searchAll(std::string_view subject) const {
    if (!state_ || !state_->pattern)
        return {};
    auto found = findMatches(*state_->pattern, subject, /*global=*/true);
    return found ? std::move(*found) : std::vector<RegexMatchRecord>{};
}

std::string RegexSearch::groupText(const RegexMatchRecord& match, std::string_view subject,
                                   int group) {
    return std::string(matchedText(match, subject, group));
}

std::string RegexSearch::replaceAll(std::string_view subject, std::string_view replacement) const {
    if (!state_ || !state_->pattern)
        return {};
    const auto found = findMatches(*state_->pattern, subject, /*global=*/true);
    if (!found)
        return {};
    return replaceMatches(subject, *found, replacement, kPerlReferences);
}

} // namespace caskwell
