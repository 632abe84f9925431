#pragma once
// An image file of the package's image folder.

#include "web/downloader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// Writes `bytes` to folder + "/" + name + extension, replacing a file of that name. `name` is
// one of our image names, never a text from a page. False when the file could not be written,
// also when there is no folder; a failed write is noted as the item's failure
// (download_failures.h). A file the call created is added to `created`, so that an item
// that is not written can take its files back without touching one another item shares.
bool writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes, std::vector<std::filesystem::path>& created);

// Downloads the picture at `address` into folder + "/" + name + extension. Bytes that are not a
// picture (an error page, half an answer, nothing) never become a file: they are noted as the
// item's failed download (download_failures.h). False when no file was written.
bool storePicture(const std::string& folder, std::string_view name, std::string_view extension,
                  const std::string& address, const Downloader& download,
                  std::vector<std::filesystem::path>& created);

// Removes the files. Their folders stay: another worker may be writing into them.
void removeImageFiles(const std::vector<std::filesystem::path>& files);

} // namespace caskwell
