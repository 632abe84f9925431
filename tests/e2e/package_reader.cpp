/*
 * Turns package bytes back into rows: the GBK bytes become UTF-8, csvRecords splits them, and
 * taobaoRows keys each record from the fourth on by the second record's names; rowOf finds a row
 * by num_id.
 */
#include "e2e/package_reader.h"

#include "text/gbk_codec.h"

namespace caskwell::testing {

std::vector<std::vector<std::string>> csvRecords(std::string_view text) {
    // Starts with one record of one empty field, so empty text gives a single record holding an
    // empty string.
    std::vector<std::vector<std::string>> records(1);
    std::vector<std::string>* record = &records.back();
    record->emplace_back();
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                record->back().push_back(text[++i]);
            else if (c == '"')
                quoted = false;
            else
                record->back().push_back(c);
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record->emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            if (i + 1 < text.size()) {
                record = &records.emplace_back();
                record->emplace_back();
            }
        } else {
            record->back().push_back(c);
        }
    }
    return records;
}

std::vector<PackageRow> taobaoRows(std::string_view packageBytes) {
    const std::vector<std::vector<std::string>> records = csvRecords(fromGbk(packageBytes));
    std::vector<PackageRow> rows;
    if (records.size() < 3)
        return rows;
    const std::vector<std::string>& names = records[1];
    // Records 0 and 2 are skipped; fields past the names are dropped, while "#fields" keeps the
    // real count.
    for (std::size_t r = 3; r < records.size(); ++r) {
        PackageRow row;
        for (std::size_t f = 0; f < records[r].size() && f < names.size(); ++f)
            row[names[f]] = records[r][f];
        row["#fields"] = std::to_string(records[r].size());
        rows.push_back(std::move(row));
    }
    return rows;
}

PackageRow rowOf(const std::vector<PackageRow>& rows, std::string_view offerId) {
    for (const PackageRow& row : rows)
        if (row.at("num_id") == offerId)
            return row;
    return {};
}

} // namespace caskwell::testing
