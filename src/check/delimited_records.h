#pragma once
// Reading the rows of a package as its importer does: fields split at a separator, records at a
// line end, both only outside quotes; a quoted field's doubled quotes stand for one.

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

using DelimitedRecord = std::vector<std::string>;

// The records of `text`. A record ends at "\r\n" or "\n" outside quotes; an empty line gives no
// record. A quote that is never closed runs to the end of the text.
std::vector<DelimitedRecord> delimitedRecords(std::string_view text, char separator);

} // namespace caskwell
