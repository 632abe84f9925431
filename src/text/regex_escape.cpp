#include "text/regex_escape.h"

#include <array>

namespace caskwell {

namespace {

// A table rather than a search of the special characters for every byte: a name taken from a
// broken page may run to megabytes.
constexpr std::array<bool, 256> specialBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("\\^$.|?*+()[]{}/"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

} // namespace

std::string regexEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        if (specialBytes[static_cast<unsigned char>(c)])
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace caskwell
