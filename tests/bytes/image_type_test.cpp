#include "bytes/image_type.h"

#include <gtest/gtest.h>

namespace caskwell {
namespace {

TEST(ImageTypeOf, Signatures) {
    struct Case {
        std::string data;
        std::string type;
    };
    const std::vector<Case> cases{
        {"\xFF\xD8\xFF\xE0", "jpg"},
        {"\x89PNG\r\n\x1A\n", "png"},
        {"GIF89a", "gif"},
        {"GIF87a", "gif"},
        {"BM...", "bmp"},
        {"RIFF....WAVE", "ani"},
        {std::string("\0\0\x02\0\0", 5), "tga"},
        {std::string("\0\0\x01\0\x01\0\x20\x20", 8), "ico"},
        {std::string("\0\0\x01\0\x02\0\x20\x20\0\0", 10), "0000010002.JPG"},
        {std::string(10, '\0'), "0000000000.JPG"},
        {"", ".JPG"},
        {"MM\0*", "tiff"},
        {"\x0A\x05", "pcx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageTypeOf(c.data), c.type) << hexText(c.data);
}

} // namespace
} // namespace caskwell
