#pragma once
// Preparing a pattern and finding its matches, shared by both facilities, on PCRE2 in UTF mode
// with Unicode properties and JIT. Every failure of the engine (a bad pattern, a subject that is
// not UTF-8, a search that reaches the match limit, memory) comes back as nothing; no exception
// leaves these functions.

#include "regex/match_record.h"
#include "regex/pattern_dialect.h"
#include "regex/regex_subject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct PatternFlags {
    RegexDialect dialect = RegexDialect::perl;
    bool ignoreCase = false;
    // "^" and "$" also match at line boundaries.
    bool multiline = false;
};

// A compiled pattern. It does not change after compilation, so threads share it.
class CompiledPattern;
using SharedPattern = std::shared_ptr<const CompiledPattern>;

// `pattern` compiled with `flags`; null when it is invalid or longer than 64 KB.
SharedPattern compilePattern(std::string_view pattern, PatternFlags flags);

// Why `pattern` does not compile with `flags` (the engine's words and the character offset);
// empty when it compiles.
std::string compileError(std::string_view pattern, PatternFlags flags);

// The number of the group named `name`, 0 when the pattern has none of that name.
int namedGroupNumber(const CompiledPattern& pattern, std::string_view name);

// How many numbered groups the pattern has (group 0, the whole match, not counted).
int groupCount(const CompiledPattern& pattern);

// The non-overlapping matches of `pattern` in `subject`, left to right; only the first unless
// `global`. Each search resumes where the previous match ended; after an empty match the next one
// must be non-empty or start later, so the search always advances. Nothing when the subject is
// not UTF-8 or the engine fails, so a caller never works on a partial list.
std::optional<std::vector<RegexMatchRecord>> findMatches(const CompiledPattern& pattern,
                                                         const RegexSubject& subject, bool global);

// The same search by the engine alone, without skipping text by the literal every match holds:
// findMatches must always give exactly this. For holding the two against each other.
std::optional<std::vector<RegexMatchRecord>>
findMatchesByEngineAlone(const CompiledPattern& pattern, const RegexSubject& subject, bool global);

} // namespace caskwell
