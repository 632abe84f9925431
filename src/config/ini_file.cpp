/*
 * Keeps an INI text as a list of lines and reads or changes single keys in it, and IniFile applies
 * that to a file on disk. A read decodes the bytes into UTF-8 lines, finds the key and cuts its
 * value to the GBK length limit. A write reads the file again, remembers its byte form, applies
 * every entry to the lines, encodes them back in that form and replaces the whole file; a refused
 * entry stops the write before the file is touched.
 */
#include "config/ini_file.h"

#include "files/file_read.h"
#include "files/file_replace.h"
#include "text/blank_trim.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"

#include <algorithm>
#include <system_error>

namespace caskwell {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// The section name of a header line "[name]", or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line) {
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimBlanks(text.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyOf(std::string_view line) {
    // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; a line without "=" is
    // not a key line.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1))};
}

// The longest start of `text` that fits in `limit` GBK bytes without splitting a character.
std::string cutToGbkLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text); // no character counts more GBK bytes than UTF-8 bytes
    std::size_t length = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // The lead byte gives the UTF-8 sequence length: below 0x80 one byte, 0xF0 and up four,
        // 0xE0 and up three, anything else two. A sequence cut off by the text's end is measured
        // as what remains.
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::size_t next = std::min(end + size, text.size());
        const std::size_t charLength = gbkLength(text.substr(end, next - end));
        if (length + charLength > limit)
            break;
        length += charLength;
        end = next;
    }
    return std::string(text.substr(0, end));
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

enum class ByteForm { Gbk, Utf8, Utf8WithMark };

struct FileText {
    std::string text;
    ByteForm form = ByteForm::Gbk;
};

FileText decode(std::string_view bytes, IniEncoding encoding) {
    // A byte-order mark is dropped from the text and recorded in the form so encode can put it
    // back. Valid UTF-8 is kept as it is. Anything else, and any file opened as Gbk, is converted
    // from GBK.
    if (encoding == IniEncoding::GbkOrUtf8) {
        if (bytes.starts_with(utf8Mark))
            return {std::string(bytes.substr(utf8Mark.size())), ByteForm::Utf8WithMark};
        if (isValidUtf8(bytes))
            return {std::string(bytes), ByteForm::Utf8};
    }
    return {fromGbk(bytes), ByteForm::Gbk};
}

std::string encode(const std::string& text, ByteForm form) {
    switch (form) {
    case ByteForm::Utf8WithMark:
        return std::string(utf8Mark) + text;
    case ByteForm::Utf8:
        return text;
    case ByteForm::Gbk:
        break;
    }
    return toGbk(text);
}

// The file's bytes; an empty text for a missing file, nothing when it exists but cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return error ? std::nullopt : std::optional<std::string>(std::string());
    return readFileBytes(path);
}

} // namespace

IniDocument::IniDocument(std::string_view text) {
    // An empty text gives no lines, and a final line end adds no empty last line: "a\r\nb\r\n"
    // gives "a" and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines_.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    bool inSection = false;
    for (const std::string& line : lines_) {
        if (const auto name = sectionOf(line)) {
            // Only the first section with the wanted name is searched: the next header ends the
            // search, so the same key under a later header with the same name is never found.
            if (inSection)
                return std::nullopt;
            inSection = equalsIgnoreCase(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = keyOf(line); entry && equalsIgnoreCase(entry->key, key))
            return cutToGbkLength(entry->value, iniValueLimit);
    }
    return std::nullopt;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    if (hasLineBreak(section) || section.find(']') != std::string_view::npos || hasLineBreak(key) ||
        key.find('=') != std::string_view::npos || trimBlanks(key).empty() || hasLineBreak(value))
        return false;

    std::size_t header = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = sectionOf(lines_[i]); name && equalsIgnoreCase(*name, section)) {
            header = i;
            break;
        }
    }
    if (header == lines_.size()) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + std::string(value));
        return true;
    }

    // A new key goes after the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    std::size_t lastFilled = header;
    for (std::size_t i = header + 1; i < lines_.size() && !sectionOf(lines_[i]); ++i) {
        if (const auto entry = keyOf(lines_[i]); entry && equalsIgnoreCase(entry->key, key)) {
            // The key keeps the letter case it has in the file; the value is stored as given.
            lines_[i] = std::string(entry->key) + "=" + std::string(value);
            return true;
        }
        if (!trimBlanks(lines_[i]).empty())
            lastFilled = i;
    }
    // For the lines "[A]", "x=1", "", "[B]", a new key y goes in at index 2, before the blank
    // line.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1),
                  std::string(key) + "=" + std::string(value));
    return true;
}

std::string IniDocument::text() const {
    std::string out;
    for (const std::string& line : lines_) {
        // Every line, the last included, gets CR LF, so a file read and written back ends with a
        // line end even when it had none.
        out += line;
        out += "\r\n";
    }
    return out;
}

IniFile::IniFile(std::filesystem::path path, IniEncoding encoding, std::optional<mode_t> mode)
    : path_(std::move(path)), encoding_(encoding), mode_(mode) {}

IniDocument IniFile::document() const {
    const auto bytes = readBytes(path_);
    // An unreadable file gives an empty document, so reads fall back to their defaults.
    return bytes ? IniDocument(decode(*bytes, encoding_).text) : IniDocument();
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
    return document().value(section, key).value_or(std::string(fallback));
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
    return write({IniEntry{std::string(section), std::string(key), std::string(value)}});
}

bool IniFile::write(const std::vector<IniEntry>& entries) const {
    const auto bytes = readBytes(path_);
    // A write refuses an unreadable file, where document would give an empty document, so existing
    // content is never replaced by a document built from nothing.
    if (!bytes)
        return false;
    const FileText file = decode(*bytes, encoding_);
    IniDocument document(file.text);
    for (const IniEntry& entry : entries)
        if (!document.set(entry.section, entry.key, entry.value))
            return false;
    // The byte form found on reading is used again, so a GBK file stays GBK and a file with a
    // byte-order mark keeps it.
    return static_cast<bool>(replaceFileContent(path_, encode(document.text(), file.form), mode_));
}

} // namespace caskwell
