#pragma once
// "用EXCEL打开宝贝列表": the work list as a spreadsheet, every cell in text format. Row 1 holds
// the headers "宝贝名称", "宝贝价格", "宝贝地址", "id"; each list row follows in the list's column
// order.

#include "job/item_list.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace caskwell {

// Writes the sheet to `file`, replacing it; `afterRow` runs after each list row. False when the
// file could not be written.
bool writeItemSheet(const std::filesystem::path& file, const std::vector<ItemEntry>& entries,
                    const std::function<void()>& afterRow = {});

} // namespace caskwell
