#include "text/gbk_codec.h"

#include "text/byte_scan.h"
#include "text/utf8_scan.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace caskwell {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

constexpr UChar32 euroSign = 0x20AC;

// The two-byte codes the Encoding Standard's gb18030 index (as GB18030-2022 and glibc) reads as
// real characters, where older tables, older ICU among them, give private-use ones. The program
// reads and writes them as the standard does, whatever the installed converter says.
struct StandardPair {
    unsigned char lead;
    unsigned char trail;
    UChar32 character;
    UChar32 formerCharacter; // what GB18030-2005 gives
};

constexpr std::array<StandardPair, 18> standardPairs{{
    {0xA6, 0xD9, 0xFE10, 0xE78D},
    {0xA6, 0xDA, 0xFE12, 0xE78E},
    {0xA6, 0xDB, 0xFE11, 0xE78F},
    {0xA6, 0xDC, 0xFE13, 0xE790},
    {0xA6, 0xDD, 0xFE14, 0xE791},
    {0xA6, 0xDE, 0xFE15, 0xE792},
    {0xA6, 0xDF, 0xFE16, 0xE793},
    {0xA6, 0xEC, 0xFE17, 0xE794},
    {0xA6, 0xED, 0xFE18, 0xE795},
    {0xA6, 0xF3, 0xFE19, 0xE796},
    {0xFE, 0x59, 0x9FB4, 0xE81E},
    {0xFE, 0x61, 0x9FB5, 0xE826},
    {0xFE, 0x66, 0x9FB6, 0xE82B},
    {0xFE, 0x67, 0x9FB7, 0xE82C},
    {0xFE, 0x6D, 0x9FB8, 0xE832},
    {0xFE, 0x7E, 0x9FB9, 0xE843},
    {0xFE, 0x90, 0x9FBA, 0xE854},
    {0xFE, 0xA0, 0x9FBB, 0xE864},
}};

// The standard pair written as `c`, if any.
const StandardPair* standardPairOf(UChar32 c) {
    if ((c < 0xFE10 || c > 0xFE19) && (c < 0x9FB4 || c > 0x9FBB))
        return nullptr;
    const auto pair = std::ranges::find(standardPairs, c, &StandardPair::character);
    return pair == standardPairs.end() ? nullptr : &*pair;
}

// The standard character for what the converter gave.
UChar32 standardCharacter(UChar32 converted) {
    if (converted < 0xE78D || converted > 0xE864)
        return converted;
    const auto pair = std::ranges::find(standardPairs, converted, &StandardPair::formerCharacter);
    return pair == standardPairs.end() ? converted : pair->character;
}

// A browser reads a lone 0x80 byte of a GBK page as code page 936's euro sign, a byte GB18030
// leaves undefined; every other invalid sequence reads as U+FFFD.
void readEuroByte(const void*, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
                  UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR)
        return;
    const bool euro = length == 1 && static_cast<unsigned char>(codeUnits[0]) == 0x80;
    const UChar replacement = euro ? euroSign : 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

// ICU converters are not thread-safe; each thread keeps its own.
UConverter* gbkDecoder() {
    thread_local Converter converter = [] {
        Converter c = openConverter("GB18030");
        if (c) {
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setToUCallBack(c.get(), readEuroByte, nullptr, nullptr, nullptr, &status);
        }
        return c;
    }();
    return converter.get();
}

UConverter* gb18030Encoder() {
    thread_local Converter converter = openConverter("GB18030");
    return converter.get();
}

UConverter* windows936() {
    thread_local Converter converter = openConverter("windows-936");
    return converter.get();
}

// The characters code page 936 maps both ways. ICU's own substitution would silently drop some
// of the others (default-ignorable ones such as a byte-order mark) instead of writing "?".
const USet* codePage936Characters() {
    static const USet* const characters = [] {
        USet* set = uset_openEmpty();
        UErrorCode status = U_ZERO_ERROR;
        if (UConverter* converter = windows936())
            ucnv_getUnicodeSet(converter, set, UCNV_ROUNDTRIP_SET, &status);
        uset_freeze(set);
        return set;
    }();
    return characters;
}

bool inCodePage936(UChar32 c) {
    return c >= 0 &&
           (c < 0x80 || standardPairOf(c) != nullptr || uset_contains(codePage936Characters(), c));
}

// Calls `visit` with every code point of UTF-8 text; an invalid sequence gives a negative one.
template <typename Visit> void forEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    while (i < length) {
        const std::int64_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        visit(c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
}

std::string encodeWith(UConverter* converter, const icu::UnicodeString& text) {
    if (text.isEmpty() || converter == nullptr)
        return {};
    ucnv_resetFromUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    std::string out(static_cast<std::size_t>(text.length()) * 4 + 4, '\0');
    int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                     text.getBuffer(), text.length(), &status);
    if (U_FAILURE(status))
        return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// `encodeWith`, but the standard pairs' characters are written as their two bytes whatever the
// converter would write (they are single UTF-16 units).
std::string encodeWithStandardPairs(UConverter* converter, const icu::UnicodeString& text) {
    std::string out;
    int32_t start = 0;
    for (int32_t i = 0; i < text.length(); ++i)
        if (const StandardPair* pair = standardPairOf(text.charAt(i))) {
            out += encodeWith(converter, text.tempSubStringBetween(start, i));
            out += {static_cast<char>(pair->lead), static_cast<char>(pair->trail)};
            start = i + 1;
        }
    return start == 0 ? encodeWith(converter, text)
                      : out + encodeWith(converter, text.tempSubStringBetween(start));
}

// The text with every character code page 936 lacks, and every invalid sequence, as "?".
icu::UnicodeString codePage936Text(std::string_view text) {
    icu::UnicodeString u;
    forEachCodePoint(text, [&u](UChar32 c, std::string_view) {
        u.append(inCodePage936(c) ? c : static_cast<UChar32>('?'));
    });
    return u;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// After a byte that ends any GB18030 sequence (firstGbkSequenceEnd) a new character starts
// whatever came before; ASCII from there on is copied as it is, which spares the converter the
// markup that makes up most of a page. Shorter ASCII runs go to the converter with their
// neighbours.
constexpr std::size_t minCopiedRun = 32;

// `convert` applied to the parts of UTF-8 `text` between its long ASCII runs, which are copied as
// they are: ASCII is the same in code page 936, and no UTF-8 sequence holds an ASCII byte, so
// every part starts and ends between characters.
template <typename Convert> std::string copyingAsciiRuns(std::string_view text, Convert convert) {
    std::string out;
    out.reserve(text.size());
    std::size_t pending = 0; // the bytes from here on are not written yet
    std::size_t i = 0;
    while (i < text.size()) {
        i = firstAscii(text, i);
        const std::size_t runEnd = firstNonAscii(text, i);
        if (runEnd - i >= minCopiedRun) {
            out += convert(text.substr(pending, i - pending));
            out.append(text.substr(i, runEnd - i));
            pending = runEnd;
        }
        i = runEnd;
    }
    out += convert(text.substr(pending));
    return out;
}

// `bytes` decoded by the converter and appended to `out` as UTF-8, through one buffer per thread.
void appendConverted(std::string& out, std::string_view bytes) {
    UConverter* converter = gbkDecoder();
    if (bytes.empty() || converter == nullptr)
        return;
    // GB18030 never gives more UTF-16 units than it had bytes.
    thread_local std::u16string units;
    units.resize(bytes.size() + 1);
    ucnv_resetToUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return;
    // Both 0xA1A1 and 0xA3A0 are the ideographic space to a browser; GB18030 gives the second a
    // private-use code point. An older converter gives private-use ones for the standard pairs.
    for (int32_t k = 0; k < length; ++k) {
        char16_t& unit = units[static_cast<std::size_t>(k)];
        unit = unit == 0xE5E5 ? char16_t{0x3000} : static_cast<char16_t>(standardCharacter(unit));
    }
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length) * 3);
    int32_t written = 0;
    u_strToUTF8WithSub(out.data() + at, static_cast<int32_t>(out.size() - at), &written,
                       units.data(), length, 0xFFFD, nullptr, &status);
    out.resize(U_FAILURE(status) ? at : at + static_cast<std::size_t>(written));
}

// The UTF-8 of every two-byte character (a lead byte 0x81-0xFE, a trail byte 0x40-0x7E or
// 0x80-0xFE), made once by the converter: the Chinese text of a page is read by looking its
// characters up here. A pair the converter does not read as one character has no entry.
class PairTable {
public:
    PairTable() {
        std::string decoded;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (!isTrail(static_cast<unsigned char>(trail)))
                    continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                decoded.clear();
                appendConverted(decoded, std::string_view(pair, 2));
                Entry& entry = entries_[index(static_cast<unsigned char>(lead),
                                              static_cast<unsigned char>(trail))];
                if (decoded.size() < 2 || decoded.size() > entry.bytes.size() ||
                    decoded == "\uFFFD")
                    continue;
                set(entry, decoded);
            }
        for (const StandardPair& pair : standardPairs)
            set(entries_[index(pair.lead, pair.trail)], toUtf8(icu::UnicodeString(pair.character)));
    }

    static bool isTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }
    static bool isLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

    // The character's UTF-8; empty when the pair is left to the converter.
    std::string_view character(unsigned char lead, unsigned char trail) const {
        const Entry& entry = entries_[index(lead, trail)];
        return {entry.bytes.data(), entry.length};
    }

private:
    struct Entry {
        std::array<char, 3> bytes{};
        std::uint8_t length = 0;
    };
    static void set(Entry& entry, std::string_view character) {
        std::copy(character.begin(), character.end(), entry.bytes.begin());
        entry.length = static_cast<std::uint8_t>(character.size());
    }
    static std::size_t index(unsigned char lead, unsigned char trail) {
        return static_cast<std::size_t>(lead - 0x81) * 0xBF +
               static_cast<std::size_t>(trail - 0x40);
    }
    std::array<Entry, 0x7E * 0xBF> entries_{};
};

const PairTable& pairTable() {
    static const PairTable table;
    return table;
}

// `bytes` decoded and appended to `out` as UTF-8. ASCII and two-byte characters are read here;
// anything else (a four-byte sequence, a broken one, the lone euro byte) goes to the converter up
// to the next place where a new character starts whatever came before (firstGbkSequenceEnd).
void appendDecoded(std::string& out, std::string_view bytes) {
    const PairTable& pairs = pairTable();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            const std::size_t end = firstNonAscii(bytes, i);
            out.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        if (PairTable::isLead(byte) && i + 1 < n) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            if (PairTable::isTrail(trail))
                if (const std::string_view character = pairs.character(byte, trail);
                    !character.empty()) {
                    out.append(character);
                    i += 2;
                    continue;
                }
        }
        const std::size_t end = std::min(firstGbkSequenceEnd(bytes, i) + 1, n);
        appendConverted(out, bytes.substr(i, end - i));
        i = end;
    }
}

} // namespace

std::string fromGbk(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t pending = 0; // the bytes from here on are not written yet
    std::size_t i = 0;
    while (i < bytes.size()) {
        i = firstGbkSequenceEnd(bytes, i);
        if (i == bytes.size())
            break;
        const std::size_t runStart = i + 1;
        const std::size_t runEnd = firstNonAscii(bytes, runStart);
        if (runEnd - runStart >= minCopiedRun) {
            appendDecoded(out, bytes.substr(pending, runStart - pending));
            out.append(bytes.substr(runStart, runEnd - runStart));
            pending = runEnd;
        }
        i = runEnd;
    }
    appendDecoded(out, bytes.substr(pending));
    return out;
}

std::string toGbk(std::string_view text) {
    return copyingAsciiRuns(text, [](std::string_view part) {
        return encodeWithStandardPairs(windows936(), codePage936Text(part));
    });
}

std::string toGb18030(std::string_view text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    u.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0xFFFD)), icu::UnicodeString(u"?"));
    return encodeWithStandardPairs(gb18030Encoder(), u);
}

std::string toGbkSafeHtml(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    forEachCodePoint(html, [&out](UChar32 c, std::string_view character) {
        if (inCodePage936(c))
            out.append(character);
        else
            out += "&#" + std::to_string(c < 0 ? 0xFFFD : c) + ";";
    });
    return out;
}

// Counted without writing the bytes: code page 936 writes ASCII, "€" (0x80) and the private-use
// U+F8F5 (0xFF) as one byte, every other character it has as two, and "?" for the rest.
std::size_t gbkLength(std::string_view text) {
    std::size_t length = 0;
    forEachCodePoint(text, [&length](UChar32 c, std::string_view) {
        const bool singleByte = c < 0x80 || c == euroSign || c == 0xF8F5;
        length += !singleByte && inCodePage936(c) ? 2 : 1;
    });
    return length;
}

std::string pageText(std::string_view body) {
    if (body.find('\0') == std::string_view::npos)
        return fromGbk(body);
    std::string bytes(body);
    zeroBytesToSpaces(bytes);
    return fromGbk(bytes);
}

std::string bodyText(std::string_view body) {
    return fromGbk(body.substr(0, body.find('\0')));
}

std::string gbkToUtf8(std::string_view text) {
    if (text.empty())
        return {};
    std::string out(text);
    out.push_back('\0');
    return out;
}

std::string utf8ToGbk(std::string_view bytes) {
    const std::size_t end = bytes.find('\0');
    if (end != std::string_view::npos)
        bytes = bytes.substr(0, end);
    return copyingAsciiRuns(bytes,
                            [](std::string_view part) { return toUtf8(codePage936Text(part)); });
}

bool isValidUtf8(std::string_view text) {
    return visitBeyondAscii(text, [](UChar32) {});
}

std::string toUtf16Le(std::string_view text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    out.reserve(static_cast<std::size_t>(u.length()) * 2);
    for (int32_t i = 0; i < u.length(); ++i) {
        const char16_t unit = u.charAt(i);
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

std::string fromUtf16Le(std::string_view bytes) {
    icu::UnicodeString u;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        u.append(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8));
    return toUtf8(u);
}

} // namespace caskwell
