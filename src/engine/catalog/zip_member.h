#pragma once
// Reading one member out of a zip archive on disk.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// The uncompressed bytes of the member named exactly `memberName` (letter case counts); nothing
// when the file is no zip archive, has no such member, or the member is damaged or enciphered.
std::optional<std::string> zipMemberBytes(const std::filesystem::path& archive,
                                          std::string_view memberName);

} // namespace caskwell
