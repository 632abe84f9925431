/*
 * Builds zip and gzip archives in memory for tests. zipArchive writes the members with minizip's
 * zip API into a temporary file and returns that file's bytes. gzipped deflates a string with a
 * gzip wrapper in a single call.
 */
#pragma once
// Archives the catalogue services answer with, built in memory for the tests.

#include "config/temp_folder.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace caskwell::testing {

// A zip archive holding the members in order (name, bytes).
inline std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members) {
    // The temporary folder lives until the function returns, so the archive is read back before
    // the folder is removed.
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "archive.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        throw std::runtime_error("zip not created");
    for (const auto& [name, bytes] : members) {
        // Each member is deflated at the default level, in the order given.
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return fileBytes(path);
}

inline std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of a zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("no deflate");
    // deflateBound gives room for the whole compressed output, so one Z_FINISH call can finish the
    // stream; the string is then cut to total_out.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace caskwell::testing
