#include "engine/catalogue/catalogue_key.h"

#include "bytes/image_type.h"
#include "bytes/rc4.h"

namespace caskwell {

namespace {

// 1970-01-01 was a Thursday; the weeks count from the Monday after it.
constexpr std::chrono::days firstMonday{4};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string catalogueKeyFor(std::chrono::system_clock::time_point time) {
    const auto sinceMonday =
        std::chrono::floor<std::chrono::days>(time).time_since_epoch() - firstMonday;
    return std::to_string(std::chrono::floor<std::chrono::weeks>(sinceMonday).count());
}

std::string catalogueRequestParameter(std::string_view cid,
                                      std::chrono::system_clock::time_point time) {
    return hexText(rc4(catalogueKeyFor(time), std::string(cid) + ".txt.zip"));
}

std::optional<std::string>
catalogueFileNameFromParameter(std::string_view parameter,
                               std::chrono::system_clock::time_point time) {
    if (parameter.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(parameter.size() / 2);
    for (std::size_t i = 0; i < parameter.size(); i += 2) {
        const int high = hexValue(parameter[i]);
        const int low = hexValue(parameter[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return rc4(catalogueKeyFor(time), bytes);
}

} // namespace caskwell
