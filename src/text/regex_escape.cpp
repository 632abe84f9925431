#include "text/regex_escape.h"

namespace caskwell {

std::string regexEscape(std::string_view text) {
    constexpr std::string_view special = "\\^$.|?*+()[]{}/";
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace caskwell
