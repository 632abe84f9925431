#include "engine/description/description_picture.h"

#include "bytes/image_type.h"
#include "bytes/md5.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <system_error>

namespace caskwell {

namespace {

// The image server's stand-in for a missing picture: a 1x1 transparent GIF of 49 bytes.
constexpr unsigned char missingPictureGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x91, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21,
    0xf9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x54, 0x01, 0x00, 0x3b};

} // namespace

std::string sanitizedTitle(std::string_view title) {
    static constexpr std::string_view removed = "/\\.% :\t*?\"><|";
    // The package names the folder in code page 936; a character it lacks would be written as
    // "?" there and name another folder, so it becomes "?" here too, and goes.
    const std::string gbkTitle = utf8ToGbk(title);
    std::string out;
    out.reserve(gbkTitle.size());
    for (const char c : gbkTitle)
        if (removed.find(c) == std::string_view::npos)
            out.push_back(c);
    return out;
}

std::filesystem::path itemImageFolder(const std::string& imageFolder, std::string_view title) {
    std::filesystem::path folder(imageFolder);
    const std::string name = sanitizedTitle(title);
    if (!name.empty())
        folder /= name;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute;
}

std::string descImageName(std::string_view matchedAddress, std::string_view bytes) {
    return md5Hex(toGbk(matchedAddress)).substr(8, 16) + "." + imageTypeOf(bytes);
}

bool isFailedPicture(std::string_view bytes) {
    const std::string_view missing(reinterpret_cast<const char*>(missingPictureGif),
                                   sizeof missingPictureGif);
    return bytes.empty() || bytes == missing || contains(bytes.substr(0, bytes.find('\0')), "404");
}

std::string pictureDownloadAddress(std::string_view matchedAddress) {
    return replaceAll(matchedAddress, "amp;", "");
}

std::string localReference(const std::filesystem::path& file) {
    // An absolute path starts with its own "/", which completes "file://" to "file:///".
    return "file://" + file.generic_string();
}

std::string wirelessDescription(std::string_view pictureTags) {
    if (pictureTags.empty())
        return {};
    return "<wapDesc>" + std::string(pictureTags) + "</wapDesc>";
}

} // namespace caskwell
