#pragma once
// Finding text between, before and after markers. Positions are byte offsets into UTF-8 text.

#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

// Offset of `needle` in `text` at or after `from`, npos when absent. `ignoreCase` folds ASCII
// letters only, as the marketplaces' markers are ASCII.
std::size_t findText(std::string_view text, std::string_view needle, std::size_t from = 0,
                     bool ignoreCase = false);

// The text after the first `left` (searched from `start`) up to the next `right`; empty when
// either is missing. The token "#引号" in a marker stands for a double quote.
std::string textBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::size_t start = 0, bool ignoreCase = false);

// The text before the first `separator`; empty when it does not occur.
std::string textBefore(std::string_view text, std::string_view separator);

// The text after the last `separator`; empty when it does not occur or ends the text.
std::string textAfterLast(std::string_view text, std::string_view separator);

// `text` with every occurrence of `from` replaced by `to` (case-sensitive).
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// `text` with every occurrence of `from` replaced by `to`, ASCII letter case ignored.
std::string replaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);

// ASCII letters folded to lower case, every other byte kept.
std::string lowerAscii(std::string_view text);

// Whether two texts are equal with ASCII letter case ignored.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Whether `text` contains `needle` (case-sensitive).
inline bool contains(std::string_view text, std::string_view needle) {
    return findText(text, needle) != std::string_view::npos;
}

} // namespace caskwell
