#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The title with every brand and banned word removed, ASCII letter case ignored. The words are
// `brandWords` in their order, then the brand values of the item's category found in
// `catalogueText` that are longer than 2 GBK bytes; a value holding the catalogue's escaped slash
// "\/" also gives its two halves.
std::string cleanTitle(std::string_view title, std::string_view catalogueText,
                       const std::vector<std::string>& brandWords);

} // namespace caskwell
