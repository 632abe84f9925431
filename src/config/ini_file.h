#pragma once
// INI files with the rules of the Windows profile functions that the options file was written
// for: sections and keys are found without regard to ASCII letter case, spaces and tabs around
// key names and values are dropped on reading, a read value is cut to 10239 GBK bytes, and a
// write changes a key in place, adds it at the end of its section, or adds the section at the
// end of the file. Every other line, those before the first section included, stays as it was.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The longest value a read gives back, in GBK bytes.
inline constexpr std::size_t iniValueLimit = 10239;

// How the bytes of an INI file are read and written.
enum class IniEncoding {
    Gbk,       // GBK, as the profile functions read the options file
    GbkOrUtf8, // UTF-8 when the bytes are UTF-8 (a byte-order mark is kept), else GBK
};

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// An INI text held as its lines (UTF-8, without line ends).
class IniDocument {
public:
    IniDocument() = default;
    // Lines end in CR LF or LF.
    explicit IniDocument(std::string_view text);

    // The value as a read gives it back, or nothing when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Stores one value. False, with nothing changed, when the names or the value cannot be
    // stored on one line: a line break anywhere, an empty key, "=" in the key, "]" in the
    // section name.
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // The lines, each ended by CR LF.
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

// One INI file on disk. Each read reads the file; each write reads, changes and replaces the
// whole file (through a temporary file, so a crash never leaves half a file).
class IniFile {
public:
    // `mode`, when given, is the mode every write leaves the file with; otherwise a write keeps
    // the file's mode.
    explicit IniFile(std::filesystem::path path, IniEncoding encoding = IniEncoding::Gbk,
                     std::optional<mode_t> mode = std::nullopt);

    const std::filesystem::path& path() const { return path_; }

    // The file's content; empty when the file is missing or cannot be read.
    IniDocument document() const;

    // The stored value, or `fallback` when the file, the section or the key is missing.
    std::string read(std::string_view section, std::string_view key,
                     std::string_view fallback = {}) const;

    // False when the file could not be read or written or an entry cannot be stored; the file
    // then keeps its old content. The folder is not created.
    bool write(std::string_view section, std::string_view key, std::string_view value) const;
    bool write(const std::vector<IniEntry>& entries) const;

private:
    std::filesystem::path path_;
    IniEncoding encoding_;
    std::optional<mode_t> mode_;
};

} // namespace caskwell
