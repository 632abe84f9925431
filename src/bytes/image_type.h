#pragma once

#include <string>
#include <string_view>

namespace caskwell {

// The hex text of bytes: two upper-case digits a byte, no separators.
std::string hexText(std::string_view bytes);

// The file type of image data, read from its first bytes ("jpg", "png", "gif", ...). Data of no
// known type gives the hex text of its first ten bytes (as ten characters) followed by ".JPG",
// which the description-image download recognises by its length.
std::string imageTypeOf(std::string_view data);

// Whether data is a picture a listing program shows, by its leading bytes: JPEG, PNG, GIF, BMP or
// WebP. An error page, an empty answer or any other file is not.
bool isPictureData(std::string_view data);

} // namespace caskwell
