#pragma once
// An image file of the package's image folder.

#include <string>
#include <string_view>

namespace caskwell {

// Writes `bytes` (possibly none: a failed download still leaves its file) to folder + "/" +
// name + extension, replacing a file of that name. `name` is one of our image names, never a
// text from a page. False when the file could not be written, also when there is no folder.
bool writeImageFile(const std::string& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes);

} // namespace caskwell
