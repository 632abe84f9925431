/*
 * Maps the header's column names to their positions so that a row's fields can be read by name. A
 * name missing from the header, or a row shorter than the header, gives an empty field rather than
 * an error.
 */
#include "check/row_columns.h"

namespace caskwell {

RowColumns::RowColumns(const DelimitedRecord& names) : count_(names.size()) {
    for (std::size_t i = 0; i < names.size(); ++i)
        index_.emplace(names[i], i); // the first column of a name counts
}

std::string_view RowColumns::field(const DelimitedRecord& row, std::string_view column) const {
    const std::optional<std::size_t> at = index(column);
    if (!at || *at >= row.size())
        return {};
    return row[*at];
}

std::optional<std::size_t> RowColumns::index(std::string_view column) const {
    const auto found = index_.find(column);
    if (found == index_.end())
        return std::nullopt;
    return found->second;
}

} // namespace caskwell
