#pragma once
// Writing the package file at the end of a run. The file is written beside its final place and
// renamed into it, so a failed write never leaves a half-written package or damages an old one.

#include "config/settings.h"
#include "result/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The file content of the package rows in `packageText` for the job's output mode.
std::string packageBytes(OutputMode mode, std::string_view packageText);

// The file content of the package `existing` with the rows in `packageText` after its own rows:
// its bytes as they are, then the new rows as packageBytes() gives them. Nothing when `existing`
// is not a package of this kind as this program writes it (another header, another encoding).
std::optional<std::string> appendedPackageBytes(OutputMode mode, std::string_view existing,
                                                std::string_view packageText);

// Writes `bytes` to `path` ("/"-separated), replacing an existing file. The folder must exist.
// A failure's reason is the system's error text.
Result<void> writePackage(const std::string& path, std::string_view bytes);

// The operation-log lines that report a write, each starting with the log time and ending in
// "\r\n": the success line and the package location, or one failure line.
std::vector<std::string> writeLogLines(const Result<void>& written, std::string_view path);

// The text of the message box that tells the user a write failed with `reason`.
std::string writeFailureMessage(std::string_view reason, std::string_view path);

} // namespace caskwell
