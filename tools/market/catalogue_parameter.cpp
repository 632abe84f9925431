/*
 * Recovers an archive name from a request parameter. The hex text is turned back into bytes, two
 * characters per byte, and those bytes are deciphered with rc4 under the key catalogueKeyFor
 * derives from the given time.
 */
#include "market/catalogue_parameter.h"

#include "bytes/rc4.h"
#include "engine/catalogue/catalogue_key.h"

namespace caskwell::market {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Any other character, including whitespace or a sign, marks the parameter as not hex.
    return -1;
}

} // namespace

std::optional<std::string>
catalogueFileNameFromParameter(std::string_view parameter,
                               std::chrono::system_clock::time_point time) {
    // An odd length cannot be whole bytes.
    if (parameter.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(parameter.size() / 2);
    for (std::size_t i = 0; i < parameter.size(); i += 2) {
        const int high = hexValue(parameter[i]);
        const int low = hexValue(parameter[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For example, "4a" gives 4*16 + 10 = 74.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return rc4(catalogueKeyFor(time), bytes);
}

} // namespace caskwell::market
