#include "job/package_folder.h"

#include "files/system_error_text.h"
#include "job/job_texts.h"
#include "text/text_split.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace caskwell {

Result<void> preparePackageFolder(const std::string& packagePath) {
    if (trimText(packagePath).empty())
        return Failure{std::string(jobtext::noSavePath)};
    std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return Failure{std::string(jobtext::folderNotCreatable) + folder.string()};
    // A folder that takes no file (read-only, no permission, /proc) would fail the run only at
    // its end, after every download: a probe file is made there and removed.
    std::string probe = (folder / ".caskwell-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return Failure{std::string(jobtext::folderNotWritable) + folder.string() + "（" +
                       systemErrorText(errno) + "）"};
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace caskwell
