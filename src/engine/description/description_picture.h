#pragma once
// Names, places and checks of the pictures inside a description.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace caskwell {

// The item title as a folder name: every slash, backslash, full stop, percent sign, space,
// colon, tab, asterisk, question mark, double quote, greater-than, less-than sign and vertical
// bar removed, and every character code page 936 lacks, which the package could not name.
// Without full stops and slashes the result never leaves the folder it is put in.
std::string sanitizedTitle(std::string_view title);

// The folder that takes an item's description pictures: the sanitized title inside the job's
// image folder, or the image folder itself when nothing of the title is left. Absolute, because
// the description refers to the pictures by their full paths.
std::filesystem::path itemImageFolder(const std::string& imageFolder, std::string_view title);

// A description picture's file name: the middle 16 digits of the MD5 of the address as the
// description has it, "." and the type the bytes show. A recognised picture gives a name of
// descImageNameLength characters; anything longer means the bytes were not recognised.
std::string descImageName(std::string_view matchedAddress, std::string_view bytes);
inline constexpr std::size_t descImageNameLength = 20;

// Whether a download did not bring the picture: no bytes, the 1x1 transparent GIF the image
// server sends for a missing picture, or an answer whose text (up to its first zero byte)
// holds "404".
bool isFailedPicture(std::string_view bytes);

// The address a picture is downloaded from: the matched address with its HTML-escaped
// ampersands ("&amp;") turned back into plain ones.
std::string pictureDownloadAddress(std::string_view matchedAddress);

// The file address the description refers to a stored picture with.
std::string localReference(const std::filesystem::path& file);

// The mobile description made of picture tags; empty when there are none.
std::string wirelessDescription(std::string_view pictureTags);

} // namespace caskwell
