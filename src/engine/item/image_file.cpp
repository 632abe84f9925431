#include "engine/item/image_file.h"

#include "bytes/image_type.h"
#include "web/download_failures.h"

#include <fstream>
#include <system_error>

namespace caskwell {

bool writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes, std::vector<std::filesystem::path>& created) {
    // Without a folder the name would land in the file system's root.
    if (folder.empty())
        return false;
    const std::filesystem::path file =
        std::filesystem::path(folder) / (std::string(name) + std::string(extension));
    std::error_code error;
    const bool existed = std::filesystem::exists(file, error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out && !existed)
        created.push_back(file);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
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
