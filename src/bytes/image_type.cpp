#include "bytes/image_type.h"

#include <array>
#include <cstdint>
#include <utility>

namespace caskwell {

namespace {

// The bytes of a BMP's file header and the size field of the header that follows it.
constexpr std::size_t bmpHeaderBytes = 18;

unsigned byteAt(std::string_view data, std::size_t at) {
    return static_cast<unsigned char>(data[at]);
}

std::uint32_t littleEndian32(std::string_view data, std::size_t at) {
    return byteAt(data, at) | byteAt(data, at + 1) << 8 | byteAt(data, at + 2) << 16 |
           static_cast<std::uint32_t>(byteAt(data, at + 3)) << 24;
}

std::uint32_t bigEndian32(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(byteAt(data, at)) << 24 | byteAt(data, at + 1) << 16 |
           byteAt(data, at + 2) << 8 | byteAt(data, at + 3);
}

PictureState wholeIf(bool whole) {
    return whole ? PictureState::Whole : PictureState::Cut;
}

bool isStandaloneJpegMarker(unsigned code) {
    return code == 0x01 || (code >= 0xD0 && code <= 0xD7);
}

// From the start-of-image marker, segment by segment; a scan's coded data runs to the next marker
// that is neither a stuffed zero nor a restart.
bool jpegIsWhole(std::string_view data) {
    std::size_t at = 2;
    for (;;) {
        if (at >= data.size() || byteAt(data, at) != 0xFF)
            return false;
        while (at < data.size() && byteAt(data, at) == 0xFF)
            ++at;
        if (at >= data.size())
            return false;
        const unsigned code = byteAt(data, at++);
        if (code == 0xD9)
            return true;
        if (isStandaloneJpegMarker(code))
            continue;
        if (code == 0x00 || code == 0xD8 || data.size() - at < 2)
            return false;
        const std::size_t length = byteAt(data, at) << 8 | byteAt(data, at + 1);
        if (length < 2)
            return false;
        at += length;
        if (code != 0xDA)
            continue;
        for (;;) {
            at = data.find('\xFF', at);
            if (at == std::string_view::npos || at + 1 >= data.size())
                return false;
            const unsigned next = byteAt(data, at + 1);
            if (next != 0x00 && !isStandaloneJpegMarker(next))
                break;
            at += 2;
        }
    }
}

// Chunk by chunk (length, type, data, check value) to the IEND chunk.
bool pngIsWhole(std::string_view data) {
    std::size_t at = 8;
    while (data.size() - at >= 8) {
        const std::uint32_t length = bigEndian32(data, at);
        const bool end = data.substr(at + 4, 4) == "IEND";
        if (data.size() - at < 12 || length > data.size() - at - 12)
            return false;
        at += 12 + length;
        if (end)
            return true;
    }
    return false;
}

// A BMP is as long as its file header says, at least a file header and a size field long.
bool bmpIsWhole(std::string_view data) {
    if (data.size() < bmpHeaderBytes)
        return false;
    const std::uint32_t size = littleEndian32(data, 2);
    return size >= bmpHeaderBytes && data.size() >= size;
}

// The data sub-blocks from `at`: a length byte and that many bytes each, to an empty one.
bool skipGifSubBlocks(std::string_view data, std::size_t& at) {
    for (;;) {
        if (at >= data.size())
            return false;
        const std::size_t length = byteAt(data, at++);
        if (length == 0)
            return true;
        at += length;
    }
}

// The bytes of a colour table that `flags` announces.
std::size_t gifColourTableBytes(unsigned flags) {
    return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
}

// The screen descriptor and its colour table, then extensions and images to the trailer.
bool gifIsWhole(std::string_view data) {
    if (data.size() < 13)
        return false;
    std::size_t at = 13 + gifColourTableBytes(byteAt(data, 10));
    for (;;) {
        if (at >= data.size())
            return false;
        const unsigned block = byteAt(data, at);
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            at += 2;
        } else if (block == 0x2C) {
            if (data.size() - at < 11)
                return false;
            at += 11 + gifColourTableBytes(byteAt(data, at + 9)); // with the LZW code size
        } else {
            return false;
        }
        if (!skipGifSubBlocks(data, at))
            return false;
    }
}

} // namespace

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

PictureState pictureState(std::string_view data) {
    if (data.starts_with("\xFF\xD8\xFF"))
        return wholeIf(jpegIsWhole(data));
    if (data.starts_with("\x89PNG\r\n\x1A\n"))
        return wholeIf(pngIsWhole(data));
    if (data.starts_with("GIF87a") || data.starts_with("GIF89a"))
        return wholeIf(gifIsWhole(data));
    if (data.starts_with("BM"))
        return wholeIf(bmpIsWhole(data));
    if (data.size() >= 12 && data.starts_with("RIFF") && data.substr(8, 4) == "WEBP")
        return wholeIf(data.size() - 8 >= littleEndian32(data, 4));
    return PictureState::NotPicture;
}

bool isPictureData(std::string_view data) {
    return pictureState(data) == PictureState::Whole;
}

} // namespace caskwell
