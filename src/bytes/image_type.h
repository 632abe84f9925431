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

// What data is as a picture: none (an error page, an empty answer or any other file), one whose
// leading bytes are a picture's but which ends before the picture does, or a whole one.
enum class PictureState { NotPicture, Cut, Whole };

// A picture a listing program shows is JPEG, PNG, GIF, BMP or WebP, by its leading bytes; it is
// whole when its structure runs to its end: a JPEG's segments and scans to the end marker (FFD9),
// a PNG's chunks to IEND, a GIF's blocks to its trailer (3B), a BMP or WebP as long as its header
// says. Bytes after the end are allowed. A body cut short in transit is therefore no picture.
PictureState pictureState(std::string_view data);

// Whether data is a whole picture.
bool isPictureData(std::string_view data);

} // namespace caskwell
