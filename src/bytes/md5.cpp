#include "bytes/md5.h"

#include "bytes/image_type.h"
#include "text/text_search.h"

#include <openssl/evp.h>

namespace caskwell {

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    return lowerAscii(hexText(std::string_view(reinterpret_cast<const char*>(digest), length)));
}

} // namespace caskwell
