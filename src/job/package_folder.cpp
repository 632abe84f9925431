#include "job/package_folder.h"

#include "job/job_texts.h"
#include "text/text_split.h"

#include <filesystem>

namespace caskwell {

Result<void> preparePackageFolder(const std::string& packagePath) {
    if (trimText(packagePath).empty())
        return Failure{std::string(jobtext::noSavePath)};
    const std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
    if (folder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return Failure{std::string(jobtext::folderNotCreatable) + folder.string()};
    return {};
}

} // namespace caskwell
