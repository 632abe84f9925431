#pragma once
// The GBK edge of the program. Inside, every text is UTF-8; pages, answers and the files the
// marketplaces' tools read are GBK. GB18030 is used in both directions: it holds every GBK
// character with the same bytes and can represent everything else, so nothing is lost to "?".

#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

// GB18030 bytes to UTF-8. Invalid sequences become U+FFFD; never fails.
std::string fromGbk(std::string_view bytes);

// UTF-8 text to GB18030 bytes. Invalid UTF-8 becomes "?".
std::string toGbk(std::string_view text);

// Length of a text counted in GBK bytes (a Chinese character counts 2).
std::size_t gbkLength(std::string_view text);

// A downloaded body as text: every zero byte becomes a space, then the bytes are read as GBK.
std::string pageText(std::string_view body);

// A downloaded body taken as text as it stands: it ends at its first zero byte, the rest read as
// GBK.
std::string bodyText(std::string_view body);

// The UTF-8 bytes of a text followed by one zero byte; the empty text gives no bytes.
std::string gbkToUtf8(std::string_view text);

// The text held in UTF-8 bytes, ending at the first zero character. Invalid sequences and
// characters that GBK (code page 936) cannot represent, a byte-order mark among them, become "?".
std::string utf8ToGbk(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// UTF-8 text to UTF-16 little-endian bytes, without a byte-order mark.
std::string toUtf16Le(std::string_view text);

// UTF-16 little-endian bytes to UTF-8 text; an unpaired surrogate becomes U+FFFD and an odd
// last byte is dropped.
std::string fromUtf16Le(std::string_view bytes);

} // namespace caskwell
