#pragma once
// An image file of the package's image folder.

#include "result/outcome.h"
#include "web/web.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// Writes `bytes` to folder + "/" + name + extension, replacing a file of that name. `name` is
// one of our image names, never a text from a page. NotWritten when the file could not be
// written, also when there is no folder. A file the call created is added to `created`, so that
// an item that is not written can take its files back without touching one another item shares.
Outcome writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                       std::string_view bytes, std::vector<std::filesystem::path>& created);

// Downloads the picture at `address` into folder + "/" + name + extension. Bytes that are not a
// whole picture never become a file: an error page or nothing is NotPicture, a picture that ends
// before its end is PictureNotWhole. A failed download ends with its own outcome.
Outcome storePicture(const std::string& folder, std::string_view name, std::string_view extension,
                     const std::string& address, Web& web,
                     std::vector<std::filesystem::path>& created);

// Removes the files. Their folders stay: another worker may be writing into them.
void removeImageFiles(const std::vector<std::filesystem::path>& files);

} // namespace caskwell
