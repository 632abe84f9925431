/*
 * Edits the SKU and picture texts by swapping whole values between separators, then turns the SKU
 * text into the final skuProps, dropping values marked as removed and, in a single-value list,
 * repeated values.
 */
#include "engine/catalog/sku_list.h"

#include "text/text_search.h"
#include "text/text_split.h"

#include <vector>

namespace caskwell {

namespace {

std::string join(std::string_view before, std::string_view middle, std::string_view after) {
    std::string out(before);
    out.append(middle).append(after);
    return out;
}

// A list of pieces whose second piece holds "::" has a single value per entry; in a two-level
// list the second piece is the first value of the first entry.
void removeRepeatedValues(std::vector<std::string>& pieces) {
    const std::size_t counted = pieces.size();
    for (std::size_t d = 1; d <= counted; ++d) {
        // The size is checked again each round because erasures shrink the list.
        if (pieces.size() < 2 || !contains(pieces[1], "::") || d > pieces.size())
            break;
        const std::string kept = textAfterLast(pieces[d - 1], "::");
        // Pieces are erased from the end back, so indices still to check do not shift;
        // ["a::1","b::1","c::2"] leaves ["a::1","c::2"].
        for (std::size_t e = pieces.size(); e > d; --e)
            if (textAfterLast(pieces[e - 1], "::") == kept)
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(e - 1));
    }
}

} // namespace

void replaceSkuValue(std::string& skuText, std::string_view value, std::string_view replacement) {
    // A value standing after ":" is replaced in that form; otherwise only its ";value;" form is,
    // so only whole values between separators are touched.
    const std::string_view separator = contains(skuText, join(":", value, ";")) ? ":" : ";";
    skuText = replaceAllIgnoreCase(skuText, join(separator, value, ";"),
                                   join(separator, replacement, ";"));
}

void replacePictureValue(std::string& picture, std::string_view value,
                         std::string_view replacement) {
    picture = replaceAllIgnoreCase(picture, join(":", value, "|;"), join(":", replacement, "|;"));
}

std::string finishSkuProps(std::string_view skuText) {
    std::string text = replaceAll(skuText, join(":", removedSkuValue, ";"), ":");
    text = replaceAll(text, join(";", removedSkuValue, ";"), ";");
    std::vector<std::string> pieces = splitText(text, ";");
    removeRepeatedValues(pieces);
    std::string skuProps;
    for (const std::string& piece : pieces)
        skuProps.append(piece).append(";");
    return skuProps;
}

} // namespace caskwell
