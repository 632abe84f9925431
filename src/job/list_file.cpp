#include "job/list_file.h"

#include "files/file_read.h"
#include "text/gbk_codec.h"
#include "text/text_split.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace caskwell {

std::vector<ItemEntry> parseListFile(std::string_view bytes) {
    std::vector<ItemEntry> entries;
    const std::string text = fromGbk(bytes);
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

std::string listFileBytes(const std::vector<ItemEntry>& entries) {
    std::string text;
    for (const ItemEntry& e : entries)
        text += e.title + "||" + e.offerId + "||" + e.price + "||" + e.address + "\r\n";
    // Only the start can hold spaces: the text ends with a line break.
    return toGbk(trimText(text));
}

std::optional<std::vector<ItemEntry>> importListFile(const std::string& path) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return parseListFile(*bytes);
}

bool exportListFile(const std::string& path, const std::vector<ItemEntry>& entries) {
    const std::string bytes = listFileBytes(entries);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace caskwell
