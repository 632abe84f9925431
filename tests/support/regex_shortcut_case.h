#pragma once
// Random patterns and subjects for holding the search with its literal shortcut against the
// engine alone: both must give exactly the same matches. The choices come from a function, so a
// test draws them from a seeded generator and a fuzz target from its input.

#include "regex/compiled_pattern.h"
#include "regex/regex_subject.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell::testing {

struct ShortcutCase {
    std::string pattern;
    PatternFlags flags;
    std::string subject;
};

// The pieces: literal characters the shortcut takes as its literal (with letters whose case
// reaches beyond ASCII), classes and escapes around the line feed and the other line ends,
// anchors, and quantifiers of every kind, "{,2}" among them.
inline constexpr std::array<std::string_view, 54> shortcutAtoms{
    "a",         "b",      "k",        "s",     "K",      "S",           "i",        "é",
    "中",        " ",      "_",        "1",     "{",      "}",           "-",        "\\r",
    "\\n",       "\\t",    "\\.",      "\\{",   ".",      "[ab]",        "[^a]",     "[a-k]",
    "[\\t-\\r]", "[^\\n]", "[\\r\\n]", "[\\s]", "[^\\S]", "[[:space:]]", "[^\\x0a]", "\\d",
    "\\w",       "\\s",    "\\S",      "\\W",   "\\D",    "\\h",         "\\v",      "\\R",
    "\\b",       "\\B",    "^",        "$",     "\\x0a",  "\\x{0d}",     "\\x{85}",  "\\x{2028}",
    "\\u000a",   "\\x0b",  "\\f",      "\\e",   "\u212A", "\u017F",
};
inline constexpr std::array<std::string_view, 18> shortcutQuantifiers{
    "",   "",   "",    "",    "",      "*",    "+",  "?",    "*?",
    "+?", "??", "{2}", "{0}", "{1,2}", "{0,}", "*+", "{,2}", "{2,}",
};
// Subject characters: the line ends, the letters that match "k", "s" and "i" with case ignored.
inline constexpr std::array<std::string_view, 24> shortcutSubjectCharacters{
    "a",  "b",    "k", "K",  "s", "S",    "\u017F", "\u212A", "i",      "\u0131", "\u0130", "\r",
    "\n", "\r\n", " ", "中", "é", "\x0B", "\x0C",   "\u0085", "\u2028", "1",      "_",      "{",
};

// `choose(n)` gives a number below n.
template <typename Choose> std::string randomAlternatives(Choose& choose, int depth);

template <typename Choose> std::string randomSequence(Choose& choose, int depth) {
    std::string sequence;
    for (std::size_t n = choose(4) + 1; n > 0; --n) {
        if (depth < 2 && choose(6) == 0)
            sequence += "(" + randomAlternatives(choose, depth + 1) + ")";
        else
            sequence += shortcutAtoms[choose(shortcutAtoms.size())];
        sequence += shortcutQuantifiers[choose(shortcutQuantifiers.size())];
    }
    return sequence;
}

template <typename Choose> std::string randomAlternatives(Choose& choose, int depth) {
    std::string alternatives = randomSequence(choose, depth);
    if (choose(5) == 0)
        alternatives += "|" + randomSequence(choose, depth);
    return alternatives;
}

template <typename Choose> ShortcutCase randomShortcutCase(Choose& choose) {
    ShortcutCase c;
    c.pattern = randomAlternatives(choose, 0);
    c.flags.dialect = choose(2) == 0 ? RegexDialect::perl : RegexDialect::scripting;
    c.flags.ignoreCase = choose(2) == 0;
    c.flags.multiline = choose(2) == 0;
    for (std::size_t n = choose(10); n > 0; --n)
        c.subject += shortcutSubjectCharacters[choose(shortcutSubjectCharacters.size())];
    return c;
}

inline std::string describeMatches(const std::optional<std::vector<RegexMatchRecord>>& matches) {
    if (!matches)
        return "failed";
    std::string words;
    for (const RegexMatchRecord& match : *matches) {
        words += "[";
        for (const RegexMatchRecord::Group& g : match.groups)
            words +=
                g.matched ? std::to_string(g.start) + "+" + std::to_string(g.length) + " " : "- ";
        words += "]";
    }
    return words.empty() ? "none" : words;
}

// Empty when the search gives exactly what the engine alone gives (or the pattern does not
// compile); otherwise both answers in words.
inline std::string shortcutDifference(const ShortcutCase& c) {
    const SharedPattern pattern = compilePattern(c.pattern, c.flags);
    if (!pattern)
        return {};
    const RegexSubject subject(c.subject);
    const std::string withShortcut = describeMatches(findMatches(*pattern, subject, true));
    const std::string alone = describeMatches(findMatchesByEngineAlone(*pattern, subject, true));
    if (withShortcut == alone)
        return {};
    std::string escaped;
    for (const char ch : c.subject) {
        const auto byte = static_cast<unsigned char>(ch);
        static constexpr char hex[] = "0123456789ABCDEF";
        escaped += byte < 0x20 ? std::string{'\\', 'x', hex[byte >> 4], hex[byte & 15]}
                               : std::string(1, ch);
    }
    return "pattern " + c.pattern +
           (c.flags.dialect == RegexDialect::perl ? " perl" : " scripting") +
           (c.flags.ignoreCase ? " ignoring case" : "") + (c.flags.multiline ? " multiline" : "") +
           ", subject \"" + escaped + "\": " + withShortcut + " with the shortcut, " + alone +
           " by the engine alone";
}

} // namespace caskwell::testing
