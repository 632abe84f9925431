/*
 * Builds literal patterns and exact text runs for searching a property catalogue. escapeForPattern
 * escapes text for a pattern, and salePropertyForm reports which of four fixed flag combinations
 * the catalogue holds for a named sale property.
 */
#include "engine/catalogue/catalogue_patterns.h"

#include "text/regex_escape.h"
#include "text/text_search.h"

#include <array>
#include <utility>

namespace caskwell {

namespace {

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

} // namespace

// Where the escaped text holds \/, it becomes \\\/, a pattern for a backslash followed by a slash,
// which is how the catalogue writes "/".
std::string escapeForPattern(std::string_view text) {
    return replaceAll(regexEscape(text), "\\/", "\\\\\\/");
}

std::optional<int> salePropertyForm(std::string_view catalogueText, std::string_view name,
                                    bool colour) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> forms = {{
        {"true", "false"},
        {"false", "false"},
        {"true", "true"},
        {"false", "true"},
    }};
    // The runs are tried in array order and the first hit wins, so one name listed under several
    // forms reports the lowest index.
    for (std::size_t form = 0; form < forms.size(); ++form) {
        const auto& [input, must] = forms[form];
        const std::string run = joined(
            {R"("is_color_prop":)", colour ? "true" : "false",
             R"(,"is_enum_prop":true,"is_input_prop":)", input,
             R"(,"is_item_prop":false,"is_key_prop":false,"is_sale_prop":true,"multi":true,"must":)",
             must, R"(,"name":")", name, R"(")"});
        if (contains(catalogueText, run))
            return static_cast<int>(form);
    }
    return std::nullopt;
}

} // namespace caskwell
