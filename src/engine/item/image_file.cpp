/*
 * Turns downloaded picture bytes into a file of the image folder: storePicture downloads the bytes
 * and checks that they are a whole picture, then hands them to writeImageFile. writeImageFile
 * records the path in the run's PictureFileUse and in the item's list before writing, and marks
 * the path made when the write created the file.
 */
#include "engine/item/image_file.h"

#include "bytes/image_type.h"
#include "files/file_write.h"

namespace caskwell {

Outcome writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                       std::string_view bytes, PictureFileUse& files,
                       std::vector<std::filesystem::path>& used) {
    // Without a folder the name would land in the file system's root.
    if (folder.empty())
        return outcomeOf(OutcomeKind::NotWritten, std::string(name) + std::string(extension));
    const std::filesystem::path file =
        std::filesystem::path(folder) / (std::string(name) + std::string(extension));
    // The claim and the list entry come before the write, so a failed write still leaves the path
    // in `used`, and releasing that list later balances this claim.
    files.claim(file);
    used.push_back(file);
    bool isNew = false;
    const FileWriteResult written = writeFileContent(file, bytes, isNew);
    if (isNew)
        files.markMade(file);
    // An item whose picture is not on disk must not reach the package.
    if (!written) {
        Outcome outcome = outcomeOf(OutcomeKind::NotWritten, file.string());
        outcome.systemError = written.error;
        return outcome;
    }
    return {};
}

Outcome storePicture(const std::string& folder, std::string_view name, std::string_view extension,
                     const std::string& address, Web& web, PictureFileUse& files,
                     std::vector<std::filesystem::path>& used) {
    const Download picture = web.picture(address);
    if (!picture.ok())
        return picture.outcome;
    // Only Whole falls through to the write; the other two states return before any claim, so
    // nothing is listed for them.
    switch (pictureState(picture.body)) {
    case PictureState::NotPicture:
        return outcomeOf(OutcomeKind::NotPicture, address);
    case PictureState::Cut:
        return outcomeOf(OutcomeKind::PictureNotWhole, address);
    case PictureState::Whole:
        break;
    }
    return writeImageFile(folder, name, extension, picture.body, files, used);
}

} // namespace caskwell
