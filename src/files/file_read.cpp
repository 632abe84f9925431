#include "files/file_read.h"

#include <array>
#include <fstream>

namespace caskwell {

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // istream::read turns a failing read (EISDIR, EIO) into badbit; reading through the buffer's
    // iterators would let it escape as an exception.
    std::string bytes;
    std::array<char, 65536> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace caskwell
