#pragma once
// List files: one item a line, title||offerId||price||address, GBK, CR LF.

#include "job/item_list.h"
#include "result/result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The entries of a list file's bytes, read as GBK, or as UTF-8 when they carry its byte-order
// mark or are valid UTF-8 but no GBK. A line that does not split into exactly four pieces at
// "||" is skipped (a final empty piece does not count, so a line ending in "||" is skipped), and
// so is a line whose second piece is no offer id.
std::vector<ItemEntry> parseListFile(std::string_view bytes);

// Why a line with text gives no item.
enum class ListLineFault {
    NotFourPieces, // not exactly four pieces at "||"
    NoOfferId,     // the id piece is not digits only
};

// A line of a list file that gives no item: its number (from 1), why, and its text.
struct UnreadLine {
    std::size_t number = 0;
    ListLineFault fault = ListLineFault::NotFourPieces;
    std::string text;

    bool operator==(const UnreadLine&) const = default;
};

// "列表第 3 行无法读取（ID 不是数字）：" + the line's text.
std::string unreadLineMessage(const UnreadLine& line);

// Why a file is not taken as a list.
enum class ListFileProblem {
    None,
    NotGbkText, // binary, or bytes that are neither GBK nor UTF-8
    NoValidRow, // lines, but none of them an item
};

// A list file as the import reads it.
struct ListFileImport {
    std::vector<ItemEntry> entries;
    std::vector<UnreadLine> unreadLines; // lines with text that are no item
    ListFileProblem problem = ListFileProblem::None;
};

// The bytes read as a list: refused (no entries) when they are no text (NotGbkText), or when they
// hold lines but no valid one. An empty file is an empty list.
ListFileImport readListFile(std::string_view bytes);

// "列表文件不是有效的宝贝列表：" + path and the problem in words.
std::string listFileRefusal(std::string_view path, ListFileProblem problem);

// The bytes of a list file: every entry's line with CR LF, leading ASCII and ideographic spaces
// removed from the start of the whole text, in GBK. "||", CR and LF inside a title or price
// become a space, so that every line reads back as its entry.
std::string listFileBytes(const std::vector<ItemEntry>& entries);

// Reads a list file. Fails when it cannot be read, or with listFileRefusal() when it is no list.
Result<ListFileImport> importListFile(const std::string& path);

// Replaces a list file's content at once (a temporary file renamed into place), so a failure
// never leaves half a list.
Result<void> exportListFile(const std::string& path, const std::vector<ItemEntry>& entries);

// The bytes of a list file less the lines of `copied`: a line that reads as an entry equal to one
// of `copied` goes (one line for each of them); every other line (blank, unreadable, or an item
// that was not copied) stays byte for byte, and so does a byte-order mark.
std::string listBytesWithout(std::string_view bytes, const std::vector<ItemEntry>& copied);

// Takes the lines of `copied` out of the list file at `path` as listBytesWithout does, reading
// the file as it is now and replacing it at once. Fails when it cannot be read or written.
Result<void> removeFromListFile(const std::string& path, const std::vector<ItemEntry>& copied);

} // namespace caskwell
