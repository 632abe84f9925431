#include "web/public_suffix.h"

#include <libpsl.h>

#include <string>

namespace caskwell {

bool isPublicSuffix(std::string_view domain) {
    // Loaded once; lookups on it are safe from any thread.
    static psl_ctx_t* const list = psl_latest(nullptr);
    if (list == nullptr)
        return true;
    const std::string name(domain);
    return psl_is_public_suffix(list, name.c_str()) != 0;
}

} // namespace caskwell
