#pragma once
// The GBK edge of the program. Inside, every text is UTF-8. Pages and answers are read the way a
// browser reads a GBK page (GB18030 decoding, where a lone 0x80 byte is "€"); the files and
// requests the peer programs read are written in code page 936 exactly as they decode it, so a
// character the code page lacks becomes "?" rather than bytes the peer would misread.

#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

// GBK bytes to UTF-8, as a browser decodes a GBK page: GB18030 with 0x80 = "€" and 0xA3A0 =
// U+3000, and the eighteen codes the current Encoding Standard reads as real characters (0xA6D9
// = U+FE10, 0xFE59 = U+9FB4, ...) read so whatever the converter says. Invalid sequences become
// U+FFFD; never fails.
std::string fromGbk(std::string_view bytes);

// UTF-8 text to code page 936 bytes: "€" is 0x80, those eighteen characters are their two bytes,
// every character the code page lacks and invalid UTF-8 become "?".
std::string toGbk(std::string_view text);

// UTF-8 text to GB18030 bytes, which hold every character: what a server may send as a GBK page.
std::string toGb18030(std::string_view text);

// HTML with every character code page 936 lacks written as a numeric character reference
// ("•" becomes "&#8226;"), so that nothing of it is lost on the way through toGbk.
std::string toGbkSafeHtml(std::string_view html);

// Length of a text counted in the bytes toGbk writes (a Chinese character counts 2).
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
