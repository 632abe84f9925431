/*
 * Indexes a catalogue's sale properties in one pass, so that asking for a property's form does not
 * search the whole text again. The constructor scans every "is_color_prop" key and reads the fixed
 * key sequence salePropertyForm looks for. It records, for each colour flag and name, a bit per
 * form found. form reads that index, or falls back to salePropertyForm for names the scan cannot
 * represent.
 */
#include "engine/catalogue/sale_property_index.h"

#include "engine/catalogue/catalogue_patterns.h"
#include "text/text_search.h"

namespace caskwell {

namespace {

constexpr std::string_view colourKey = R"("is_color_prop":)";

// Reads `word` ("true" or "false") at `at` and moves past it.
std::optional<bool> readFlag(std::string_view text, std::size_t& at) {
    for (const bool value : {true, false}) {
        const std::string_view word = value ? "true" : "false";
        if (text.substr(at).starts_with(word)) {
            at += word.size();
            return value;
        }
    }
    return std::nullopt;
}

bool readText(std::string_view text, std::size_t& at, std::string_view expected) {
    if (!text.substr(at).starts_with(expected))
        return false;
    at += expected.size();
    return true;
}

// The form number salePropertyForm gives to an input flag and a must flag.
int formOf(bool input, bool must) {
    // Input true and must false give 0, false and false give 1, true and true give 2, false and
    // true give 3. This is the order of salePropertyForm's array.
    return (must ? 2 : 0) + (input ? 0 : 1);
}

} // namespace

SalePropertyIndex::SalePropertyIndex(std::string_view catalogueText)
    : catalogueText_(catalogueText) {
    for (std::size_t found = findText(catalogueText, colourKey); found != std::string_view::npos;
         found = findText(catalogueText, colourKey, found + 1)) {
        std::size_t at = found + colourKey.size();
        const std::optional<bool> colour = readFlag(catalogueText, at);
        if (!colour || !readText(catalogueText, at, R"(,"is_enum_prop":true,"is_input_prop":)"))
            continue;
        const std::optional<bool> input = readFlag(catalogueText, at);
        if (!input || !readText(catalogueText, at,
                                R"(,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,)"
                                R"("multi":true,"must":)"))
            continue;
        const std::optional<bool> must = readFlag(catalogueText, at);
        if (!must || !readText(catalogueText, at, R"(,"name":")"))
            continue;
        // The name ends at the next quote, so an escaped quote inside a catalogue name cuts it
        // short. form avoids the index for such names.
        const std::size_t end = catalogueText.find('"', at);
        if (end == std::string_view::npos)
            continue;
        // Forms are OR-ed together, so a name seen with several flag combinations keeps every bit.
        forms_[*colour ? 1 : 0][std::string(catalogueText.substr(at, end - at))] |=
            1u << formOf(*input, *must);
    }
}

std::optional<int> SalePropertyIndex::form(std::string_view name, bool colour) const {
    // A name with a quote or backslash could also match inside an escaped catalogue name;
    // those rare names take the search.
    if (name.find_first_of("\"\\") != std::string_view::npos)
        return salePropertyForm(catalogueText_, name, colour);
    const auto& forms = forms_[colour ? 1 : 0];
    const auto found = forms.find(name);
    if (found == forms.end())
        return std::nullopt;
    // The lowest set bit is the form salePropertyForm would hit first. For example, mask 0b1010
    // gives form 1.
    for (int form = 0; form < 4; ++form)
        if (found->second & (1u << form))
            return form;
    return std::nullopt;
}

} // namespace caskwell
