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

// Where a field stands in the text: its raw characters, quotes included.
struct FieldPlace {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A record with the place of each of its fields, so that a field can be replaced in the text.
struct PlacedRecord {
    DelimitedRecord fields;
    std::vector<FieldPlace> places; // one per field
};

std::vector<PlacedRecord> placedRecords(std::string_view text, char separator);

// `value` as a field of a record: enclosed in quotes, with its quotes doubled, when `quoted` or
// when it holds the separator, a quote or a line end; as it is otherwise.
std::string delimitedField(std::string_view value, char separator, bool quoted);

} // namespace caskwell
