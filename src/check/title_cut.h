#pragma once
// A title cut to the length the listing program takes, without cutting a word in half.

#include <cstddef>
#include <string>
#include <string_view>

namespace caskwell {

// `title` cut to at most `maxBytes` code page 936 bytes at a character boundary; where a space
// or a punctuation mark starts within the last 10 of those bytes, the cut is made at the last
// of them (a closing bracket stays, anything else goes), so no word is cut in half. Spaces left
// at the end are removed. A title within the limit comes back as it is.
std::string cutTitle(std::string_view title, std::size_t maxBytes);

} // namespace caskwell
