#include "check/title_cut.h"

#include "text/gbk_codec.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace caskwell {

namespace {

// How far back from the cut a word break is looked for.
constexpr std::size_t breakWindowBytes = 10;

enum class BreakKind { None, Before, After };

bool isSpace(UChar32 c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

bool isClosing(UChar32 c) {
    switch (c) {
    case ')':
    case ']':
    case '}':
    case 0xFF09: // ）
    case 0xFF3D: // ］
    case 0x3011: // 】
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x300B: // 》
    case 0x3009: // 〉
    case 0x3015: // 〕
        return true;
    default:
        return false;
    }
}

bool isPunctuation(UChar32 c) {
    if (c < 0x80)
        return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
               (c >= '{' && c <= '~');
    return c == 0xB7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x3001 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// Where a cut may fall at a character: before it (a space, an opening or plain mark), after it
// (a closing bracket), or not at all.
BreakKind breakAt(UChar32 c) {
    if (isSpace(c))
        return BreakKind::Before;
    if (isClosing(c))
        return BreakKind::After;
    return isPunctuation(c) ? BreakKind::Before : BreakKind::None;
}

std::string withoutTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    static constexpr std::string_view ideographicSpace = "\xE3\x80\x80";
    while (text.ends_with(ideographicSpace)) {
        text.resize(text.size() - ideographicSpace.size());
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    }
    return text;
}

} // namespace

std::string cutTitle(std::string_view title, std::size_t maxBytes) {
    if (gbkLength(title) <= maxBytes)
        return std::string(title);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(title.data());
    const auto length = static_cast<std::int32_t>(title.size());
    std::int32_t at = 0;
    std::size_t gbkBytes = 0;
    std::size_t cut = 0;                     // the UTF-8 length of the longest whole prefix
    std::size_t wordCut = std::string::npos; // the last word break within the window
    std::size_t wordCutGbk = 0;              // its position in code page 936 bytes
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        const std::string_view character =
            title.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
        const std::size_t width = gbkLength(character);
        if (gbkBytes + width > maxBytes)
            break;
        const BreakKind kind = breakAt(c);
        if (kind == BreakKind::Before) {
            wordCut = static_cast<std::size_t>(start);
            wordCutGbk = gbkBytes;
        }
        gbkBytes += width;
        cut = static_cast<std::size_t>(at);
        if (kind == BreakKind::After) {
            wordCut = cut;
            wordCutGbk = gbkBytes;
        }
    }
    const bool breakNearEnd =
        wordCut != std::string::npos && wordCut > 0 && wordCutGbk + breakWindowBytes >= gbkBytes;
    return withoutTrailingSpaces(std::string(title.substr(0, breakNearEnd ? wordCut : cut)));
}

} // namespace caskwell
