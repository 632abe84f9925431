/*
 * Reads one archive member with minizip, streaming it through a 64 KiB buffer under a byte cap.
 */
#include "bytes/zip_member.h"

#include <unzip.h>

#include <array>
#include <memory>

namespace caskwell {

namespace {

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};

} // namespace

std::optional<std::string> zipMemberBytes(const std::filesystem::path& archive,
                                          std::string_view memberName, std::size_t limit) {
    // The closer runs unzClose on every return path once the archive has opened.
    const std::unique_ptr<void, ArchiveCloser> zip(unzOpen64(archive.c_str()));
    if (!zip)
        return std::nullopt;
    const std::string name(memberName);
    // The case-sensitivity flag 1 makes the name match exactly.
    if (unzLocateFile(zip.get(), name.c_str(), 1) != UNZ_OK ||
        unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer{};
    int read = 0;
    while ((read = unzReadCurrentFile(zip.get(), buffer.data(),
                                      static_cast<unsigned>(buffer.size()))) > 0) {
        // Checked before appending, so bytes never exceeds limit; the member is closed before
        // giving up.
        if (static_cast<std::size_t>(read) > limit - bytes.size()) {
            unzCloseCurrentFile(zip.get());
            return std::nullopt;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(read));
    }
    // A zero read means the end and a negative one an error; closing also reports a CRC mismatch,
    // so a member that fails its check gives nothing.
    const bool whole = read == 0 && unzCloseCurrentFile(zip.get()) == UNZ_OK;
    if (!whole)
        return std::nullopt;
    return bytes;
}

} // namespace caskwell
