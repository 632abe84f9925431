/*
 * Trims only spaces and tabs from both ends; an empty or all-blank text gives an empty view.
 */
#include "text/blank_trim.h"

namespace caskwell {

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace caskwell
