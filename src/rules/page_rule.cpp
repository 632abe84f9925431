/*
 * Parses a page rule's text into its parts and runs the rule on page text. The parts are an
 * optional `required` word, an optional quoted `when` text, and then either a `between` marker
 * pair or a pattern. make() strips the leading words in that fixed order and checks that every
 * placeholder of the catalogue entry appears. For a pattern it also compiles a sample version, to
 * catch errors and to find the group numbers the entry needs. A pattern without placeholders keeps
 * its compiled form in compiled_; one with placeholders is compiled again at each use with the
 * caller's values filled in. value(), execute(), search(), find() and findingIn() each check
 * runsOn() first.
 */
#include "rules/page_rule.h"

#include "regex/pattern_cache.h"
#include "text/regex_escape.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <optional>

namespace caskwell {

namespace {

// How the code runs a rule of each use.
PatternFlags flagsOf(const RuleEntry& entry) {
    // Matcher rules take the scripting dialect with both boolean flags true, whatever the entry's
    // ignoreCase; every other use takes the Perl dialect with the entry's ignoreCase and the last
    // flag false.
    if (entry.use == RuleUse::matcherMatches)
        return {RegexDialect::scripting, true, true};
    return {RegexDialect::perl, entry.ignoreCase, false};
}

// The word must be followed by the end of the text, a space or a tab, so "whenever" does not count
// as "when".
bool startsWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) &&
           (text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t');
}

std::string_view afterSpaces(std::string_view text) {
    // A text of only blanks gives an empty view rather than a substr from npos.
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A quoted text at the start of `text`, which moves past it; nothing when there is none.
std::optional<std::string> readQuoted(std::string_view& text, std::string& fault) {
    // On success `text` moves past the closing quote and the blanks after it; on every failure
    // `text` is left as it was and `fault` holds the reason.
    if (!text.starts_with('"')) {
        fault = "应为带引号的文字";
        return std::nullopt;
    }
    std::string out;
    for (std::size_t at = 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            text = afterSpaces(text.substr(at + 1));
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop, so it is reported the same as a quote
        // that never closes.
        if (++at == text.size())
            break;
        switch (text[at]) {
        case '"':
        case '\\':
            out += text[at];
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        // Any other escape is refused rather than kept as written.
        default:
            fault = std::string("引号中未知的转义 \\") + text[at];
            return std::nullopt;
        }
    }
    fault = "引号没有结束";
    return std::nullopt;
}

std::string filled(std::string text, Placeholders placeholders, bool escaped) {
    // Placeholders are replaced in list order, each "{name}" everywhere it occurs; with `escaped`
    // the value first goes through regexEscape so it is matched as literal text inside a pattern.
    for (const auto& [name, value] : placeholders)
        text = replaceAll(text, "{" + std::string(name) + "}",
                          escaped ? regexEscape(value) : std::string(value));
    return text;
}

// The text with every placeholder of the rule standing for "x", to compile it once at start.
std::string withSampleValues(const RuleEntry& entry, const std::string& text) {
    std::string out = text;
    // For example, "id={pid}" with placeholders "pid" becomes "id=x", which can be compiled to
    // check syntax and read group numbers although it would not match real pages.
    for (const std::string& name : splitText(entry.placeholders, ","))
        out = replaceAll(out, "{" + name + "}", "x");
    return out;
}

} // namespace

std::string RuleOrigin::text() const {
    // For example "rules.ini:12"; an empty file name means the shipped set whatever the line.
    return shipped() ? std::string("shipped") : file + ":" + std::to_string(line);
}

Result<PageRule> PageRule::make(const RuleEntry& entry, std::string_view text, RuleOrigin origin) {
    PageRule rule;
    rule.entry_ = &entry;
    rule.text_ = std::string(text);
    rule.origin_ = std::move(origin);
    std::string fault;
    std::string_view rest = text;
    // `required` is recognised only before `when`; written after it, the word is taken as part of
    // the pattern.
    if (startsWord(rest, "required")) {
        rule.required_ = true;
        // 8 is the length of "required", as 4 below is that of "when" and 7 that of "between".
        rest = afterSpaces(rest.substr(8));
    }
    if (startsWord(rest, "when")) {
        rest = afterSpaces(rest.substr(4));
        const std::optional<std::string> when = readQuoted(rest, fault);
        if (!when)
            return Failure{"when 之后" + fault};
        // An empty `when` is refused because runsOn treats an empty when_ as "runs on every page".
        if (when->empty())
            return Failure{"when 之后的文字为空"};
        rule.when_ = *when;
    }
    // A text that is only the leading words, e.g. "required", leaves nothing to run.
    if (rest.empty())
        return Failure{"规则为空"};
    if (startsWord(rest, "between")) {
        // Markers give one value, so every use other than value needs a pattern.
        if (entry.use != RuleUse::value)
            return Failure{"这条规则找多处内容，只能写成正则表达式，不能用 between"};
        rest = afterSpaces(rest.substr(7));
        std::optional<std::string> left = readQuoted(rest, fault);
        // The right marker is read only after the left one succeeds; whichever fails leaves its
        // reason in `fault`.
        std::optional<std::string> right = left ? readQuoted(rest, fault) : std::nullopt;
        if (!right)
            return Failure{"between 之后" + fault};
        if (!rest.empty())
            return Failure{"between 的两个标记之后还有文字：" + std::string(rest)};
        if (left->empty() || right->empty())
            return Failure{"between 的标记不能为空"};
        rule.between_ = true;
        rule.left_ = std::move(*left);
        rule.right_ = std::move(*right);
    } else {
        // Everything after the leading words is the pattern, placeholders still unfilled.
        rule.pattern_ = std::string(rest);
    }

    const std::string written = rule.between_ ? rule.left_ + rule.right_ : rule.pattern_;
    // Each placeholder must appear somewhere in the markers or the pattern, or the program's value
    // would have nowhere to go.
    for (const std::string& name : splitText(entry.placeholders, ","))
        if (!contains(written, "{" + name + "}"))
            return Failure{"规则中没有 {" + name + "}"};
    if (rule.between_)
        return rule;

    const PatternFlags flags = flagsOf(entry);
    const std::string sample = withSampleValues(entry, rule.pattern_);
    // The compiler's message is used when there is one; a null pattern from sharedPattern after
    // that is refused as well.
    if (const std::string error = compileError(sample, flags); !error.empty())
        return Failure{"正则表达式无法编译：" + error};
    SharedPattern compiled = sharedPattern(sample, flags);
    if (!compiled)
        return Failure{"正则表达式无法编译"};
    if (entry.use == RuleUse::presence) {
        // Nothing to take: a match is all.
    } else if (entry.groups.empty()) {
        // With no group names listed, the value is the group named "value", else group 1 when the
        // pattern has any group; e.g. "price:(\d+)" takes group 1.
        int number = namedGroupNumber(*compiled, "value");
        if (number == 0 && groupCount(*compiled) >= 1)
            number = 1;
        if (number == 0)
            return Failure{"正则表达式没有取值的分组 (?<value>…)"};
        rule.groups_.emplace_back("value", number);
    } else {
        // Listed groups must exist by name; unlike the single value, none falls back to a number.
        for (const std::string& name : splitText(entry.groups, ",")) {
            const int number = namedGroupNumber(*compiled, name);
            if (number == 0)
                return Failure{"正则表达式没有分组 (?<" + name + ">…)"};
            rule.groups_.emplace_back(name, number);
        }
    }
    // A pattern with placeholders was compiled only with "x" values, so it is not kept; each use
    // compiles it with the real values.
    if (entry.placeholders.empty())
        rule.compiled_ = std::move(compiled);
    return rule;
}

bool PageRule::runsOn(std::string_view subject) const {
    return when_.empty() || contains(subject, when_);
}

std::string PageRule::value(std::string_view subject, Placeholders placeholders) const {
    if (!runsOn(subject))
        return {};
    // Markers are filled unescaped and searched from position 0 with the entry's case rule; a
    // pattern uses compiled_ or is compiled with escaped values. A compile failure or no match
    // gives an empty string, the same as a rule that does not run.
    if (between_)
        return textBetween(subject, filled(left_, placeholders, false),
                           filled(right_, placeholders, false), 0, entry_->ignoreCase);
    const SharedPattern pattern =
        compiled_ ? compiled_
                  : sharedPattern(filled(pattern_, placeholders, true), flagsOf(*entry_));
    if (!pattern)
        return {};
    const RegexSubject checked(subject);
    const auto found = findMatches(*pattern, checked, false);
    if (!found || found->empty())
        return {};
    return std::string(matchedText(found->front(), subject, group("value")));
}

int PageRule::execute(RegexMatcher& matcher, const RegexSubject& subject,
                      Placeholders placeholders) const {
    if (!runsOn(subject.text())) {
        // Clearing the matcher keeps it from running a pattern left over from an earlier rule.
        matcher.use(nullptr);
        return 0;
    }
    if (compiled_)
        matcher.use(compiled_);
    else
        matcher.compile(filled(pattern_, placeholders, false));
    return matcher.execute(subject);
}

std::vector<RegexMatchRecord> PageRule::search(const RegexSubject& subject) const {
    // Only compiled_ is used, so a search rule with placeholders finds nothing here; the true
    // argument is the one findingIn calls `global`.
    if (!compiled_ || !runsOn(subject.text()))
        return {};
    auto found = findMatches(*compiled_, subject, true);
    return found ? std::move(*found) : std::vector<RegexMatchRecord>{};
}

std::size_t PageRule::find(std::string_view subject) const {
    if (!compiled_ || !runsOn(subject))
        return std::string_view::npos;
    const auto found = findMatches(*compiled_, RegexSubject(subject), false);
    if (!found || found->empty() || found->front().groups.empty())
        return std::string_view::npos;
    // The start of the first match's first group record.
    return found->front().groups.front().start;
}

PageRule::Finding PageRule::findingIn(std::string_view subject) const {
    // Shown words, not a value, when the page lacks the `when` text.
    if (!runsOn(subject))
        return {false, "（页面中没有 " + when_ + "）"};
    if (between_) {
        if (!entry_->placeholders.empty())
            return {false, "（标记中有程序填入的内容，不能单独检查）"};
        std::string found = value(subject);
        return {!found.empty(), std::move(found)};
    }
    // For display each placeholder becomes ".*?", so the rule can be checked without the values
    // the program would supply; markers with placeholders cannot be checked that way.
    std::string text = pattern_;
    for (const std::string& name : splitText(entry_->placeholders, ","))
        text = replaceAll(text, "{" + name + "}", ".*?");
    const SharedPattern pattern = sharedPattern(text, flagsOf(*entry_));
    if (!pattern)
        return {false, "（正则表达式无法编译）"};
    // Matcher and search rules look for every match so that the count can be shown; value and
    // presence rules need only the first.
    const bool global =
        entry_->use == RuleUse::matcherMatches || entry_->use == RuleUse::searchMatches;
    const auto matches = findMatches(*pattern, RegexSubject(subject), global);
    if (!matches || matches->empty())
        return {};
    const RegexMatchRecord& first = matches->front();
    if (entry_->use == RuleUse::presence)
        return {true, "位置 " + std::to_string(first.groups.front().start)};
    if (entry_->use == RuleUse::value) {
        std::string found(matchedText(first, subject, group("value")));
        return {!found.empty(), std::move(found)};
    }
    // For example "3 处：" then the first match's name=value pairs joined by spaces; pop_back drops
    // the last space.
    std::string shown = std::to_string(matches->size()) + " 处：";
    if (entry_->groups.empty()) {
        shown += matchedText(first, subject, group("value"));
    } else {
        for (const auto& [name, number] : groups_)
            shown += name + "=" + std::string(matchedText(first, subject, number)) + " ";
        shown.pop_back();
    }
    return {true, std::move(shown)};
}

// Linear lookup in groups_ as make() filled it; 0 for any name not there, which includes every
// name for presence and marker rules.
int PageRule::group(std::string_view name) const {
    for (const auto& [each, number] : groups_)
        if (each == name)
            return number;
    return 0;
}

} // namespace caskwell
