/*
 * Creates the workbook at `file` with one worksheet and one text-format ("@") style, and writes
 * every cell with that style so values such as ids and prices stay as typed text. Headers go in
 * row 0 and the entries follow from row 1 in list order.
 */
#include "app/spreadsheet_export.h"

#include <xlsxwriter.h>

#include <array>
#include <string>

namespace caskwell {

bool writeItemSheet(const std::filesystem::path& file, const std::vector<ItemEntry>& entries,
                    const std::function<void()>& afterRow) {
    lxw_workbook* workbook = workbook_new(file.c_str());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format(text, "@");

    const auto writeRow = [&](lxw_row_t row, const std::array<const std::string*, 4>& cells) {
        for (lxw_col_t column = 0; column < cells.size(); ++column)
            worksheet_write_string(sheet, row, column, cells[column]->c_str(), text);
    };
    const std::array<std::string, 4> headers{"宝贝名称", "宝贝价格", "宝贝地址", "id"};
    writeRow(0, {&headers[0], &headers[1], &headers[2], &headers[3]});
    lxw_row_t row = 1;
    for (const ItemEntry& entry : entries) {
        writeRow(row++, {&entry.title, &entry.price, &entry.address, &entry.offerId});
        if (afterRow)
            afterRow();
    }
    // The file is only put together and written when the workbook is closed, so a failure to write
    // shows up here and not in the cell calls.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

} // namespace caskwell
