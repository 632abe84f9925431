#pragma once

#include <string>
#include <string_view>

namespace caskwell {

// The decompressed bytes of a gzip stream; on damaged or foreign data, whatever came out before
// the error (usually nothing).
std::string gzipInflate(std::string_view data);

// The bytes as one gzip stream, as the category services send their answers.
std::string gzipDeflate(std::string_view data);

} // namespace caskwell
