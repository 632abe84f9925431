#include "engine/item/image_file.h"

#include "bytes/image_type.h"
#include "files/file_write.h"
#include "web/download_failures.h"

#include <system_error>

namespace caskwell {

bool writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes, std::vector<std::filesystem::path>& created) {
    // Without a folder the name would land in the file system's root.
    if (folder.empty())
        return false;
    const std::filesystem::path file =
        std::filesystem::path(folder) / (std::string(name) + std::string(extension));
    bool isNew = false;
    const FileWriteResult written = writeFileContent(file, bytes, isNew);
    if (isNew)
        created.push_back(file);
    // An item whose picture is not on disk must not reach the package.
    if (!written)
        noteDownloadFailure(file.string(), "picture file not written: " + written.error.message());
    return static_cast<bool>(written);
}

bool storePicture(const std::string& folder, std::string_view name, std::string_view extension,
                  const std::string& address, const Downloader& download,
                  std::vector<std::filesystem::path>& created) {
    const std::string bytes = download(address);
    if (!isPictureData(bytes)) {
        noteDownloadFailure(address, "not a picture");
        return false;
    }
    return writeImageFile(folder, name, extension, bytes, created);
}

void removeImageFiles(const std::vector<std::filesystem::path>& files) {
    std::error_code error;
    for (const std::filesystem::path& file : files)
        std::filesystem::remove(file, error);
}

} // namespace caskwell
