#include "job/journal_pictures.h"

#include "check/package_check.h"
#include "package/package_writer.h"

#include <algorithm>
#include <filesystem>

namespace caskwell {

namespace {

std::vector<std::filesystem::path> rowPictureFiles(OutputMode mode, std::string_view row,
                                                   const std::string& imageFolder) {
    const auto files = packagePictureFiles(packageBytes(mode, row), imageFolder);
    return files && !files->empty() ? files->front() : std::vector<std::filesystem::path>();
}

} // namespace

std::vector<JournalPicture> rowPictures(OutputMode mode, std::string_view row,
                                        const std::string& imageFolder) {
    std::vector<JournalPicture> pictures;
    for (const std::filesystem::path& file : rowPictureFiles(mode, row, imageFolder)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error)
            pictures.push_back({file.string(), size});
    }
    return pictures;
}

bool picturesWhole(const JournalRecord& record, bool sizesNoted, OutputMode mode,
                   const std::string& imageFolder) {
    std::error_code error;
    if (!sizesNoted)
        return std::ranges::all_of(rowPictureFiles(mode, record.row, imageFolder),
                                   [&](const std::filesystem::path& file) {
                                       return std::filesystem::is_regular_file(file, error);
                                   });
    return std::ranges::all_of(record.pictures, [&](const JournalPicture& picture) {
        return std::filesystem::is_regular_file(picture.path, error) &&
               std::filesystem::file_size(picture.path, error) == picture.size && !error;
    });
}

} // namespace caskwell
