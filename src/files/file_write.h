#pragma once
// Writing a file's content in place, with every failure of the way reported: a full disk shows
// at the write or only at the close, and neither may pass for a written file.

#include "files/file_replace.h"

#include <filesystem>
#include <string_view>

namespace caskwell {

// Writes all of `bytes` to the open descriptor `fd`; false with errno set when a write failed.
bool writeAllBytes(int fd, std::string_view bytes);

// Writes `bytes` as the whole content of `path`: a new file (mode 0666 less the umask, `created`
// set) or an
// existing one cut to the new content; an existing file that holds exactly these bytes is left
// untouched. The folder must exist.
FileWriteResult writeFileContent(const std::filesystem::path& path, std::string_view bytes,
                                 bool& created);

} // namespace caskwell
