#include "bytes/image_type.h"

#include <array>
#include <utility>

namespace caskwell {

std::string hexText(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0F]);
    }
    return out;
}

std::string imageTypeOf(std::string_view data) {
    // Prefixes of the hex text of the first ten bytes, tried in this order.
    static const std::array<std::pair<std::string_view, std::string_view>, 14> signatures{{
        {"FFD8", "jpg"},
        {"0000020000", "tga"},
        {"0000100000", "tga"},
        {"474946383961", "gif"},
        {"474946383761", "gif"},
        {"89504E47", "png"},
        {"424D", "bmp"},
        {"0A", "pcx"},
        {"4D4D", "tiff"},
        {"4949", "tiff"},
        {"0000010001002020", "ico"},
        {"0000020001002020", "cur"},
        {"464F524D", "iff"},
        {"52494646", "ani"},
    }};
    const std::string hex = hexText(data.substr(0, 10));
    for (const auto& [prefix, type] : signatures)
        if (std::string_view(hex).starts_with(prefix))
            return std::string(type);
    return hex.substr(0, 10) + ".JPG";
}

bool isPictureData(std::string_view data) {
    static constexpr std::array<std::string_view, 5> leads{"\xFF\xD8\xFF", "\x89PNG\r\n\x1A\n",
                                                           "GIF87a", "GIF89a", "BM"};
    for (const std::string_view lead : leads)
        if (data.starts_with(lead))
            return true;
    return data.size() >= 12 && data.starts_with("RIFF") && data.substr(8, 4) == "WEBP";
}

} // namespace caskwell
