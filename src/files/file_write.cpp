#include "files/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace caskwell {

bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileWriteResult writeFileContent(const std::filesystem::path& path, std::string_view bytes,
                                 bool& created) {
    // Trying to create first spares a separate look for the file on the usual, new, file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return {std::error_code(errno, std::generic_category())};
    int error = writeAllBytes(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return {std::error_code(error, std::generic_category())};
}

} // namespace caskwell
