#pragma once
// Splitting and trimming as the marketplaces' texts need them.

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The pieces between separators. An empty text gives no pieces, adjacent separators give an
// empty piece, and a separator at the very end gives no final empty piece.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// Leading and trailing ASCII spaces and ideographic spaces (U+3000) removed; tabs and line
// breaks stay.
std::string trimText(std::string_view text);

// Every ASCII and ideographic space removed, wherever it stands.
std::string removeSpaces(std::string_view text);

} // namespace caskwell
