/*
 * Wraps zlib for gzip-framed streams: inflating in fixed chunks under a byte cap, and deflating in
 * one call.
 */
#include "bytes/gzip.h"

#include <zlib.h>

namespace caskwell {

std::optional<std::string> gzipInflate(std::string_view data, std::size_t limit) {
    std::string out;
    if (data.empty())
        return out;
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer; a failed init gives an empty
    // string, not nothing.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    char buffer[8192];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const uInt before = stream.avail_in;
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - stream.avail_out;
        // This is checked before appending, so out never exceeds limit and the subtraction cannot
        // wrap; e.g. limit 10000 with 8192 bytes out refuses another 8192.
        if (produced > limit - out.size()) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.append(buffer, produced);
        if (result != Z_OK)
            break; // the end of the stream, or an error: keep what came out
        // Stops after a pass that consumed nothing and produced nothing, which would otherwise
        // repeat forever.
        if (produced == 0 && stream.avail_in == before)
            break;
    }
    inflateEnd(&stream);
    return out;
}

std::string gzipDeflate(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives an upper size for the whole output, so one Z_FINISH call suffices;
    // anything short of Z_STREAM_END gives an empty string.
    std::string packed(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? packed : std::string();
}

} // namespace caskwell
