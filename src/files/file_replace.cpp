#include "files/file_replace.h"

#include "files/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace caskwell {

namespace {

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

mode_t targetMode(const std::filesystem::path& path, std::optional<mode_t> mode) {
    if (mode)
        return *mode;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0666 & ~currentUmask();
}

} // namespace

FileWriteResult replaceFileContent(const std::filesystem::path& path, std::string_view bytes,
                                   std::optional<mode_t> mode) {
    const mode_t finalMode = targetMode(path, mode);
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp creates the file readable by the owner only, so a secret never shows
    // through a wider mode while it is being written.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return {std::error_code(errno, std::generic_category())};
    int error = 0;
    if (!writeAllBytes(fd, bytes) || ::fchmod(fd, finalMode) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return {std::error_code(error, std::generic_category())};
}

} // namespace caskwell
