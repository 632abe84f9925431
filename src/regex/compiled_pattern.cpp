#include "regex/compiled_pattern.h"

#include "text/gbk_codec.h"

#include <cstdint>
#include <string>

namespace caskwell {

namespace {

RegexMatchRecord recordOf(const boost::match_results<const char*>& match, const char* begin) {
    RegexMatchRecord record;
    record.groups.resize(match.size());
    for (std::size_t i = 0; i < match.size(); ++i) {
        if (!match[i].matched)
            continue;
        RegexMatchRecord::Group& group = record.groups[i];
        group.start = static_cast<std::size_t>(match[i].first - begin);
        group.length = static_cast<std::size_t>(match[i].second - match[i].first);
        group.matched = true;
    }
    return record;
}

} // namespace

std::optional<boost::u32regex> compilePattern(std::string_view pattern, PatternFlags flags) {
    namespace rc = boost::regex_constants;
    // The engine's UTF-8 iterators throw on ill-formed input and do not check every byte
    // before reading past it, so texts are checked as a whole first.
    if (!isValidUtf8(pattern))
        return std::nullopt;
    rc::syntax_option_type options = rc::perl;
    if (flags.ignoreCase)
        options |= rc::icase;
    if (!flags.multiline)
        options |= rc::no_mod_m;
    if (flags.dialect == RegexDialect::perl)
        options |= rc::mod_s;
    // Anything the engine throws (syntax errors, memory) means there is no pattern.
    try {
        const std::string translated = translatePattern(pattern, flags.dialect);
        return boost::make_u32regex(translated.begin(), translated.end(), options);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<RegexMatchRecord>> findMatches(const boost::u32regex& pattern,
                                                         std::string_view subject, bool global) {
    // Anything the engine throws (too complex, memory exhausted) fails the whole search, so a
    // caller never works on a partial list.
    try {
        if (!isValidUtf8(subject))
            return std::nullopt;
        const char* begin = subject.empty() ? "" : subject.data();
        const char* end = begin + subject.size();
        std::vector<RegexMatchRecord> matches;
        for (boost::u32regex_iterator<const char*> it(begin, end, pattern), last; it != last;
             ++it) {
            matches.push_back(recordOf(*it, begin));
            if (!global)
                break;
        }
        return matches;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace caskwell
