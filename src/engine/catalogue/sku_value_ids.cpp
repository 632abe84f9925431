#include "engine/catalogue/sku_value_ids.h"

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
        if (pieces.size() < 2 || !contains(pieces[1], "::") || d > pieces.size())
            break;
        const std::string kept = textAfterLast(pieces[d - 1], "::");
        for (std::size_t e = pieces.size(); e > d; --e)
            if (textAfterLast(pieces[e - 1], "::") == kept)
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(e - 1));
    }
}

// Drops every SKU none of whose values is a sale value. Removing the marker alone would leave
// "price:quantity::" and glue the next SKU onto it.
std::string withoutUnsellableEntries(std::string_view skuText) {
    std::vector<std::vector<std::string>> entries; // an entry: its head piece, then its tails
    for (std::string& piece : splitText(skuText, ";")) {
        if (entries.empty() || contains(piece, "::"))
            entries.emplace_back();
        entries.back().push_back(std::move(piece));
    }
    std::string kept;
    for (const std::vector<std::string>& pieces : entries) {
        bool sellable = !contains(pieces.front(), "::");
        sellable = sellable || textAfterLast(pieces.front(), "::") != removedSkuValue;
        for (std::size_t i = 1; i < pieces.size(); ++i)
            sellable = sellable || pieces[i] != removedSkuValue;
        if (sellable)
            for (const std::string& piece : pieces)
                kept.append(piece).append(";");
    }
    return kept;
}

} // namespace

void replaceSkuValue(std::string& skuText, std::string_view value, std::string_view replacement) {
    const std::string_view separator = contains(skuText, join(":", value, ";")) ? ":" : ";";
    skuText = replaceAllIgnoreCase(skuText, join(separator, value, ";"),
                                   join(separator, replacement, ";"));
}

void replacePictureValue(std::string& picture, std::string_view value,
                         std::string_view replacement) {
    picture = replaceAllIgnoreCase(picture, join(":", value, "|;"), join(":", replacement, "|;"));
}

std::string finishSkuProps(std::string_view skuText) {
    std::string text = withoutUnsellableEntries(skuText);
    text = replaceAll(text, join(":", removedSkuValue, ";"), ":");
    text = replaceAll(text, join(";", removedSkuValue, ";"), ";");
    std::vector<std::string> pieces = splitText(text, ";");
    removeRepeatedValues(pieces);
    std::string skuProps;
    for (const std::string& piece : pieces)
        skuProps.append(piece).append(";");
    return skuProps;
}

} // namespace caskwell
