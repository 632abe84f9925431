/*
 * Splits and trims byte text on ASCII spaces and on the three-byte UTF-8 ideographic space.
 * Splitting uses plain string_view find, and space removal reuses replaceAll.
 */
#include "text/text_split.h"

#include "text/text_search.h"

namespace caskwell {

namespace {

constexpr std::string_view ideographicSpace = "\u3000";

} // namespace

std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty()) {
        if (!text.empty())
            pieces.emplace_back(text);
        return pieces;
    }
    std::size_t pos = 0;
    // The loop stops once pos reaches the end, so a trailing separator adds no empty piece. "a;b;"
    // gives "a" and "b", while "a;;b" gives "a", "" and "b".
    while (pos < text.size()) {
        const std::size_t at = text.find(separator, pos);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(pos));
            break;
        }
        pieces.emplace_back(text.substr(pos, at - pos));
        pos = at + separator.size();
    }
    return pieces;
}

std::string trimText(std::string_view text) {
    // Each pass removes one space of either kind, so a mixed run such as ASCII space, ideographic
    // space, ASCII space is trimmed entirely.
    for (;;) {
        if (text.starts_with(' '))
            text.remove_prefix(1);
        else if (text.starts_with(ideographicSpace))
            text.remove_prefix(ideographicSpace.size());
        else
            break;
    }
    for (;;) {
        if (text.ends_with(' '))
            text.remove_suffix(1);
        else if (text.ends_with(ideographicSpace))
            text.remove_suffix(ideographicSpace.size());
        else
            break;
    }
    return std::string(text);
}

std::string removeSpaces(std::string_view text) {
    return replaceAll(replaceAll(text, " ", ""), ideographicSpace, "");
}

} // namespace caskwell
