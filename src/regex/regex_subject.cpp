#include "regex/regex_subject.h"

#include "text/byte_scan.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace caskwell {

namespace {

constexpr UChar32 kelvinSign = 0x212A;
constexpr UChar32 longS = 0x017F;

} // namespace

// One pass both checks the text and looks for the lookalikes, so neither costs a scan per
// pattern.
RegexSubject::RegexSubject(std::string_view text) : text_(text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {
            i = static_cast<std::int64_t>(firstNonAscii(text, static_cast<std::size_t>(i)));
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            utf8_ = false;
            lookalikes_ = false;
            return;
        }
        lookalikes_ |= c == kelvinSign || c == longS;
    }
}

} // namespace caskwell
