#include "files/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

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

namespace {

// Whether the open file holds exactly `bytes`.
bool holdsExactly(int fd, std::string_view bytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) != bytes.size())
        return false;
    std::string held(bytes.size(), '\0');
    std::size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return held == bytes;
}

} // namespace

FileWriteResult writeFileContent(const std::filesystem::path& path, std::string_view bytes,
                                 bool& created) {
    // Trying to create first spares a separate look for the file on the usual, new, file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) {
        // A file that already holds these bytes (a picture every item of a shop shows) stays as
        // it is: cutting and rewriting it makes the file system write it out at once.
        const int existing = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool same = existing >= 0 && holdsExactly(existing, bytes);
        if (existing >= 0)
            ::close(existing);
        if (same)
            return {};
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (fd < 0)
        return {std::error_code(errno, std::generic_category())};
    int error = writeAllBytes(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return {std::error_code(error, std::generic_category())};
}

} // namespace caskwell
