#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace caskwell {

// The whole content of a file; nothing when it is missing or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

} // namespace caskwell
