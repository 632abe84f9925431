#pragma once
// Mending a written package of either kind with the mend rules: the fields a rule changes are
// written back in place, and every other byte of the file stays as it was.

#include "check/mend_rules.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct PackageRowMend {
    int row = 0; // 1 for the first item after the header lines
    RowMend mend;
};

struct PackageMendResult {
    bool readable = false; // false: not a package, or the file could not be read
    std::string error;     // why not readable, or why the mended package could not be written
    PackageKind kind = PackageKind::Taobao;
    std::vector<PackageRowMend> mends;
    // Main pictures dropped from the rows that no row of the mended package names any more.
    std::vector<std::string> droppedPictures;
    std::string bytes; // the mended package; the bytes read when nothing was mended
};

// The package in `bytes` mended.
PackageMendResult mendPackageBytes(std::string_view bytes);

// Mends the package file at `path` in place. When a rule changed something the old file is kept
// as `path`.bak, the mended one replaces it at once (a failed write leaves it as it was), and the
// files of the dropped pictures are removed from `imageFolder`.
PackageMendResult mendPackageFile(const std::filesystem::path& path,
                                  const std::filesystem::path& imageFolder);

} // namespace caskwell
