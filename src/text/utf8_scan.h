#pragma once
// Walking UTF-8 text for its characters beyond ASCII: the ASCII runs between them, most of a
// page, are passed over in blocks (byte_scan.h).

#include "text/byte_scan.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <string_view>

namespace caskwell {

// Calls `visit` with every code point of `text` from U+0080 up, in order. False at the first
// ill-formed sequence, which `visit` does not see; true when the whole text is well-formed.
template <typename Visit> bool visitBeyondAscii(std::string_view text, Visit visit) {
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
        if (c < 0)
            return false;
        visit(c);
    }
    return true;
}

} // namespace caskwell
