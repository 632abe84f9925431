/*
 * Builds small valid PNG, baseline JPEG, GIF and BMP files in code, and decides what each
 * requested image file name is answered with. Each builder colours its picture from a hash of the
 * tag. When a minimum size is asked for, each pads the picture with comment data made of repeated
 * plain words; BMP instead grows taller. servedPicture splits the name at its last dot and picks
 * the content type from the extension. By the name's prefix it then returns the fixed transparent
 * GIF, a 404 page, an empty body, a cut copy of another name's answer, or a freshly built picture.
 */
#include "market/sample_pictures.h"

#include <zlib.h>

#include <array>
#include <cstdint>

namespace caskwell::market {

namespace {

struct Colour {
    unsigned char red, green, blue;
};

// FNV-1a: a stable colour per name.
Colour colourOf(std::string_view tag) {
    // The low three bytes of the final hash become red, green and blue, so the same tag always
    // gives the same colour.
    std::uint32_t hash = 2166136261u;
    for (const char c : tag)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return {static_cast<unsigned char>(hash), static_cast<unsigned char>(hash >> 8),
            static_cast<unsigned char>(hash >> 16)};
}

// Filler for comment data: plain words, so the bytes never read as "404".
std::string filler(std::string_view tag, std::size_t size) {
    // The unit is repeated and the result truncated, so a size of 0 gives an empty string and any
    // other size is met exactly.
    const std::string unit = "caskwell sample picture " + std::string(tag) + " ";
    std::string text;
    while (text.size() < size)
        text += unit;
    text.resize(size);
    return text;
}

void appendBigEndian32(std::string& out, std::uint32_t value) {
    // Most significant byte first, as PNG lengths, sizes and CRCs require.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    // Writes only the low `bytes` bytes, least significant first, as the BMP header fields need.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string pngChunk(std::string_view type, std::string_view data) {
    std::string chunk;
    appendBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length field, so the two are joined
    // before hashing.
    std::string typed = std::string(type) + std::string(data);
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    chunk += typed;
    appendBigEndian32(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

std::string jpegSegment(unsigned char marker, std::string_view payload) {
    std::string segment = {'\xFF', static_cast<char>(marker)};
    // A segment's length counts its own two length bytes but not the marker, so the payload can be
    // at most 65533 bytes.
    const std::size_t length = payload.size() + 2;
    segment.push_back(static_cast<char>(length >> 8));
    segment.push_back(static_cast<char>(length & 0xFF));
    segment += payload;
    return segment;
}

// A Huffman table holding a single one-bit code for the symbol 0.
std::string singleCodeTable(unsigned char tableClass) {
    // The first byte is the table class and id; then come sixteen counts of codes by length (one
    // code of length 1, the rest zero), then the one symbol, 0.
    std::string table(1, static_cast<char>(tableClass));
    table.push_back('\x01');
    table.append(15, '\0');
    table.push_back('\0');
    return table;
}

std::string_view extensionOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
}

std::string_view contentTypeOf(std::string_view extension) {
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "png")
        return "image/png";
    if (extension == "gif")
        return "image/gif";
    if (extension == "bmp")
        return "image/bmp";
    if (extension == "dat")
        return "application/octet-stream";
    return {};
}

} // namespace

std::string_view transparentGif() {
    static constexpr std::array<unsigned char, 49> bytes{
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x91, 0x00, 0x00,
        0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21,
        0xf9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x54, 0x01, 0x00, 0x3b};
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string pngPicture(std::string_view tag, std::size_t minimumSize) {
    constexpr std::uint32_t side = 8;
    const Colour colour = colourOf(tag);
    std::string header;
    appendBigEndian32(header, side);
    appendBigEndian32(header, side);
    // With side 8 the header is 13 bytes: width, height, then these five bytes.
    header += std::string{8, 2, 0, 0, 0}; // 8 bits per sample, RGB, no interlace
    std::string rows;
    for (std::uint32_t y = 0; y < side; ++y) {
        // Each scanline starts with its filter byte, so the raw data is 8 rows of 1 + 24 bytes,
        // 200 bytes in all.
        rows.push_back('\0'); // no filter
        for (std::uint32_t x = 0; x < side; ++x)
            rows += {static_cast<char>(colour.red), static_cast<char>(colour.green),
                     static_cast<char>(colour.blue)};
    }
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()), 9);
    packed.resize(packedSize);

    const std::string signature = "\x89PNG\r\n\x1a\n";
    std::string png = signature + pngChunk("IHDR", header);
    // The text chunk is placed between IHDR and IDAT, so the tail is built first to know its size.
    const std::string end = pngChunk("IDAT", packed) + pngChunk("IEND", "");
    std::string comment = "Comment";
    comment.push_back('\0');
    comment += tag;
    // The 12 bytes are the text chunk's own length, type and CRC fields, so the finished file
    // reaches at least minimumSize.
    const std::size_t withoutFiller = png.size() + end.size() + comment.size() + 12;
    if (minimumSize > withoutFiller)
        comment += filler(tag, minimumSize - withoutFiller);
    return png + pngChunk("tEXt", comment) + end;
}

std::string jpegPicture(std::string_view tag, std::size_t minimumSize) {
    // A baseline 8x8 grey picture: one block whose only coefficient is the DC value 0, coded
    // with one-code Huffman tables.
    std::string jpeg = "\xFF\xD8";
    // The quantization table has id 0 and 8-bit precision, with every one of its 64 entries set to
    // 1.
    jpeg += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    // Frame header: 8-bit precision, height 8, width 8, one component with id 1, sampling 1x1 and
    // quantization table 0.
    jpeg += jpegSegment(0xC0, std::string{8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    jpeg += jpegSegment(0xC4, singleCodeTable(0x00));
    jpeg += jpegSegment(0xC4, singleCodeTable(0x10));
    // The scan uses tables 0/0 over coefficients 0 to 63. In the entropy byte 0x3F, the bit 0
    // codes a DC difference of 0 and the next 0 codes end-of-block. The remaining six bits are
    // padded with ones.
    const std::string scan = jpegSegment(0xDA, std::string{1, 1, 0, 0, 63, 0}) + "\x3F\xFF\xD9";
    std::string comment = "caskwell " + std::string(tag);
    // The 4 bytes are the comment segment's marker and length; extra segments for a comment above
    // 65533 bytes add 4 more each, which only makes the file larger.
    const std::size_t withoutFiller = jpeg.size() + comment.size() + 4 + scan.size();
    if (minimumSize > withoutFiller)
        comment += filler(tag, minimumSize - withoutFiller);
    // One comment segment holds at most 65533 bytes.
    for (std::size_t at = 0; at < comment.size(); at += 65533)
        jpeg += jpegSegment(0xFE, std::string_view(comment).substr(at, 65533));
    return jpeg + scan;
}

std::string gifPicture(std::string_view tag, std::size_t minimumSize) {
    const Colour colour = colourOf(tag);
    std::string gif = "GIF89a";
    // Logical screen of 1x1; the flag byte turns on a global colour table of two entries, the
    // tag's colour and then white.
    gif += std::string{1, 0, 1, 0, '\x80', 0, 0}; // 1x1, a global table of two colours
    gif += {static_cast<char>(colour.red),
            static_cast<char>(colour.green),
            static_cast<char>(colour.blue),
            '\xFF',
            '\xFF',
            '\xFF'};
    const std::string image = std::string{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0} + // the image descriptor
                              std::string{2, 2, 0x44, 1, 0} + // LZW: clear, colour 0, end
                              ";";
    std::string comment = "caskwell " + std::string(tag);
    // The factor 256/255 allows for the length byte before each 255-byte data block. The 3 bytes
    // are the extension's two introducer bytes and its zero terminator.
    const std::size_t withoutFiller = gif.size() + image.size() + 3 + comment.size() * 256 / 255;
    if (minimumSize > withoutFiller)
        comment += filler(tag, minimumSize - withoutFiller);
    gif += "\x21\xFE";
    // Comment data is written as sub-blocks of at most 255 bytes, each preceded by its length.
    for (std::size_t at = 0; at < comment.size(); at += 255) {
        const std::string_view block = std::string_view(comment).substr(at, 255);
        gif.push_back(static_cast<char>(block.size()));
        gif += block;
    }
    gif.push_back('\0');
    return gif + image;
}

std::string bmpPicture(std::string_view tag, std::size_t minimumSize) {
    constexpr std::uint32_t width = 8;
    constexpr std::uint32_t rowBytes = width * 3; // already a multiple of 4
    constexpr std::uint32_t headerBytes = 54;
    std::uint32_t height = 8;
    // The default 8 rows give 54 + 192 = 246 bytes. For 9001 it takes (9001 - 54) / 24 + 1 = 373
    // rows, making 9006 bytes.
    if (minimumSize > headerBytes + height * rowBytes)
        height = static_cast<std::uint32_t>((minimumSize - headerBytes) / rowBytes + 1);
    const std::uint32_t pixelBytes = height * rowBytes;
    const Colour colour = colourOf(tag);

    std::string bmp = "BM";
    appendLittleEndian(bmp, headerBytes + pixelBytes, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, headerBytes, 4);
    appendLittleEndian(bmp, 40, 4);
    appendLittleEndian(bmp, width, 4);
    appendLittleEndian(bmp, height, 4);
    appendLittleEndian(bmp, 1, 2);  // planes
    appendLittleEndian(bmp, 24, 2); // bits per pixel
    appendLittleEndian(bmp, 0, 4);  // no compression
    appendLittleEndian(bmp, pixelBytes, 4);
    appendLittleEndian(bmp, 2835, 4); // 72 dots per inch
    appendLittleEndian(bmp, 2835, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 0, 4);
    for (std::uint32_t pixel = 0; pixel < width * height; ++pixel)
        bmp += {static_cast<char>(colour.blue), static_cast<char>(colour.green),
                static_cast<char>(colour.red)};
    return bmp;
}

std::optional<ServedPicture> servedPicture(std::string_view fileName) {
    const std::string_view extension = extensionOf(fileName);
    const std::string_view contentType = contentTypeOf(extension);
    // An unknown extension, or a name with no dot or nothing after it, yields nothing.
    if (contentType.empty())
        return std::nullopt;
    // Safe because a non-empty content type implies a non-empty extension preceded by the dot.
    const std::string_view name = fileName.substr(0, fileName.size() - extension.size() - 1);
    ServedPicture picture;
    picture.contentType = contentType;
    if (fileName == "transparent.gif") {
        picture.body = transparentGif();
    } else if (name == "missing") {
        picture.status = 404;
        picture.contentType = "text/html";
        picture.body = "<html><head><title>404 Not Found</title></head><body><h1>404 Not "
                       "Found</h1></body></html>";
    } else if (name == "empty") {
        picture.body.clear();
    } else if (name.starts_with("cut-")) {
        // The inner name keeps the same extension, so the recursive call always has a value; it
        // also keeps that answer's status, so "cut-missing.jpg" is a cut 404.
        picture = *servedPicture(fileName.substr(4));
        picture.cut = true;
    } else {
        // The one extra byte makes big and huge pictures strictly larger than the limits.
        const std::size_t size = name.starts_with("big-")    ? bigPictureBytes + 1
                                 : name.starts_with("huge-") ? hugePictureBytes + 1
                                                             : 0;
        if (extension == "png")
            picture.body = pngPicture(name, size);
        else if (extension == "gif")
            picture.body = gifPicture(name, size);
        else if (extension == "bmp")
            picture.body = bmpPicture(name, size);
        else if (extension == "dat")
            picture.body = "caskwell sample data " + std::string(name) + "\n";
        else
            picture.body = jpegPicture(name, size);
    }
    return picture;
}

} // namespace caskwell::market
