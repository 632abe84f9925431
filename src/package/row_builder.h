#pragma once
// Package rows are built with a placeholder for every quote that encloses a field; the quotes
// become real only when the package is written, over the whole text at once.

#include <string>
#include <string_view>

namespace caskwell {

inline constexpr std::string_view quotePlaceholder = "|*|";

// Builds one row: fields joined by `separator`, a quoted field enclosed in placeholders, its
// content taken as it is (the filling code has already doubled inner quotes where needed).
class RowBuilder {
public:
    explicit RowBuilder(char separator) : separator_(separator) {}

    RowBuilder& bare(std::string_view value);
    RowBuilder& quoted(std::string_view value);

    // The row with its "\r\n" line end.
    std::string finish() const { return row_ + "\r\n"; }

private:
    void startField();

    char separator_;
    std::string row_;
    bool empty_ = true;
};

// `packageText` with every quote placeholder turned into a double quote.
std::string resolveQuotePlaceholders(std::string_view packageText);

} // namespace caskwell
