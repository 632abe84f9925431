/*
 * Splits delimited text into records of fields in one pass, and keeps for each field the span of
 * raw characters it came from, so a caller can splice a new value into that place.
 * delimitedRecords drops the spans, and delimitedField writes a value back in the same quoting
 * form. A quote opens a quoted stretch only when the field has no content yet; anywhere else it is
 * an ordinary character.
 */
#include "check/delimited_records.h"

#include "text/text_search.h"

namespace caskwell {

std::vector<PlacedRecord> placedRecords(std::string_view text, char separator) {
    std::vector<PlacedRecord> records;
    PlacedRecord record;
    std::string field;
    std::size_t fieldBegin = 0;
    bool fieldStarted = false; // the current record has a field, even an empty one
    std::size_t i = 0;
    const auto endField = [&](std::size_t end) {
        record.fields.push_back(std::move(field));
        record.places.push_back({fieldBegin, end});
        field.clear();
    };
    const auto endRecord = [&](std::size_t end) {
        // A record is kept only if it has a separator or some content, so an empty line gives
        // none, while a line holding just "," gives two empty fields.
        if (fieldStarted || !field.empty()) {
            endField(end);
            records.push_back(std::move(record));
        }
        record = {};
        field.clear();
        fieldStarted = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && field.empty()) {
            // A quoted stretch: up to a quote that is not doubled.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(text[i++]);
            }
            fieldStarted = true;
            continue;
        }
        if (c == separator) {
            endField(i);
            fieldStarted = true;
            // The next field's place starts just after the separator, so a quoted field's place
            // includes its quotes.
            fieldBegin = ++i;
            continue;
        }
        // A lone "\r" that is not followed by "\n" stays part of the field.
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            endRecord(i);
            i += c == '\r' ? 2 : 1;
            fieldBegin = i;
            continue;
        }
        field.push_back(c);
        ++i;
    }
    endRecord(text.size());
    return records;
}

std::vector<DelimitedRecord> delimitedRecords(std::string_view text, char separator) {
    std::vector<DelimitedRecord> records;
    for (PlacedRecord& record : placedRecords(text, separator))
        records.push_back(std::move(record.fields));
    return records;
}

std::string delimitedField(std::string_view value, char separator, bool quoted) {
    if (!quoted &&
        value.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(value);
    return "\"" + replaceAll(value, "\"", "\"\"") + "\"";
}

} // namespace caskwell
