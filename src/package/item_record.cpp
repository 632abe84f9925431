/*
 * Formats the entries that are joined into an item's picture field.
 */
#include "package/item_record.h"

namespace caskwell {

std::string mainPictureEntry(std::string_view imageName, int position) {
    // ("a", 2) gives "a:1:2:|;".
    return std::string(imageName) + ":1:" + std::to_string(position) + ":|;";
}

std::string salePictureEntry(std::string_view imageName, std::string_view saleValue) {
    // ("a", "red") gives "a:2:0:red|;".
    return std::string(imageName) + ":2:0:" + std::string(saleValue) + "|;";
}

} // namespace caskwell
