/*
 * Hashes bytes with OpenSSL's one-shot EVP_Digest and writes the 16-byte MD5 digest as 32
 * lower-case hex digits.
 */
#include "bytes/md5.h"

#include <openssl/evp.h>

namespace caskwell {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xf];
    }
    return hex;
}

} // namespace caskwell
