#include "text/gbk_codec.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace caskwell {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not thread-safe; each thread keeps its own.
Converter openConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

UConverter* gb18030() {
    thread_local Converter converter = openConverter("GB18030");
    return converter.get();
}

UConverter* windows936() {
    thread_local Converter converter = [] {
        Converter c = openConverter("windows-936");
        if (c) {
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setSubstChars(c.get(), "?", 1, &status);
        }
        return c;
    }();
    return converter.get();
}

icu::UnicodeString decodeWith(UConverter* converter, std::string_view bytes) {
    if (bytes.empty() || converter == nullptr)
        return {};
    ucnv_resetToUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(bytes.size() + 1, u'\0');
    int32_t length = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                   bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(length) + 1, u'\0');
        ucnv_resetToUnicode(converter);
        length = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                               bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status))
        return {};
    return icu::UnicodeString(out.data(), length);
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

// ICU reads invalid UTF-8 as U+FFFD; the GBK edge writes such characters as "?".
icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// No multi-byte GB18030 sequence holds a byte below 0x30 or one of ":;<=>?" (its later bytes
// are 0x30-0x39, 0x40-0x7E or 0x80-0xFE), so right after one a new character starts whatever
// came before; ASCII from there on is copied as it is, which spares the converter the markup
// that makes up most of a page.
bool endsAnySequence(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x30 || (byte >= 0x3A && byte <= 0x3F);
}
// Shorter ASCII runs go to the converter with their neighbours.
constexpr std::size_t minCopiedRun = 32;

bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// `bytes` decoded and appended to `out` as UTF-8, through one buffer per thread.
void appendDecoded(std::string& out, std::string_view bytes) {
    UConverter* converter = gb18030();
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
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length) * 3);
    int32_t written = 0;
    u_strToUTF8WithSub(out.data() + at, static_cast<int32_t>(out.size() - at), &written,
                       units.data(), length, 0xFFFD, nullptr, &status);
    out.resize(U_FAILURE(status) ? at : at + static_cast<std::size_t>(written));
}

} // namespace

std::string fromGbk(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t pending = 0; // the bytes from here on are not written yet
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (!endsAnySequence(bytes[i])) {
            ++i;
            continue;
        }
        const std::size_t runStart = i + 1;
        std::size_t runEnd = runStart;
        while (runEnd < bytes.size() && isAscii(bytes[runEnd]))
            ++runEnd;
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
    icu::UnicodeString u = fromUtf8(text);
    u.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0xFFFD)), icu::UnicodeString(u"?"));
    return encodeWith(gb18030(), u);
}

std::size_t gbkLength(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            length += 1;
            i += 1;
        } else if (lead >= 0xF0) {
            length += 4; // beyond the Basic Multilingual Plane: four bytes in GB18030
            i += 4;
        } else {
            length += 2;
            i += lead >= 0xE0 ? 3 : 2;
        }
    }
    return length;
}

std::string pageText(std::string_view body) {
    std::string bytes(body);
    for (char& c : bytes)
        if (c == '\0')
            c = ' ';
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
    const icu::UnicodeString decoded = fromUtf8(bytes);
    // ICU's substitution silently drops default-ignorable characters (a byte-order mark among
    // them) instead of writing "?"; mark those the code page cannot hold before converting.
    icu::UnicodeString u;
    for (int32_t i = 0; i < decoded.length();) {
        const UChar32 c = decoded.char32At(i);
        i += U16_LENGTH(c);
        const bool unmappable =
            c == 0xFFFD || (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
                            encodeWith(windows936(), icu::UnicodeString(c)).empty());
        u.append(unmappable ? static_cast<UChar32>('?') : c);
    }
    // A round trip through code page 936 turns every other character it cannot hold into "?".
    return toUtf8(decodeWith(windows936(), encodeWith(windows936(), u)));
}

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    while (i < length) {
        // Pages are mostly ASCII markup: eight bytes without a high bit are taken at once.
        if (length - i >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::string toUtf16Le(std::string_view text) {
    const icu::UnicodeString u = fromUtf8(text);
    std::string out;
    out.reserve(static_cast<std::size_t>(u.length()) * 2);
    for (int32_t i = 0; i < u.length(); ++i) {
        const char16_t unit = u.charAt(i);
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

} // namespace caskwell
