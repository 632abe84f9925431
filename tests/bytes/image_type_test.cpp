/*
 * Tests the two readers of picture bytes: imageTypeOf, which names a type from a fixed table of
 * leading bytes, and pictureState, which walks a picture's own structure to call it whole, cut or
 * not a picture. The pictures come from the sample marketplace's generators, including large ones
 * that span several segments or sub-blocks.
 */
#include "bytes/image_type.h"

#include "market/sample_pictures.h"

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
    // hexText puts the bytes of a failing case into its message, since most of them cannot be
    // printed as text.
    for (const auto& c : cases)
        EXPECT_EQ(imageTypeOf(c.data), c.type) << hexText(c.data);
}

// A picture is whole when its structure runs to its end; every shorter piece of it is cut, so a
// body cut anywhere in transit is never taken for a picture.
TEST(PictureState, EveryPieceShorterThanAWholePictureIsCut) {
    struct Picture {
        std::string name;
        std::string bytes;
        // The loop below starts at this length and checks every longer prefix.
        std::size_t signature; // the bytes that tell the type
    };
    const std::vector<Picture> pictures{
        {"jpeg", market::jpegPicture("a"), 3},
        {"png", market::pngPicture("a"), 8},
        {"gif", market::gifPicture("a"), 6},
        {"bmp", market::bmpPicture("a"), 2},
        {"big jpeg", market::jpegPicture("b", 70000), 3}, // two comment segments
        {"big gif", market::gifPicture("b", 3000), 6},    // many sub-blocks
        {"transparent gif", std::string(market::transparentGif()), 6},
    };
    for (const auto& [name, bytes, signature] : pictures) {
        SCOPED_TRACE(name);
        // The whole picture must read as Whole before its prefixes are tried.
        EXPECT_EQ(pictureState(bytes), PictureState::Whole);
        // Extra bytes after a whole picture still leave it picture data.
        EXPECT_TRUE(isPictureData(bytes + "trailing bytes"));
        // Every prefix from the signature up to one byte short of the whole picture must be Cut;
        // ASSERT stops at the first wrong length, so a break prints one size instead of thousands.
        for (std::size_t size = signature; size < bytes.size(); ++size)
            ASSERT_EQ(pictureState(bytes.substr(0, size)), PictureState::Cut) << size;
    }
}

TEST(PictureState, ReadsTheStructureNotJustTheEnd) {
    using namespace std::string_literals;
    const std::string jpeg = market::jpegPicture("a");
    // The length 12 is given explicitly because the head holds zero bytes that would end a plain C
    // string early.
    const std::string webpHead = std::string("RIFF\x08\0\0\0WEBP", 12);
    struct Case {
        std::string name;
        std::string bytes;
        PictureState state;
    };
    const std::vector<Case> cases{
        {"empty", "", PictureState::NotPicture},
        {"error page", "<html>404</html>", PictureState::NotPicture},
        {"jpeg start alone", "\xFF\xD8\xFF", PictureState::Cut},
        // An end marker inside a segment is data: the segment's length passes over it.
        {"end marker in a comment", "\xFF\xD8\xFF\xFE\x00\x06\xFF\xD9.."s, PictureState::Cut},
        {"stuffed zero and restart in a scan",
         "\xFF\xD8\xFF\xDA\x00\x02\x01\xFF\x00\x02\xFF\xD0\x03\xFF\xD9"s, PictureState::Whole},
        {"scan cut at a stuffed zero", "\xFF\xD8\xFF\xDA\x00\x02\x01\xFF\x00\x02"s,
         PictureState::Cut},
        {"jpeg with fill bytes before its end", jpeg.substr(0, jpeg.size() - 2) + "\xFF\xFF\xD9",
         PictureState::Whole},
        {"png without IEND", "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\0IDAT\0\0\0\0", 12),
         PictureState::Cut},
        {"png chunk longer than the data", "\x89PNG\r\n\x1A\n\x7F\xFF\xFF\xFFIEND",
         PictureState::Cut},
        {"gif of an unknown block", "GIF89a" + std::string(7, '\0') + "\x99;", PictureState::Cut},
        {"gif of header and trailer", "GIF89a" + std::string(7, '\0') + ";", PictureState::Whole},
        {"bmp shorter than it says", "BM\x40" + std::string(30, '\0'), PictureState::Cut},
        {"bmp that says it has no size", "BM" + std::string(30, '\0'), PictureState::Cut},
        {"webp as long as it says", webpHead + "VP8 ", PictureState::Whole},
        {"webp shorter than it says", webpHead + "VP8", PictureState::Cut},
    };
    // Each case's name goes into the failure message, since the bytes alone do not say which case
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(pictureState(c.bytes), c.state) << c.name;
}

} // namespace
} // namespace caskwell
