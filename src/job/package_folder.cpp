#include "job/package_folder.h"

#include "files/system_error_text.h"
#include "job/default_package_path.h"
#include "job/job_texts.h"
#include "text/text_split.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace caskwell {

namespace {

// Makes `folder` when it is missing and writes a trial file there. A folder that takes no file
// (read-only, no permission, /proc) would fail the run only at its end, or every item's pictures.
Result<void> prepareFolder(const std::filesystem::path& folder, std::string_view notCreatable,
                           std::string_view notWritable) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return Failure{std::string(notCreatable) + folder.string()};
    std::string probe = (folder / ".caskwell-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return Failure{std::string(notWritable) + folder.string() + "（" + systemErrorText(errno) +
                       "）"};
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// The six characters mkstemp puts in place of "XXXXXX". A suffix of small letters alone is taken
// for a name the user gave ("goods.csv.backup") and left alone.
bool temporarySuffix(std::string_view suffix) {
    return suffix.size() == 6 &&
           std::ranges::all_of(
               suffix, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) &&
           !std::ranges::all_of(suffix, [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

Result<void> preparePackageFolder(const std::string& packagePath) {
    if (trimText(packagePath).empty())
        return Failure{std::string(jobtext::noSavePath)};
    std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
    if (folder.empty())
        folder = ".";
    if (Result<void> prepared =
            prepareFolder(folder, jobtext::folderNotCreatable, jobtext::folderNotWritable);
        !prepared)
        return prepared;
    return prepareFolder(imageFolderFor(packagePath), jobtext::imageFolderNotCreatable,
                         jobtext::imageFolderNotWritable);
}

int removeStaleTemporaryFiles(const std::string& packagePath) {
    const std::filesystem::path package(packagePath);
    const std::string name = package.filename().string();
    std::filesystem::path folder = package.parent_path();
    if (folder.empty())
        folder = ".";
    int removed = 0;
    std::error_code error;
    for (const std::filesystem::directory_entry& file :
         std::filesystem::directory_iterator(folder, error)) {
        const std::string other = file.path().filename().string();
        for (const std::string& stem : {name + ".", name + ".journal."})
            if (other.starts_with(stem) &&
                temporarySuffix(std::string_view(other).substr(stem.size())) &&
                file.is_regular_file(error) && std::filesystem::remove(file.path(), error))
                ++removed;
    }
    return removed;
}

} // namespace caskwell
