#pragma once
// The raw SKU list while its value names are turned into ids: entries of price ":" quantity
// "::" and one or two value names each followed by ";" (in a two-level entry the second value
// follows "::" and the first follows ";").

#include <string>
#include <string_view>

namespace caskwell {

// Every `value` of the list replaced by `replacement`, letter case ignored. The value is
// looked for after ":" when it occurs there anywhere (case-sensitive), else after ";".
void replaceSkuValue(std::string& skuText, std::string_view value, std::string_view replacement);

// Every sale-attribute picture entry of `value` made to show `replacement`, letter case ignored.
void replacePictureValue(std::string& picture, std::string_view value,
                         std::string_view replacement);

// The value name that marks a value for removal from the list.
inline constexpr std::string_view removedSkuValue = "aaaa";

// The skuProps of the finished list: values marked for removal dropped with their separator,
// and, when every entry has a single value, later entries that end with the same value as an
// earlier one dropped. Each piece followed by ";".
std::string finishSkuProps(std::string_view skuText);

} // namespace caskwell
