#include "regex/pattern_requirements.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace caskwell {

namespace {

constexpr std::uint32_t lineFeed = 0x0A;
// Stands for any character outside ASCII where only the comparison with a line feed matters.
constexpr std::uint32_t beyondAscii = 0x80;

bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes of the UTF-8 character that starts with `lead` (1 for anything unexpected).
std::size_t utf8Length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0)
        return 4;
    if (byte >= 0xE0)
        return 3;
    if (byte >= 0xC0)
        return 2;
    return 1;
}

// The character a letter escape for a control character stands for in a class ("\b" is the
// backspace there); -1 for other letters.
std::int64_t controlEscapeValue(char letter) {
    switch (letter) {
    case 'a':
        return 0x07;
    case 'b':
        return 0x08;
    case 't':
        return 0x09;
    case 'n':
        return 0x0A;
    case 'f':
        return 0x0C;
    case 'r':
        return 0x0D;
    case 'e':
        return 0x1B;
    default:
        return -1;
    }
}

// Whether the UTF-8 character `c` matches, letter case ignored, only what ASCII folding
// gives: ASCII, and the Chinese, Japanese and CJK punctuation block U+3000-U+9FFF, which has
// no case.
bool foldsLikeAscii(std::string_view c) {
    const auto lead = static_cast<unsigned char>(c[0]);
    return lead < 0x80 || (c.size() == 3 && lead >= 0xE3 && lead <= 0xE9);
}

// Reads the pattern once, left to right. Literal runs are collected at the top level only (a
// group may be optional or repeated); the line-feed test looks at every level.
class RequirementReader {
public:
    RequirementReader(std::string_view pattern, bool dotAll, bool ignoreCase)
        : p_(pattern), dotAll_(dotAll), ignoreCase_(ignoreCase) {}

    PatternRequirements read() {
        while (at_ < p_.size()) {
            if (!step())
                return {};
        }
        if (depth_ != 0)
            return {};
        closeRun();
        PatternRequirements result;
        if (!topAlternation_)
            result.literal = best_;
        result.withinOneLine = !mayMatchLineFeed_ && !hasLineAnchor_;
        return result;
    }

private:
    // The length of the group opening at at_: "(", "(?:", or a named group "(?<name>",
    // "(?P<name>", "(?'name'"; 0 for any other "(?" or "(*" construct.
    std::size_t groupOpening() const {
        const std::string_view rest = p_.substr(at_);
        if (rest.size() < 2 || (rest[1] != '?' && rest[1] != '*'))
            return 1;
        if (rest.starts_with("(?:"))
            return 3;
        std::size_t nameStart = 0;
        char close = '>';
        if (rest.starts_with("(?P<"))
            nameStart = 4;
        else if (rest.starts_with("(?<"))
            nameStart = 3;
        else if (rest.starts_with("(?'")) {
            nameStart = 3;
            close = '\'';
        } else
            return 0;
        std::size_t end = nameStart;
        while (end < rest.size() && (isAsciiAlnum(rest[end]) || rest[end] == '_'))
            ++end;
        if (end == nameStart || end >= rest.size() || rest[end] != close ||
            isDigit(rest[nameStart]))
            return 0;
        return end + 1;
    }

    // False when the pattern holds something this reader does not understand.
    bool step() {
        const char c = p_[at_];
        switch (c) {
        case '\\':
            return escape();
        case '[':
            return characterClass();
        case '(': {
            const std::size_t opening = groupOpening();
            if (opening == 0)
                return false;
            if (depth_ == 0)
                otherAtom();
            ++depth_;
            at_ += opening;
            return true;
        }
        case ')':
            if (depth_ == 0)
                return false;
            --depth_;
            ++at_;
            return true;
        case '|':
            if (depth_ == 0) {
                topAlternation_ = true;
                otherAtom();
            }
            ++at_;
            return true;
        case '.':
            mayMatchLineFeed_ |= dotAll_;
            otherAtom();
            ++at_;
            return true;
        case '^':
        case '$':
            // A line start can lie at a line's end (after a CR before its LF), and "$" looks at
            // what follows: either depends on the text beyond the line.
            hasLineAnchor_ = true;
            otherAtom();
            ++at_;
            return true;
        case '*':
        case '?':
            ++at_;
            quantifier(0);
            return true;
        case '+':
            ++at_;
            quantifier(1);
            return true;
        case '{':
            if (const int min = boundedQuantifier(); min >= 0) {
                quantifier(min);
                return true;
            }
            literal(1);
            return true;
        default:
            literal(utf8Length(c));
            return true;
        }
    }

    // A backslash outside a class.
    bool escape() {
        if (at_ + 1 >= p_.size())
            return false;
        const char e = p_[at_ + 1];
        if (!isAsciiAlnum(e)) {
            ++at_;
            literal(utf8Length(e));
            return true;
        }
        if (e == 'x') {
            const std::int64_t value = hexEscapeValue();
            if (value < 0)
                return false;
            mayMatchLineFeed_ |= value == lineFeed;
            otherAtom();
            return true;
        }
        if (std::string_view("bB").find(e) != std::string_view::npos) {
            otherAtom();
        } else if (std::string_view("dwtrfeah").find(e) != std::string_view::npos) {
            otherAtom();
        } else if (std::string_view("nsSvVHRDW").find(e) != std::string_view::npos) {
            mayMatchLineFeed_ = true;
            otherAtom();
        } else {
            return false;
        }
        at_ += 2;
        return true;
    }

    // "\x{HEX}" or "\x" with up to two hex digits at `at_`; moves past it. -1 when malformed.
    std::int64_t hexEscapeValue() {
        std::size_t i = at_ + 2;
        const bool braced = i < p_.size() && p_[i] == '{';
        if (braced)
            ++i;
        std::int64_t value = 0;
        std::size_t digits = 0;
        for (; i < p_.size() && (braced || digits < 2); ++i, ++digits) {
            const char h = p_[i];
            int v = -1;
            if (h >= '0' && h <= '9')
                v = h - '0';
            else if (h >= 'a' && h <= 'f')
                v = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                v = h - 'A' + 10;
            if (v < 0 || digits >= 8)
                break;
            value = value * 16 + v;
        }
        if (braced) {
            if (i >= p_.size() || p_[i] != '}' || digits == 0)
                return -1;
            ++i;
        }
        at_ = i;
        return value;
    }

    // A bracket expression: one character that is not part of any literal run.
    bool characterClass() {
        std::size_t i = at_ + 1;
        const bool negated = i < p_.size() && p_[i] == '^';
        if (negated)
            ++i;
        bool namesLineFeed = false; // the class lists the line feed (or all white space)
        bool mayHoldLineFeed = false;
        std::int64_t previous = -1; // the last single member, for a range
        bool first = true;
        while (true) {
            if (i >= p_.size())
                return false;
            const char c = p_[i];
            if (c == ']' && !first)
                break;
            first = false;
            std::int64_t member = -1;
            if (c == '\\') {
                if (i + 1 >= p_.size())
                    return false;
                const char e = p_[i + 1];
                if (!isAsciiAlnum(e)) {
                    member = static_cast<unsigned char>(e) < 0x80 ? e : beyondAscii;
                    i += 1 + utf8Length(e);
                } else if (e == 's') {
                    namesLineFeed = true;
                    mayHoldLineFeed = true;
                    i += 2;
                } else if (const std::int64_t control = controlEscapeValue(e); control >= 0) {
                    // One character, which can start a range ("[\t-\r]" holds the line feed).
                    member = control;
                    i += 2;
                } else if (e == 'x') {
                    const std::size_t saved = at_;
                    at_ = i;
                    member = hexEscapeValue();
                    i = at_;
                    at_ = saved;
                    if (member < 0)
                        return false;
                } else if (std::string_view("dwh").find(e) != std::string_view::npos) {
                    i += 2;
                } else if (std::string_view("SvVHRDW").find(e) != std::string_view::npos) {
                    mayHoldLineFeed = true;
                    i += 2;
                } else {
                    return false;
                }
            } else if (c == '[' && i + 1 < p_.size() && p_[i + 1] == ':') {
                const std::size_t end = p_.find(":]", i + 2);
                if (end == std::string_view::npos)
                    return false;
                mayHoldLineFeed = true;
                i = end + 2;
            } else if (c == '-' && previous >= 0 && i + 1 < p_.size() && p_[i + 1] != ']') {
                // A range from the previous member to the next one.
                ++i;
                std::int64_t high = -1;
                const char h = p_[i];
                if (h == '\\' && i + 1 < p_.size() && p_[i + 1] == 'x') {
                    const std::size_t saved = at_;
                    at_ = i;
                    high = hexEscapeValue();
                    i = at_;
                    at_ = saved;
                } else if (h == '\\' && i + 1 < p_.size() && !isAsciiAlnum(p_[i + 1])) {
                    high = static_cast<unsigned char>(p_[i + 1]) < 0x80 ? p_[i + 1] : beyondAscii;
                    i += 1 + utf8Length(p_[i + 1]);
                } else if (h != '\\' && h != '[') {
                    high = static_cast<unsigned char>(h) < 0x80 ? h : beyondAscii;
                    i += utf8Length(h);
                }
                if (high < 0)
                    return false;
                if (previous <= lineFeed && high >= lineFeed)
                    mayHoldLineFeed = true;
                previous = -1;
                continue;
            } else {
                member = static_cast<unsigned char>(c) < 0x80 ? c : beyondAscii;
                i += utf8Length(c);
            }
            if (member == lineFeed) {
                namesLineFeed = true;
                mayHoldLineFeed = true;
            }
            previous = member;
        }
        mayMatchLineFeed_ |= negated ? !namesLineFeed : mayHoldLineFeed;
        at_ = i + 1;
        otherAtom();
        return true;
    }

    // The lower bound of "{n}", "{n,}" or "{n,m}" at `at_` and moves past it; -1 when the brace
    // starts no quantifier (it is then a literal brace).
    int boundedQuantifier() {
        std::size_t i = at_ + 1;
        int min = 0;
        std::size_t digits = 0;
        for (; i < p_.size() && isDigit(p_[i]); ++i, ++digits)
            min = min < 100000 ? min * 10 + (p_[i] - '0') : min;
        if (digits == 0 || i >= p_.size())
            return -1;
        if (p_[i] == ',') {
            ++i;
            while (i < p_.size() && isDigit(p_[i]))
                ++i;
        }
        if (i >= p_.size() || p_[i] != '}')
            return -1;
        at_ = i + 1;
        return min;
    }

    // A quantifier with lower bound `min` applies to the atom before it.
    void quantifier(int min) {
        if (at_ < p_.size() && (p_[at_] == '?' || p_[at_] == '+'))
            ++at_;
        if (depth_ != 0)
            return;
        if (lastAtomLiteral_ && min == 0 && !runChars_.empty()) {
            run_.resize(run_.size() - runChars_.back());
            runChars_.pop_back();
        }
        closeRun();
        lastAtomLiteral_ = false;
    }

    // One character of `length` bytes at `at_` that matches itself.
    void literal(std::size_t length) {
        const std::string_view raw = p_.substr(at_, length);
        at_ += raw.size();
        mayMatchLineFeed_ |= raw == "\n";
        if (depth_ != 0)
            return;
        if (ignoreCase_ && !foldsLikeAscii(raw)) {
            otherAtom();
            return;
        }
        runChars_.push_back(raw.size());
        run_ += raw;
        lastAtomLiteral_ = true;
    }

    // Anything that is not a literal character ends the current run.
    void otherAtom() {
        if (depth_ != 0)
            return;
        closeRun();
        lastAtomLiteral_ = false;
    }

    void closeRun() {
        if (run_.size() > best_.size())
            best_ = run_;
        run_.clear();
        runChars_.clear();
    }

    std::string_view p_;
    bool dotAll_;
    bool ignoreCase_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool topAlternation_ = false;
    bool mayMatchLineFeed_ = false;
    bool hasLineAnchor_ = false;
    bool lastAtomLiteral_ = false;
    std::string run_;                   // the literal characters read last
    std::vector<std::size_t> runChars_; // the byte length of each of them
    std::string best_;
};

} // namespace

PatternRequirements patternRequirements(std::string_view pattern, bool dotAll, bool ignoreCase) {
    return RequirementReader(pattern, dotAll, ignoreCase).read();
}

} // namespace caskwell
