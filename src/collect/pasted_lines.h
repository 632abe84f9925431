#pragma once
// Item addresses pasted one a line into the multi-address window, kept as `PastedLines` for the
// single-item collection.

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The lines of a confirmed paste: one leading and one trailing CR LF removed, then every line
// feed followed by white space up to a carriage return removed, so runs of blank lines between
// two addresses shrink to one line break.
std::string normaliseLines(std::string_view text);

// The number of lines as the window counts them: line feeds plus one.
int lineCount(std::string_view text);

// The window's line-count label, "当前共：[n]行".
std::string lineCountLabel(std::string_view text);

// The addresses single-item collection downloads: as many as lineCount counts, each the piece
// of the pasted lines split at CR LF, trimmed, and empty beyond the last piece.
std::vector<std::string> pastedAddresses(std::string_view pastedLines);

// What "确定保存" leaves: the new pasted lines, and the main window's address box, which shows
// "已粘贴多行地址" when lines were pasted and otherwise keeps its text.
struct PasteConfirmation {
    std::string pastedLines;
    std::string addressBox;
};
PasteConfirmation confirmPastedLines(std::string_view boxText, std::string_view addressBox);

} // namespace caskwell
