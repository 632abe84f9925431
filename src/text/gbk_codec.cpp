#include "text/gbk_codec.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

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

} // namespace

std::string fromGbk(std::string_view bytes) {
    return toUtf8(decodeWith(gb18030(), bytes));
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

std::string fromUtf16Le(std::string_view bytes) {
    icu::UnicodeString u;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        u.append(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8));
    return toUtf8(u);
}

} // namespace caskwell
