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

struct StoredPattern {
    SharedPattern pattern;
    bool jit = false;
};

struct PatternStore {
    std::mutex mutex;
    std::unordered_map<std::string, StoredPattern> patterns;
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
        return compilePattern(pattern, flags, false);
    std::string key = keyOf(pattern, flags);
    PatternStore& s = store();
    bool seenBefore = false;
    {
        const std::lock_guard lock(s.mutex);
        if (const auto found = s.patterns.find(key); found != s.patterns.end()) {
            if (found->second.jit || !found->second.pattern)
                return found->second.pattern;
            seenBefore = true;
        }
    }
    // A pattern built from page text is mostly asked for once; the one asked for again is
    // JIT-compiled then, and the copy already handed out stays valid for its holders. Compiled
    // outside the lock: another thread may compile the same text meanwhile, and either copy
    // serves.
    SharedPattern compiled = compilePattern(pattern, flags, seenBefore);
    const std::lock_guard lock(s.mutex);
    if (s.patterns.size() >= capacity)
        s.patterns.clear();
    s.patterns.insert_or_assign(std::move(key), StoredPattern{compiled, seenBefore});
    return compiled;
} catch (...) {
    return compilePattern(pattern, flags, false);
}

} // namespace caskwell
