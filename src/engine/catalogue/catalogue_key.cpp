#include "engine/catalogue/catalogue_key.h"

#include "bytes/image_type.h"
#include "bytes/rc4.h"

namespace caskwell {

namespace {

// 1970-01-01 was a Thursday; the weeks count from the Monday after it.
constexpr std::chrono::days firstMonday{4};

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

} // namespace caskwell
