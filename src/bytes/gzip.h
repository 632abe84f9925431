#pragma once

#include "bytes/unpack_limit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The decompressed bytes of a gzip stream; on damaged or foreign data, whatever came out before
// the error (usually nothing). Nothing when the stream unpacks to more than `limit` bytes:
// inflating stops there.
std::optional<std::string> gzipInflate(std::string_view data,
                                       std::size_t limit = defaultUnpackLimit);

// The bytes as one gzip stream, as the category services send their answers.
std::string gzipDeflate(std::string_view data);

} // namespace caskwell
