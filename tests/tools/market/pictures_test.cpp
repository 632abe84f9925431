/*
 * Checks the market's sample picture makers and its picture routes. Each of four formats is built
 * at a small size and at one past the big threshold. Each result must be recognised by imageTypeOf
 * and pass a check of its own format. PNG gets the strictest check: every chunk is walked, its CRC
 * is recomputed with zlib, and the joined IDAT data is inflated. The other formats only get a
 * check on their trailer or their size field. The route test sends file names through serve() and
 * checks the status and the kind of body each one answers with.
 */
#include "item_routes_fixture.h"

#include "bytes/image_type.h"
#include "market/sample_pictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <set>

namespace caskwell::market {
namespace {

// Reads four bytes from at onward, most significant first, so bytes 00 00 01 02 give 258. The
// caller must make sure at + 4 does not pass the end, since string_view indexing is unchecked.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Reads the same four bytes least significant first, so bytes 02 01 00 00 give 258.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // i-- > 0 tests before it decrements, so the body sees 3, 2, 1, 0, and the unsigned counter
    // never reaches the body after wrapping.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether every chunk of a PNG file has its right checksum and the pixel data inflates to the
// size the header announces.
bool pngChunksSound(std::string_view png) {
    // Skips the 8-byte PNG signature without checking it; the first chunk starts right after it.
    std::size_t at = 8;
    std::string pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, which is 12 bytes
    // beyond the data. The loop ends when not even an empty chunk fits.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian32(png, at);
        // A length that runs past the end means the file is truncated.
        if (at + 12 + length > png.size())
            return false;
        // The CRC covers the type and the data but not the length field, so the view starts 4
        // bytes in.
        const std::string_view typed = png.substr(at + 4, 4 + length);
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        // The stored CRC sits right after the data, at at + 8 + length.
        if (crc != bigEndian32(png, at + 8 + length))
            return false;
        if (typed.starts_with("IHDR")) {
            // IHDR data begins at at + 8, with the width first and the height after it.
            width = bigEndian32(png, at + 8);
            height = bigEndian32(png, at + 12);
        }
        // IDAT data is concatenated because one compressed stream may be split over several
        // chunks.
        if (typed.starts_with("IDAT"))
            pixels += typed.substr(4);
        at += 12 + length;
    }
    // Assumes 8-bit RGB rows, meaning 3 bytes per pixel plus one filter byte per row. For example,
    // a 2 by 2 image must inflate to (2*3+1)*2 = 14 bytes.
    std::string raw((width * 3 + 1) * height, '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The file is sound only if the chunks ended exactly at its end and a nonzero width was read.
    // The IDAT stream must also inflate to exactly that size: a shorter stream leaves rawSize
    // smaller, and a longer one makes uncompress fail for lack of room.
    return at == png.size() && width > 0 &&
           uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                      reinterpret_cast<const Bytef*>(pixels.data()),
                      static_cast<uLong>(pixels.size())) == Z_OK &&
           rawSize == raw.size();
}

// Each maker takes a name and a minimum size. Size 0 asks for the smallest picture, and
// bigPictureBytes + 1 asks for one just past the big threshold.
TEST(Pictures, EveryTypeIsRecognisedAndWellFormedSmallOrBig) {
    struct Case {
        std::function<std::string(std::string_view, std::size_t)> make;
        std::string type;
        std::function<bool(std::string_view)> sound;
    };
    // A JPEG must end with the FF D9 end marker and a GIF with its ';' trailer. A BMP's
    // little-endian file-size field at offset 2 must equal its real size.
    const std::vector<Case> cases = {
        {pngPicture, "png", pngChunksSound},
        {jpegPicture, "jpg", [](std::string_view jpeg) { return jpeg.ends_with("\xFF\xD9"); }},
        {gifPicture, "gif", [](std::string_view gif) { return gif.ends_with(";"); }},
        {bmpPicture, "bmp",
         [](std::string_view bmp) { return littleEndian32(bmp, 2) == bmp.size(); }},
    };
    for (const Case& c : cases) {
        for (const std::size_t size : {std::size_t{0}, bigPictureBytes + 1}) {
            // Labels any failure with the type and size being tried.
            SCOPED_TRACE(c.type + " " + std::to_string(size));
            const std::string picture = c.make("sample", size);
            EXPECT_EQ(imageTypeOf(picture), c.type);
            // A maker may pad beyond the size asked for, but never fall short of it.
            EXPECT_GE(picture.size(), size);
            EXPECT_TRUE(c.sound(picture));
            // A picture whose text up to its first zero byte held "404" would be taken for a
            // missing one.
            EXPECT_EQ(std::string_view(picture).substr(0, picture.find('\0')).find("404"),
                      std::string_view::npos);
            // Different names must give different bytes, so that pictures made for different names
            // can be told apart.
            EXPECT_NE(c.make("other", size), picture);
        }
    }
}

// Compares the transparent GIF byte for byte, through its upper-case hex text, with a fixed
// sequence.
TEST(Pictures, TheTransparentStandInIsTheImageServersOwn) {
    EXPECT_EQ(hexText(transparentGif()),
              "47494638396101000100910000000000FFFFFFFFFFFF00000021F90401000002002C000000000100"
              "01000002025401003B");
}

TEST(Pictures, FileNamesChooseWhatIsServed) {
    struct Case {
        std::string target;
        int status;
        std::string type; // of the body; "" for an empty body, "text" for a page
    };
    // The extension picks the format, with jpeg and jpg both giving jpg, and a query after the
    // name is ignored. empty.png answers 200 with no body. A missing name, an unknown extension or
    // no extension at all answers 404 with a page.
    const std::vector<Case> cases = {
        {"/img/a.jpg", 200, "jpg"},           {"/img/a.jpeg", 200, "jpg"},
        {"/img/a.png", 200, "png"},           {"/img/a.gif", 200, "gif"},
        {"/img/a.bmp", 200, "bmp"},           {"/img/big-a.jpg?x=1&y=2", 200, "jpg"},
        {"/img/transparent.gif", 200, "gif"}, {"/img/empty.png", 200, ""},
        {"/img/missing.jpg", 404, "text"},    {"/img/a.tiff", 404, "text"},
        {"/img/noextension", 404, "text"},
    };
    for (const Case& c : cases) {
        const Response response = serve(c.target);
        EXPECT_EQ(response.status, c.status) << c.target;
        // For a 404, only the page containing "404" is required, not any exact wording.
        if (c.type == "text")
            EXPECT_NE(response.body.find("404"), std::string::npos) << c.target;
        else if (c.type.empty())
            EXPECT_EQ(response.body, "") << c.target;
        else
            EXPECT_EQ(imageTypeOf(response.body), c.type) << c.target;
    }
    // A name starting with big- gives a picture past the big threshold.
    EXPECT_GT(serve("/img/big-a.jpg").body.size(), bigPictureBytes);
    EXPECT_EQ(serve("/img/transparent.gif").body, transparentGif());
    // notes.dat is only required not to be taken for any of the three-letter picture types,
    // whatever status it gets.
    EXPECT_NE(imageTypeOf(serve("/img/notes.dat").body).size(), 3u);
}

} // namespace
} // namespace caskwell::market
