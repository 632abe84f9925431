#pragma once
// An image file of the package's image folder.

#include "engine/item/picture_file_use.h"
#include "result/outcome.h"
#include "web/web.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// Writes `bytes` to folder + "/" + name + extension, replacing a file of that name. `name` is
// one of our image names, never a text from a page. NotWritten when the file could not be
// written, also when there is no folder. The file is claimed in the run's count `files` and added
// to the item's `used` before it is written, so that an item that is not written gives it up
// (PictureFileUse::release) without removing a file another item of the run uses.
Outcome writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                       std::string_view bytes, PictureFileUse& files,
                       std::vector<std::filesystem::path>& used);

// Downloads the picture at `address` into folder + "/" + name + extension. Bytes that are not a
// whole picture never become a file: an error page or nothing is NotPicture, a picture that ends
// before its end is PictureNotWhole. A failed download ends with its own outcome.
Outcome storePicture(const std::string& folder, std::string_view name, std::string_view extension,
                     const std::string& address, Web& web, PictureFileUse& files,
                     std::vector<std::filesystem::path>& used);

} // namespace caskwell
