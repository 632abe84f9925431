#pragma once

#include <string_view>

namespace caskwell {

// The Accept value of a desktop browser's picture request, which the picture second try and the
// timed download send.
inline constexpr std::string_view pictureAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

} // namespace caskwell
