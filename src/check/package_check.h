#pragma once
// The pre-flight check of a package: the rows the listing program would likely reject at upload
// time, found before the user uploads. Reads both package kinds, whoever wrote them.

#include "check/package_problem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct PackageCheckResult {
    bool readable = false; // false: not a package, or the file could not be read
    std::string error;     // why, when not readable
    PackageCheck check;
};

// Checks a package's bytes; its pictures are looked up in `imageFolder` (the package's image
// folder) and at the local addresses of the descriptions.
PackageCheckResult checkPackageBytes(std::string_view bytes,
                                     const std::filesystem::path& imageFolder);

// The picture files each row of the package in `bytes` names (see rowPictureFiles), in row
// order; nothing when the bytes are no package.
std::optional<std::vector<std::vector<std::filesystem::path>>>
packagePictureFiles(std::string_view bytes, const std::filesystem::path& imageFolder);

// Reads and checks the package file at `path`.
PackageCheckResult checkPackageFile(const std::filesystem::path& path,
                                    const std::filesystem::path& imageFolder);

} // namespace caskwell
