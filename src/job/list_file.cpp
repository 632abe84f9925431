#include "job/list_file.h"

#include "files/file_read.h"
#include "files/file_replace.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "text/text_split.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace caskwell {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// The text of a list file, or nothing when it is no text: control bytes other than tab and line
// ends, or bytes that read neither as GBK nor as UTF-8. GBK comes first: many GBK texts are valid
// UTF-8 as well (女鞋 is C5 AE D0 AC), so UTF-8 is taken only with its byte-order mark, or when
// the bytes are valid UTF-8 but no GBK.
std::optional<std::string> listText(std::string_view bytes) {
    const bool controls = std::ranges::any_of(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
    if (controls)
        return std::nullopt;
    if (bytes.starts_with(utf8Mark) && isValidUtf8(bytes))
        return std::string(bytes.substr(utf8Mark.size()));
    std::string gbk = fromGbk(bytes);
    if (!contains(gbk, "\xEF\xBF\xBD"))
        return gbk;
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return std::nullopt;
}

// A title or price as one piece of its line.
std::string listField(std::string_view text) {
    return replaceAll(replaceAll(replaceAll(text, "||", " "), "\r", " "), "\n", " ");
}

std::vector<ItemEntry> entriesOf(std::string_view text) {
    std::vector<ItemEntry> entries;
    for (std::string_view line : splitText(text, "\n")) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::vector<std::string> pieces = splitText(line, "||");
        if (pieces.size() != 4)
            continue;
        entries.push_back({pieces[0], pieces[2], pieces[3], pieces[1]});
    }
    return entries;
}

} // namespace

std::vector<ItemEntry> parseListFile(std::string_view bytes) {
    const std::optional<std::string> text = listText(bytes);
    return entriesOf(text ? *text : fromGbk(bytes));
}

ListFileImport readListFile(std::string_view bytes) {
    ListFileImport read;
    const std::optional<std::string> text = listText(bytes);
    if (!text) {
        read.problem = ListFileProblem::NotGbkText;
        return read;
    }
    read.entries = entriesOf(*text);
    std::size_t lines = 0;
    for (const std::string& line : splitText(*text, "\n"))
        if (!trimText(replaceAll(line, "\r", "")).empty())
            ++lines;
    read.skippedLines = lines - std::min(lines, read.entries.size());
    if (read.entries.empty() && lines > 0)
        read.problem = ListFileProblem::NoValidRow;
    return read;
}

std::string listFileRefusal(std::string_view path, ListFileProblem problem) {
    const std::string_view why =
        problem == ListFileProblem::NotGbkText ? "不是GBK文本" : "没有一行是宝贝";
    return "列表文件不是有效的宝贝列表：" + std::string(path) + "（" + std::string(why) + "）";
}

std::string listFileBytes(const std::vector<ItemEntry>& entries) {
    std::string text;
    for (const ItemEntry& e : entries)
        text += listField(e.title) + "||" + e.offerId + "||" + listField(e.price) + "||" +
                e.address + "\r\n";
    // Only the start can hold spaces: the text ends with a line break.
    return toGbk(trimText(text));
}

Result<ListFileImport> importListFile(const std::string& path) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return Failure{"无法读取列表文件：" + path};
    ListFileImport read = readListFile(*bytes);
    if (read.problem != ListFileProblem::None)
        return Failure{listFileRefusal(path, read.problem)};
    return read;
}

Result<void> exportListFile(const std::string& path, const std::vector<ItemEntry>& entries) {
    if (!replaceFileContent(path, listFileBytes(entries)))
        return Failure{"无法写入列表文件：" + path};
    return {};
}

} // namespace caskwell
