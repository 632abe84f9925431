#pragma once
// Making text literal for the catalogue rules attribute mapping runs over a property catalogue,
// and the sale-property test.
// A catalogue is compact JSON whose property objects run "is_color_prop" … "must", "name",
// "parent_pid", "parent_vid", "pid", and whose value objects end with "name_alias", "pid",
// "prop_name", "sort_order", "status", "vid"; a "/" inside a name is written "\/".

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

// `text` made literal for a pattern over the catalogue: every special character escaped, and
// "/" written as a pattern for the catalogue's "\/".
std::string escapeForPattern(std::string_view text);

// Which form of the sale-property test the catalogue holds for the property named `name`,
// trying the forms in order (0: input and optional, 1: not input and optional, 2: input and
// required, 3: not input and required); nothing when it is no sale property of that kind.
// `colour` picks the colour properties instead of the others. The search is case-sensitive.
std::optional<int> salePropertyForm(std::string_view catalogueText, std::string_view name,
                                    bool colour);

} // namespace caskwell
