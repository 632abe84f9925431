#include "regex/pattern_cache.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace caskwell {

namespace {

// Far more than the constant patterns; a store this full is emptied and refilled.
constexpr std::size_t capacity = 2048;
// A pattern longer than this holds page text and is not asked for again: it is not kept.
constexpr std::size_t longestKept = 4096;

struct PatternStore {
    std::mutex mutex;
    std::unordered_map<std::string, SharedPattern> patterns;
};

// Never destroyed, so a thread still running at exit finds it intact.
PatternStore& store() {
    static PatternStore* const instance = new PatternStore;
    return *instance;
}

std::string keyOf(std::string_view pattern, PatternFlags flags) {
    std::string key;
    key.reserve(pattern.size() + 3);
    key += flags.dialect == RegexDialect::scripting ? 's' : 'p';
    key += flags.ignoreCase ? 'i' : '-';
    key += flags.multiline ? 'm' : '-';
    key += pattern;
    return key;
}

} // namespace

SharedPattern sharedPattern(std::string_view pattern, PatternFlags flags) try {
    if (pattern.size() > longestKept)
        return compilePattern(pattern, flags);
    std::string key = keyOf(pattern, flags);
    PatternStore& s = store();
    {
        const std::lock_guard lock(s.mutex);
        if (const auto found = s.patterns.find(key); found != s.patterns.end())
            return found->second;
    }
    // Compiled outside the lock: another thread may compile the same text meanwhile, and
    // either copy serves.
    SharedPattern compiled = compilePattern(pattern, flags);
    const std::lock_guard lock(s.mutex);
    if (s.patterns.size() >= capacity)
        s.patterns.clear();
    s.patterns.insert_or_assign(std::move(key), compiled);
    return compiled;
} catch (...) {
    return compilePattern(pattern, flags);
}

} // namespace caskwell
