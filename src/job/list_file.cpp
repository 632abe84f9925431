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

// How a list file's bytes are read: the byte-order mark they begin with, and the encoding of the
// rest.
struct ListCoding {
    std::size_t markSize = 0;
    bool utf8 = false;
};

// The coding of a list file, or nothing when it is no text: control bytes other than tab and line
// ends, or bytes that read neither as GBK nor as UTF-8. GBK comes first: many GBK texts are valid
// UTF-8 as well (女鞋 is C5 AE D0 AC), so UTF-8 is taken only with its byte-order mark, or when
// the bytes are valid UTF-8 but no GBK.
std::optional<ListCoding> listCoding(std::string_view bytes) {
    const bool controls = std::ranges::any_of(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
    if (controls)
        return std::nullopt;
    if (bytes.starts_with(utf8Mark) && isValidUtf8(bytes))
        return ListCoding{utf8Mark.size(), true};
    if (!contains(fromGbk(bytes), "\xEF\xBF\xBD"))
        return ListCoding{};
    if (isValidUtf8(bytes))
        return ListCoding{0, true};
    return std::nullopt;
}

// A title or price as one piece of its line.
std::string listField(std::string_view text) {
    return replaceAll(replaceAll(replaceAll(text, "||", " "), "\r", " "), "\n", " ");
}

// One line of a list file: its bytes with their line end, its text, and the entry it gives or
// why it gives none (neither for a blank line).
struct ListLine {
    std::string_view bytes;
    std::string text;
    std::optional<ItemEntry> entry;
    std::optional<ListLineFault> fault;
};

ListLine readLine(std::string_view bytes, const ListCoding& coding) {
    std::string_view content = bytes;
    if (content.ends_with('\n'))
        content.remove_suffix(1);
    if (content.ends_with('\r'))
        content.remove_suffix(1);
    ListLine line{bytes, coding.utf8 ? std::string(content) : fromGbk(content), {}, {}};
    const std::vector<std::string> pieces = splitText(line.text, "||");
    if (pieces.size() != 4) {
        if (!trimText(replaceAll(line.text, "\r", "")).empty())
            line.fault = ListLineFault::NotFourPieces;
    } else if (!isOfferId(pieces[1])) {
        line.fault = ListLineFault::NoOfferId;
    } else {
        line.entry = ItemEntry{pieces[0], pieces[2], pieces[3], pieces[1]};
    }
    return line;
}

// The lines after the byte-order mark, each with its line end.
std::vector<ListLine> listLines(std::string_view bytes, const ListCoding& coding) {
    std::vector<ListLine> lines;
    bytes.remove_prefix(coding.markSize);
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        lines.push_back(readLine(bytes.substr(0, end), coding));
        bytes.remove_prefix(end);
    }
    return lines;
}

} // namespace

std::vector<ItemEntry> parseListFile(std::string_view bytes) {
    std::vector<ItemEntry> entries;
    for (ListLine& line : listLines(bytes, listCoding(bytes).value_or(ListCoding{})))
        if (line.entry)
            entries.push_back(std::move(*line.entry));
    return entries;
}

std::string unreadLineMessage(const UnreadLine& line) {
    const std::string_view why =
        line.fault == ListLineFault::NoOfferId ? "ID 不是数字" : "不是用“||”分开的四段";
    return "列表第 " + std::to_string(line.number) + " 行无法读取（" + std::string(why) + "）：" +
           line.text;
}

ListFileImport readListFile(std::string_view bytes) {
    ListFileImport read;
    const std::optional<ListCoding> coding = listCoding(bytes);
    if (!coding) {
        read.problem = ListFileProblem::NotGbkText;
        return read;
    }
    std::size_t number = 0;
    for (ListLine& line : listLines(bytes, *coding)) {
        ++number;
        if (line.entry)
            read.entries.push_back(std::move(*line.entry));
        else if (line.fault)
            read.unreadLines.push_back({number, *line.fault, std::move(line.text)});
    }
    if (read.entries.empty() && !read.unreadLines.empty())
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

std::string listBytesWithout(std::string_view bytes, const std::vector<ItemEntry>& copied) {
    const ListCoding coding = listCoding(bytes).value_or(ListCoding{});
    std::vector<ItemEntry> toRemove = copied;
    std::string kept(bytes.substr(0, coding.markSize));
    for (const ListLine& line : listLines(bytes, coding)) {
        if (line.entry) {
            if (const auto found = std::ranges::find(toRemove, *line.entry);
                found != toRemove.end()) {
                toRemove.erase(found);
                continue;
            }
        }
        kept += line.bytes;
    }
    return kept;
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

Result<void> removeFromListFile(const std::string& path, const std::vector<ItemEntry>& copied) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return Failure{"无法读取列表文件：" + path};
    if (!replaceFileContent(path, listBytesWithout(*bytes, copied)))
        return Failure{"无法写入列表文件：" + path};
    return {};
}

} // namespace caskwell
