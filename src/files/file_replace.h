#pragma once
// Replacing a file's whole content so that a crash or a full disk never leaves half a file:
// the bytes go to a temporary file in the same folder, which is then renamed into place.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace caskwell {

// The outcome of a write: true when it worked, else the system's reason.
struct FileWriteResult {
    std::error_code error;
    explicit operator bool() const { return !error; }
};

// Writes `bytes` as the new content of `path`. The file gets `mode` when given, else the mode of
// the file it replaces (0666 less the umask for a new file). On failure the old file is left as it
// was. The folder must exist.
FileWriteResult replaceFileContent(const std::filesystem::path& path, std::string_view bytes,
                                   std::optional<mode_t> mode = std::nullopt);

} // namespace caskwell
