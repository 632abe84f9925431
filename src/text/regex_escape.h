#pragma once
// Putting text from a page, an answer or a catalogue into a pattern: it must match itself only,
// whatever characters it holds.

#include <string>
#include <string_view>

namespace caskwell {

// `text` made literal for a pattern: a backslash before every character a pattern gives a
// meaning to ("\\", "^", "$", ".", "|", "?", "*", "+", "(", ")", "[", "]", "{", "}") and before
// "/". Letters, digits and every other character stay as they are.
std::string regexEscape(std::string_view text);

} // namespace caskwell
