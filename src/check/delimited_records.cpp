#include "check/delimited_records.h"

namespace caskwell {

std::vector<DelimitedRecord> delimitedRecords(std::string_view text, char separator) {
    std::vector<DelimitedRecord> records;
    DelimitedRecord record;
    std::string field;
    bool fieldStarted = false; // the current record has a field, even an empty one
    std::size_t i = 0;
    const auto endRecord = [&] {
        if (fieldStarted || !field.empty()) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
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
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
            ++i;
            continue;
        }
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r' ? 2 : 1;
            endRecord();
            continue;
        }
        field.push_back(c);
        ++i;
    }
    endRecord();
    return records;
}

} // namespace caskwell
