#pragma once
// Archives the catalogue services answer with, built in memory for the tests.

#include "support/temp_folder.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace caskwell::testing {

// A zip archive holding the members in order (name, bytes).
inline std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members) {
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "archive.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        throw std::runtime_error("zip not created");
    for (const auto& [name, bytes] : members) {
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return fileBytes(path);
}

} // namespace caskwell::testing
