#pragma once
// One page rule in force: its text compiled once, with what it needs of a page to run and
// whether every real page of its kind satisfies it.
//
// A rule's text is a pattern (PCRE2, UTF-8). A rule that reads one value may instead be a pair
// of markers, `between "LEFT" "RIGHT"`: the text after the first LEFT up to the next RIGHT.
// Either may be preceded by `required` (every real page of the kind satisfies the rule) and
// by `when "TEXT"` (the rule runs only on a page that holds TEXT). Within quotes \" \\ \r \n
// and \t stand for a quote, a backslash, a carriage return, a line feed and a tab. A pattern
// that itself starts with one of these words starts with "(?:)".

#include "regex/compiled_pattern.h"
#include "regex/match_record.h"
#include "regex/regex_matcher.h"
#include "regex/regex_subject.h"
#include "result/result.h"
#include "rules/rule_catalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace caskwell {

// Where a rule's text comes from: the rules the programs carry, or a line of a file.
struct RuleOrigin {
    std::string file; // empty: shipped
    int line = 0;

    bool shipped() const { return file.empty(); }
    // "shipped", else "FILE:LINE".
    std::string text() const;
};

// What the code puts into a rule's "{name}" places.
using Placeholders = std::initializer_list<std::pair<std::string_view, std::string_view>>;

class PageRule {
public:
    // The rule `entry` with `text`; the failure says what is wrong with the text.
    static Result<PageRule> make(const RuleEntry& entry, std::string_view text, RuleOrigin origin);

    const RuleEntry& entry() const { return *entry_; }
    std::string_view name() const { return entry_->name; }
    // The text as written.
    const std::string& text() const { return text_; }
    const RuleOrigin& origin() const { return origin_; }
    bool required() const { return required_; }

    // Whether the rule runs on `subject`: it holds the rule's `when` text, or the rule has none.
    bool runsOn(std::string_view subject) const;

    // A value rule's value in `subject`; empty when it finds nothing or does not run. The
    // placeholders go into markers as they are and into a pattern escaped.
    std::string value(std::string_view subject, Placeholders placeholders = {}) const;

    // A matcher rule run by `matcher` over `subject`: the count of matches (0 when the rule
    // does not run). A placeholder's text must already be escaped for a pattern.
    int execute(RegexMatcher& matcher, const RegexSubject& subject,
                Placeholders placeholders = {}) const;

    // A search rule's matches in `subject`, left to right; none when it does not run.
    std::vector<RegexMatchRecord> search(const RegexSubject& subject) const;

    // A presence rule: where its first match in `subject` starts; npos when nowhere.
    std::size_t find(std::string_view subject) const;

    // The number of the named group; for "value" the group of that name, else group 1.
    int group(std::string_view name) const;

    // What the rule finds in `subject`, to show it: whether it found anything, and the value
    // (of a rule of several values or matches, the count and the first match's groups; of a
    // presence rule where it starts). A place the program fills in ({name}) takes any text.
    struct Finding {
        bool found = false;
        std::string value;
    };
    Finding findingIn(std::string_view subject) const;

private:
    PageRule() = default;

    const RuleEntry* entry_ = nullptr;
    std::string text_;
    RuleOrigin origin_;
    bool required_ = false;
    std::string when_;
    // A marker pair, or else a pattern.
    bool between_ = false;
    std::string left_;
    std::string right_;
    std::string pattern_;
    // The pattern compiled with the rule's flags; null for markers and for a pattern with
    // placeholders, which is compiled with them filled in.
    SharedPattern compiled_;
    std::vector<std::pair<std::string, int>> groups_;
};

} // namespace caskwell
