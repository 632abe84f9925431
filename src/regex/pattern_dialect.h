#pragma once
// The extraction patterns are written for two dialects; underneath, both run on one engine with
// Perl syntax over Unicode code points. This rewrites the constructs whose meaning differs.

#include <string>
#include <string_view>

namespace caskwell {

enum class RegexDialect {
    // The scripting engine's dialect: "." stops at a line feed and nowhere else, "\uXXXX" is a
    // code point, "\v" a vertical tab, and any other letter it has no escape for stands for
    // itself.
    scripting,
    // Perl-style: the pattern is taken as it is ("." matching every character is a compile flag).
    perl,
};

// `pattern` in the engine's syntax. In both dialects "\d", "\w" and their negations mean ASCII
// digits and word characters, as they did on the byte texts these patterns were written for,
// rather than every Unicode digit and letter (Chinese text is not a run of word characters).
std::string translatePattern(std::string_view pattern, RegexDialect dialect);

} // namespace caskwell
