#pragma once
// Finding bytes of a kind in long texts, sixteen bytes at a time where the processor allows it:
// pages are hundreds of KB of mostly ASCII markup, and each one is scanned this way several
// times per item.

#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

// The position of the first byte at or after `from` with its high bit set; text.size() when
// there is none.
std::size_t firstNonAscii(std::string_view text, std::size_t from);

// The position of the first byte at or after `from` without its high bit; text.size() when
// there is none.
std::size_t firstAscii(std::string_view text, std::size_t from);

// The position of the first byte at or after `from` that no multi-byte GB18030 sequence holds
// after its lead byte: below 0x30 or one of ":;<=>?". Right after such a byte a new character
// starts, whatever came before. text.size() when there is none.
std::size_t firstGbkSequenceEnd(std::string_view text, std::size_t from);

// Every zero byte of `text` turned into a space.
void zeroBytesToSpaces(std::string& text);

} // namespace caskwell
