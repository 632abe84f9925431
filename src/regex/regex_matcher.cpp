/*
 * Keeps one shared pattern and the texts of its last run behind a single owned State, so moving a
 * matcher moves only a pointer. compile or use sets the pattern and drops earlier matches. execute
 * searches the subject and copies every group's text, so submatch keeps working after the subject
 * is gone. replace searches afresh and leaves those kept texts alone.
 */
#include "regex/regex_matcher.h"

#include "regex/pattern_cache.h"
#include "regex/replacement.h"

#include <optional>
#include <vector>

namespace caskwell {

namespace {

// The scripting engine's replacement knows "$1" to "$9".
constexpr GroupReferenceRule kScriptingReferences{1, 1};

} // namespace

// A null pattern means none is set or the last compile failed; every method that searches checks
// it first.
struct RegexMatcher::State {
    SharedPattern pattern;
    bool global = true;
    // Per match, the texts of group 0 and the numbered groups (empty when a group took no part).
    std::vector<std::vector<std::string>> matches;
};

RegexMatcher::RegexMatcher() : state_(std::make_unique<State>()) {}
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(RegexMatcher&&) noexcept = default;
RegexMatcher& RegexMatcher::operator=(RegexMatcher&&) noexcept = default;

bool RegexMatcher::compile(std::string_view pattern, bool ignoreCase, bool multiline, bool global) {
    // A moved-from matcher becomes usable again here.
    if (!state_)
        state_ = std::make_unique<State>();
    // Cleared first so that a failed compile leaves no matches from the earlier pattern behind.
    state_->matches.clear();
    state_->global = global;
    state_->pattern =
        sharedPattern(pattern, PatternFlags{RegexDialect::scripting, ignoreCase, multiline});
    return state_->pattern != nullptr;
}

void RegexMatcher::use(SharedPattern pattern, bool global) {
    if (!state_)
        state_ = std::make_unique<State>();
    state_->matches.clear();
    state_->global = global;
    state_->pattern = std::move(pattern);
}

int RegexMatcher::execute(std::string_view subject) {
    return execute(RegexSubject(subject));
}

int RegexMatcher::execute(const RegexSubject& subject) {
    if (!state_)
        return 0;
    // Cleared before any early return, so a failed run reports 0 and submatch gives empty texts
    // rather than those of the previous run.
    state_->matches.clear();
    if (!state_->pattern)
        return 0;
    const auto found = findMatches(*state_->pattern, subject, state_->global);
    if (!found)
        return 0;
    state_->matches.reserve(found->size());
    for (const RegexMatchRecord& record : *found) {
        std::vector<std::string> texts;
        texts.reserve(record.groups.size());
        // Group 0 is the whole match, so group 2 of the first match ends up at matches[0][2].
        for (std::size_t group = 0; group < record.groups.size(); ++group)
            texts.emplace_back(matchedText(record, subject.text(), static_cast<int>(group)));
        state_->matches.push_back(std::move(texts));
    }
    return count();
}

int RegexMatcher::count() const {
    return state_ ? static_cast<int>(state_->matches.size()) : 0;
}

std::string RegexMatcher::submatch(int match, int group) const {
    if (match < 1 || match > count() || group < 0)
        return {};
    // match counts from 1 and group from 0, so submatch(1, 0) reads matches[0][0]; a group index
    // past the pattern's groups gives empty.
    const std::vector<std::string>& texts = state_->matches[static_cast<std::size_t>(match - 1)];
    if (static_cast<std::size_t>(group) >= texts.size())
        return {};
    return texts[static_cast<std::size_t>(group)];
}

std::string RegexMatcher::replace(std::string_view subject, std::string_view replacement) const {
    return replace(RegexSubject(subject), replacement);
}

std::string RegexMatcher::replace(const RegexSubject& subject, std::string_view replacement) const {
    if (!state_ || !state_->pattern)
        return {};
    const auto found = findMatches(*state_->pattern, subject, state_->global);
    if (!found)
        return {};
    // Under the scripting rule a reference is "$" and one digit from 1: "$0" is copied as it is,
    // and "$12" is group 1 followed by "2" when group 1 exists.
    return replaceMatches(subject.text(), *found, replacement, kScriptingReferences);
}

} // namespace caskwell
