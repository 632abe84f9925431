/*
 * Hashes bytes with OpenSSL's MD5 and gives the digest as lowercase hex digits.
 */
#include "text/md5.h"

#include "text/image_type.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace caskwell {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex = hexText(std::string_view(reinterpret_cast<const char*>(digest), length));
    // Lowering here makes the result lowercase whatever letter case hexText writes.
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return hex;
}

} // namespace caskwell
