#pragma once
// The fields of a package row by the column names of the package's header line.

#include "check/delimited_records.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

class RowColumns {
public:
    explicit RowColumns(const DelimitedRecord& names);

    std::size_t count() const { return count_; }
    // The row's field of the named column; empty when the header or the row has no such field.
    std::string_view field(const DelimitedRecord& row, std::string_view column) const;
    // The position of the named column; nothing when the header has no such column.
    std::optional<std::size_t> index(std::string_view column) const;

private:
    std::map<std::string, std::size_t, std::less<>> index_;
    std::size_t count_;
};

} // namespace caskwell
