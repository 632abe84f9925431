#pragma once
// The Business Assistant file: UTF-16 little-endian with a byte-order mark; its header lines end
// in "\n" alone, its rows in "\r\n", and the text is closed by one zero unit.

#include <string>
#include <string_view>

namespace caskwell {

// The header's bytes: the byte-order mark FF FE, then the tool line and the English and Chinese
// column names, each ending in "\n".
std::string bizHeaderBytes();

// The file's bytes for the rows in `packageText`: header, then the rows with their quote
// placeholders resolved in UTF-16LE, then two zero bytes.
std::string bizPackageBytes(std::string_view packageText);

} // namespace caskwell
