#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace caskwell {

// The whole content of a file; nothing when it is missing, is a folder or cannot be read. Never
// throws for what the file system does.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

} // namespace caskwell
