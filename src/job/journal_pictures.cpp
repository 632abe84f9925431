/*
 * Lists, checks and clears the picture files behind journal rows. A row's files are found by
 * wrapping the row in a one-row package with packageBytes and asking packagePictureFiles;
 * rowPictures adds each present file's size for the journal. On resume, picturesWhole and
 * recordPictureFiles use the noted paths and sizes, or for a journal without them the paths
 * derived from the row, and removePicturesNotNamed deletes picture files outside the kept set.
 */
#include "job/journal_pictures.h"

#include "check/package_check.h"
#include "package/package_writer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace caskwell {

namespace {

std::vector<std::filesystem::path> rowPictureFiles(OutputMode mode, std::string_view row,
                                                   const std::string& imageFolder) {
    // Takes the first list packagePictureFiles returns; a failed or empty answer gives no files.
    const auto files = packagePictureFiles(packageBytes(mode, row), imageFolder);
    return files && !files->empty() ? files->front() : std::vector<std::filesystem::path>();
}

} // namespace

std::vector<JournalPicture> rowPictures(OutputMode mode, std::string_view row,
                                        const std::string& imageFolder) {
    std::vector<JournalPicture> pictures;
    for (const std::filesystem::path& file : rowPictureFiles(mode, row, imageFolder)) {
        std::error_code error;
        // Missing files, non-regular files and files whose size cannot be read are left out.
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error)
            pictures.push_back({file.string(), size});
    }
    return pictures;
}

std::vector<std::filesystem::path> recordPictureFiles(const JournalRecord& record, bool sizesNoted,
                                                      OutputMode mode,
                                                      const std::string& imageFolder) {
    // Without noted pictures, the paths are derived from the row again.
    if (!sizesNoted)
        return rowPictureFiles(mode, record.row, imageFolder);
    std::vector<std::filesystem::path> files;
    for (const JournalPicture& picture : record.pictures)
        files.emplace_back(picture.path);
    return files;
}

int removePicturesNotNamed(const std::string& imageFolder,
                           const std::set<std::filesystem::path>& kept) {
    int removed = 0;
    std::error_code error;
    // Removes a file only when the caller marks it a picture and it is not kept; a failed check or
    // delete leaves it uncounted.
    const auto removeUnless = [&](const std::filesystem::path& file, bool ours) {
        if (ours && !kept.contains(file) && std::filesystem::is_regular_file(file, error) &&
            std::filesystem::remove(file, error))
            ++removed;
    };
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(imageFolder, error)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_directory(error)) {
            // At the top level a file counts as a picture only by extension, compared
            // case-sensitively.
            removeUnless(path, path.extension() == ".tbi" || path.extension() == ".ali");
            continue;
        }
        for (const std::filesystem::directory_entry& inner :
             std::filesystem::directory_iterator(path, error)) {
            const std::string stem = inner.path().stem().string();
            // Inside item folders a file counts when its stem is 16 hex digits, e.g.
            // "0123456789abcdef"; other files stay.
            removeUnless(inner.path(), stem.size() == 16 && std::ranges::all_of(stem, [](char c) {
                                           return std::isxdigit(static_cast<unsigned char>(c));
                                       }));
        }
    }
    return removed;
}

bool picturesWhole(const JournalRecord& record, bool sizesNoted, OutputMode mode,
                   const std::string& imageFolder) {
    std::error_code error;
    // Without noted sizes, only the presence of each derived file is checked.
    if (!sizesNoted)
        return std::ranges::all_of(rowPictureFiles(mode, record.row, imageFolder),
                                   [&](const std::filesystem::path& file) {
                                       return std::filesystem::is_regular_file(file, error);
                                   });
    // Each noted picture must exist with exactly its noted size; a record with no noted pictures
    // counts as whole.
    return std::ranges::all_of(record.pictures, [&](const JournalPicture& picture) {
        return std::filesystem::is_regular_file(picture.path, error) &&
               std::filesystem::file_size(picture.path, error) == picture.size && !error;
    });
}

} // namespace caskwell
