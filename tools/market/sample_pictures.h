#pragma once
// The pictures of the sample marketplace, made in code from their file names, so that any
// "/img/<name>.<ext>" an item page or description names can be served:
//   <name>.jpg / .jpeg / .png / .gif / .bmp  a small valid picture of that type (a few hundred
//                                           bytes); a name starting with "big-" gives more than
//                                           bigPictureBytes, "huge-" more than hugePictureBytes
//   <name>.dat                              bytes of no picture type
//   transparent.gif                         the 49-byte 1x1 GIF sent in place of a missing picture
//   missing.<ext>                           status 404 with a page that says "404 Not Found"
//   empty.<ext>                             status 200 with no body
//   cut-<name>.<ext>                        the picture of <name>.<ext>, sent without a length
//                                           and cut in half (the connection closes early)
// Different names give different bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell::market {

// Big pictures are bigger than this (the mobile description takes pictures above 7168 bytes).
inline constexpr std::size_t bigPictureBytes = 9000;
// Huge pictures are bigger than this, twice the smallest picture size limit.
inline constexpr std::size_t hugePictureBytes = 2u << 20;

// The 1x1 transparent GIF an image server answers for a picture it does not have.
std::string_view transparentGif();

// Valid pictures of each type; `tag` varies the colour and the bytes, and comment data (a
// taller bitmap for BMP) makes them at least `minimumSize` bytes long.
std::string pngPicture(std::string_view tag, std::size_t minimumSize = 0);
std::string jpegPicture(std::string_view tag, std::size_t minimumSize = 0);
std::string gifPicture(std::string_view tag, std::size_t minimumSize = 0);
std::string bmpPicture(std::string_view tag, std::size_t minimumSize = 0);

struct ServedPicture {
    int status = 200;
    std::string contentType;
    std::string body;
    bool cut = false; // sent without a length and cut in half
};

// What "/img/<fileName>" answers; nothing when the name has no known extension.
std::optional<ServedPicture> servedPicture(std::string_view fileName);

} // namespace caskwell::market
