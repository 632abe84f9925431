#include "regex/pattern_dialect.h"

#include <cstddef>

namespace caskwell {

namespace {

// Members of a bracket expression. The complements are spelled as ranges so that they can be
// combined with other members inside one bracket expression.
constexpr std::string_view kDigits = "0-9";
constexpr std::string_view kWordCharacters = "0-9A-Za-z_";
constexpr std::string_view kNonDigits = "\\x{0}-\\x{2F}\\x{3A}-\\x{10FFFF}";
constexpr std::string_view kNonWordCharacters =
    "\\x{0}-\\x{2F}\\x{3A}-\\x{40}\\x{5B}-\\x{5E}\\x{60}\\x{7B}-\\x{10FFFF}";

// The bracket-expression members for an ASCII class escape letter, empty for other letters.
std::string_view asciiClassMembers(char letter) {
    switch (letter) {
    case 'd':
        return kDigits;
    case 'D':
        return kNonDigits;
    case 'w':
        return kWordCharacters;
    case 'W':
        return kNonWordCharacters;
    default:
        return {};
    }
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letter escapes the scripting dialect knows besides the class escapes, "\u" and "\v"; the
// engine reads them the same way.
bool isSharedLetterEscape(char letter) {
    return std::string_view("bBcfnrsStx").find(letter) != std::string_view::npos;
}

bool startsUnicodeEscape(std::string_view pattern, std::size_t at) {
    if (pattern.size() - at < 6)
        return false;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!isHexDigit(pattern[i]))
            return false;
    }
    return true;
}

class Translator {
public:
    Translator(std::string_view pattern, RegexDialect dialect)
        : pattern_(pattern), scripting_(dialect == RegexDialect::scripting) {
        out_.reserve(pattern.size() + 16);
    }

    std::string run() {
        while (at_ < pattern_.size()) {
            const char c = pattern_[at_];
            if (c == '\\' && at_ + 1 < pattern_.size())
                escape();
            else if (inClass_)
                classMember(c);
            else if (c == '[')
                openClass();
            else if (c == '.' && scripting_)
                emit("[^\\n]", 1);
            else
                emit(std::string_view(&pattern_[at_], 1), 1);
        }
        return std::move(out_);
    }

private:
    void emit(std::string_view text, std::size_t consumed) {
        out_ += text;
        at_ += consumed;
    }

    void escape() {
        const char letter = pattern_[at_ + 1];
        if (const std::string_view members = asciiClassMembers(letter); !members.empty()) {
            if (inClass_) {
                emit(members, 2);
            } else {
                out_ += '[';
                emit(members, 2);
                out_ += ']';
            }
        } else if (scripting_ && letter == 'u' && startsUnicodeEscape(pattern_, at_)) {
            out_ += "\\x{";
            emit(pattern_.substr(at_ + 2, 4), 6);
            out_ += '}';
        } else if (scripting_ && letter == 'v') {
            emit("\\x{B}", 2);
        } else if (scripting_ && isAsciiLetter(letter) && !isSharedLetterEscape(letter)) {
            emit(std::string_view(&pattern_[at_ + 1], 1), 2);
        } else {
            emit(pattern_.substr(at_, 2), 2);
        }
    }

    // A "]" right after the opening (and its "^") is a member, as the engine reads it.
    void openClass() {
        inClass_ = true;
        emit("[", 1);
        if (at_ < pattern_.size() && pattern_[at_] == '^')
            emit("^", 1);
        if (at_ < pattern_.size() && pattern_[at_] == ']')
            emit("]", 1);
    }

    // Inside a bracket expression the engine reads "[:name:]", "[.name.]" and "[=name=]" as
    // units, so a "]" within them does not close the expression.
    void classMember(char c) {
        if (c == ']') {
            inClass_ = false;
        } else if (c == '[' && at_ + 1 < pattern_.size()) {
            const char kind = pattern_[at_ + 1];
            if (kind == ':' || kind == '.' || kind == '=') {
                const char close[] = {kind, ']', '\0'};
                const std::size_t end = pattern_.find(close, at_ + 2);
                if (end != std::string_view::npos) {
                    emit(pattern_.substr(at_, end + 2 - at_), end + 2 - at_);
                    return;
                }
            }
        }
        emit(std::string_view(&pattern_[at_], 1), 1);
    }

    std::string_view pattern_;
    bool scripting_;
    bool inClass_ = false;
    std::size_t at_ = 0;
    std::string out_;
};

} // namespace

std::string translatePattern(std::string_view pattern, RegexDialect dialect) {
    return Translator(pattern, dialect).run();
}

} // namespace caskwell
