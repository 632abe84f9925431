#include "job/package_folder.h"

#include "job/job_texts.h"
#include "text/text_split.h"

#include <filesystem>

namespace caskwell {

std::optional<std::string> packagePathRefusal(const std::string& packagePath) {
    if (trimText(packagePath).empty())
        return std::string(jobtext::noSavePath);
    const std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
    if (folder.empty())
        return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return std::string(jobtext::folderNotCreatable) + folder.string();
    return std::nullopt;
}

} // namespace caskwell
