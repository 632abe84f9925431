/*
 * Appends fields to one row, putting the separator before each field but the first.
 */
#include "package/row_builder.h"

#include "text/text_search.h"

namespace caskwell {

void RowBuilder::startField() {
    // An empty first value still counts as a field: bare("").bare("x") with a tab gives "\tx".
    if (!empty_)
        row_.push_back(separator_);
    empty_ = false;
}

RowBuilder& RowBuilder::bare(std::string_view value) {
    startField();
    row_.append(value);
    return *this;
}

RowBuilder& RowBuilder::quoted(std::string_view value) {
    startField();
    row_.append(quotePlaceholder).append(value).append(quotePlaceholder);
    return *this;
}

std::string resolveQuotePlaceholders(std::string_view packageText) {
    return replaceAll(packageText, quotePlaceholder, "\"");
}

} // namespace caskwell
