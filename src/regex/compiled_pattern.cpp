#include "regex/compiled_pattern.h"

#include "regex/literal_finder.h"
#include "regex/pattern_limits.h"
#include "regex/pattern_requirements.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace caskwell {

namespace {

// How far one search may go before it counts as failed: a pattern that backtracks without end
// on a hostile page ends after a few milliseconds instead of holding a worker. Real pages stay
// far below it.
constexpr std::uint32_t matchLimit = 1'000'000;
// The JIT's stack grows up to this size; deeper searches fail.
constexpr std::size_t jitStackStart = 32 * 1024;
constexpr std::size_t jitStackMax = 8 * 1024 * 1024;

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using Code = std::unique_ptr<pcre2_code, CodeFree>;

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

PCRE2_SPTR bytesOf(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

// Line breaks for "^" and "$" with `multiline` are line feed, carriage return and the other
// Unicode line ends, as before; "." is written as a class and never depends on it.
const pcre2_compile_context* compileContext() {
    static pcre2_compile_context* const context = [] {
        pcre2_compile_context* created = pcre2_compile_context_create(nullptr);
        if (created)
            pcre2_set_newline(created, PCRE2_NEWLINE_ANY);
        return created;
    }();
    return context;
}

// Compiled and, where the platform allows, JIT-compiled; the interpreter runs what the JIT
// cannot take.
Code compileCode(std::string_view text, std::uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    Code code(pcre2_compile(bytesOf(text), text.size(), options, &error, &offset,
                            const_cast<pcre2_compile_context*>(compileContext())));
    if (code)
        pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    return code;
}

// What every search on a thread uses: the match limit and a JIT stack of its own.
class MatchResources {
public:
    MatchResources()
        : context_(pcre2_match_context_create(nullptr)),
          stack_(pcre2_jit_stack_create(jitStackStart, jitStackMax, nullptr)) {
        if (!context_)
            return;
        pcre2_set_match_limit(context_, matchLimit);
        if (stack_)
            pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
    ~MatchResources() {
        pcre2_match_context_free(context_);
        pcre2_jit_stack_free(stack_);
    }
    MatchResources(const MatchResources&) = delete;
    MatchResources& operator=(const MatchResources&) = delete;

    pcre2_match_context* context() const { return context_; }

private:
    pcre2_match_context* context_;
    pcre2_jit_stack* stack_;
};

pcre2_match_context* matchContext() {
    thread_local MatchResources resources;
    return resources.context();
}

enum class Outcome { found, none, failed };

// Runs `code` over the first `end` bytes of `subject` from `start`.
Outcome run(const pcre2_code* code, std::string_view subject, std::size_t end, std::size_t start,
            std::uint32_t options, pcre2_match_data* data) {
    const int rc = pcre2_match(code, bytesOf(subject), end, start, options | PCRE2_NO_UTF_CHECK,
                               data, matchContext());
    if (rc >= 0)
        return Outcome::found;
    return rc == PCRE2_ERROR_NOMATCH ? Outcome::none : Outcome::failed;
}

} // namespace

class CompiledPattern {
public:
    CompiledPattern(Code code, std::optional<LiteralFinder> literal, bool withinOneLine)
        : code_(std::move(code)), literal_(std::move(literal)), withinOneLine_(withinOneLine) {
        std::uint32_t captures = 0;
        pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
        groups_ = static_cast<std::size_t>(captures) + 1;
    }

    // With `shortcut`, text without the literal is skipped.
    std::optional<std::vector<RegexMatchRecord>> findAll(const RegexSubject& subject, bool global,
                                                         bool shortcut) const;

    int groupNumber(std::string_view name) const {
        const std::string terminated(name);
        const int number = pcre2_substring_number_from_name(code_.get(), bytesOf(terminated));
        return number > 0 ? number : 0;
    }

    int groups() const { return static_cast<int>(groups_) - 1; }

private:
    struct Search {
        std::string_view subject;
        MatchData data;
        bool useLiteral = false;
        // Where the literal first occurs: the search for it starts there, not at the text's start.
        std::size_t firstLiteral = 0;
        // The end of the line searched last and where it was looked for from: a text of one
        // long line is scanned for its end once, not for every match.
        std::size_t lineEndFrom = std::string_view::npos;
        std::size_t lineEnd = 0;
    };

    Outcome next(Search& search, std::size_t offset, std::uint32_t options) const;
    RegexMatchRecord record(const Search& search) const;

    Code code_;
    // The literal every match holds, if one is known; with `withinOneLine_` only lines that
    // hold it are searched.
    std::optional<LiteralFinder> literal_;
    bool withinOneLine_;
    std::size_t groups_;
};

// The leftmost match at or after `offset`. A pattern whose matches stay within one line is run
// only over the lines that hold its literal, so a long line without it costs one scan.
Outcome CompiledPattern::next(Search& search, std::size_t offset, std::uint32_t options) const {
    const std::string_view subject = search.subject;
    if (!search.useLiteral || !withinOneLine_)
        return run(code_.get(), subject, subject.size(), offset, options, search.data.get());
    std::size_t from = offset;
    while (from <= subject.size()) {
        const std::size_t literal =
            from <= search.firstLiteral ? search.firstLiteral : literal_->find(subject, from);
        if (literal == std::string_view::npos)
            return Outcome::none;
        // Only a line start after `from` matters, so the scan back stops there.
        if (const void* lineFeed = ::memrchr(subject.data() + from, '\n', literal - from))
            from =
                static_cast<std::size_t>(static_cast<const char*>(lineFeed) - subject.data()) + 1;
        if (literal < search.lineEndFrom || literal > search.lineEnd) {
            search.lineEndFrom = literal;
            search.lineEnd = std::min(subject.find('\n', literal), subject.size());
        }
        const std::size_t lineEnd = search.lineEnd;
        const Outcome outcome = run(code_.get(), subject, lineEnd, from,
                                    from == offset ? options : 0, search.data.get());
        if (outcome != Outcome::none)
            return outcome;
        from = lineEnd + 1;
    }
    return Outcome::none;
}

RegexMatchRecord CompiledPattern::record(const Search& search) const {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(search.data.get());
    RegexMatchRecord record;
    record.groups.resize(groups_);
    for (std::size_t i = 0; i < groups_; ++i) {
        const PCRE2_SIZE start = ovector[2 * i];
        const PCRE2_SIZE end = ovector[2 * i + 1];
        if (start == PCRE2_UNSET || end < start)
            continue;
        record.groups[i] = {start, end - start, true};
    }
    return record;
}

std::optional<std::vector<RegexMatchRecord>>
CompiledPattern::findAll(const RegexSubject& subject, bool global, bool shortcut) const {
    Search search{subject.text(),
                  MatchData(pcre2_match_data_create_from_pattern(code_.get(), nullptr)),
                  shortcut && literal_ && literal_->covers(subject)};
    if (!search.data)
        return std::nullopt;
    // A text without the literal holds no match at all.
    if (search.useLiteral) {
        search.firstLiteral = literal_->find(search.subject, 0);
        if (search.firstLiteral == std::string_view::npos)
            return std::vector<RegexMatchRecord>{};
    }
    std::vector<RegexMatchRecord> matches;
    std::size_t offset = 0;
    std::uint32_t options = 0;
    while (true) {
        const Outcome outcome = next(search, offset, options);
        if (outcome == Outcome::failed)
            return std::nullopt;
        if (outcome == Outcome::none)
            break;
        matches.push_back(record(search));
        const RegexMatchRecord::Group& whole = matches.back().groups.front();
        if (!global || !whole.matched)
            break;
        offset = whole.start + whole.length;
        options = whole.length == 0 ? PCRE2_NOTEMPTY_ATSTART : 0;
    }
    return matches;
}

namespace {

std::uint32_t compileOptions(PatternFlags flags) {
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (flags.ignoreCase)
        options |= PCRE2_CASELESS;
    // Without `multiline`, "$" is the end of the text only, not also before a last line break.
    options |= flags.multiline ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    if (flags.dialect == RegexDialect::perl)
        options |= PCRE2_DOTALL;
    return options;
}

} // namespace

std::string compileError(std::string_view pattern, PatternFlags flags) {
    if (pattern.size() > longestPattern)
        return "longer than " + std::to_string(longestPattern) + " bytes";
    const std::string translated = translatePattern(pattern, flags.dialect);
    int error = 0;
    PCRE2_SIZE offset = 0;
    const Code code(pcre2_compile(bytesOf(translated), translated.size(), compileOptions(flags),
                                  &error, &offset,
                                  const_cast<pcre2_compile_context*>(compileContext())));
    if (code)
        return {};
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(error, message, sizeof message);
    return std::string(reinterpret_cast<const char*>(message)) + " (at offset " +
           std::to_string(offset) + ")";
}

SharedPattern compilePattern(std::string_view pattern, PatternFlags flags) try {
    const bool dotAll = flags.dialect == RegexDialect::perl;
    const std::uint32_t options = compileOptions(flags);
    if (pattern.size() > longestPattern)
        return nullptr;
    const std::string translated = translatePattern(pattern, flags.dialect);
    // The JIT's limits differ from the interpreter's: every pattern runs JIT-compiled, so a
    // search never succeeds or fails by which of them ran it.
    Code code = compileCode(translated, options);
    if (!code)
        return nullptr;
    const PatternRequirements requirements =
        patternRequirements(translated, dotAll, flags.ignoreCase);
    std::optional<LiteralFinder> literal;
    if (!requirements.literal.empty())
        literal.emplace(requirements.literal, flags.ignoreCase);
    return std::make_shared<const CompiledPattern>(std::move(code), std::move(literal),
                                                   requirements.withinOneLine);
} catch (...) {
    // Memory: there is no pattern.
    return nullptr;
}

int namedGroupNumber(const CompiledPattern& pattern, std::string_view name) try {
    return pattern.groupNumber(name);
} catch (...) {
    return 0;
}

int groupCount(const CompiledPattern& pattern) {
    return pattern.groups();
}

std::optional<std::vector<RegexMatchRecord>>
findMatches(const CompiledPattern& pattern, const RegexSubject& subject, bool global) try {
    if (!subject.isUtf8())
        return std::nullopt;
    return pattern.findAll(subject, global, true);
} catch (...) {
    // Memory: the search failed as a whole.
    return std::nullopt;
}

std::optional<std::vector<RegexMatchRecord>>
findMatchesByEngineAlone(const CompiledPattern& pattern, const RegexSubject& subject,
                         bool global) try {
    if (!subject.isUtf8())
        return std::nullopt;
    return pattern.findAll(subject, global, false);
} catch (...) {
    return std::nullopt;
}

} // namespace caskwell
