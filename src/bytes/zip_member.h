#pragma once
// Reading one member out of a zip archive on disk.

#include "bytes/unpack_limit.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The uncompressed bytes of the member named exactly `memberName` (letter case counts); nothing
// when the file is no zip archive, has no such member, the member is damaged or enciphered, or it
// unpacks to more than `limit` bytes (reading stops there).
std::optional<std::string> zipMemberBytes(const std::filesystem::path& archive,
                                          std::string_view memberName,
                                          std::size_t limit = defaultUnpackLimit);

} // namespace caskwell
