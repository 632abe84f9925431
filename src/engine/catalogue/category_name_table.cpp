/*
 * Parses a table of category id to name from a data file and finds that file at run time. The
 * bytes are read as UTF-8 or GBK. Rows become map entries. The file is looked up among fixed
 * places relative to the running program, then in a source folder named by an environment
 * variable. Any failure along the way leaves an empty table.
 */
#include "engine/catalogue/category_name_table.h"

#include "files/file_read.h"
#include "text/gbk_codec.h"
#include "text/text_split.h"

#include <cstdlib>

namespace caskwell {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view tableFileName = "category_names.txt";

} // namespace

CategoryNameTable::CategoryNameTable(std::string_view text) {
    // Each row is split at its first comma only, so "50012,Shoes,Men" gives id "50012" and name
    // "Shoes,Men". try_emplace keeps the first row of an id.
    for (std::string row : splitText(text, "\n")) {
        if (row.ends_with('\r'))
            row.pop_back();
        const std::size_t comma = row.find(',');
        if (comma != std::string::npos)
            names_.try_emplace(row.substr(0, comma), row.substr(comma + 1));
    }
}

std::string CategoryNameTable::nameOf(std::string_view categoryId) const {
    // names_ has no lookup by string_view, so a std::string key is built for the search.
    const auto found = names_.find(std::string(categoryId));
    return found == names_.end() ? std::string() : found->second;
}

CategoryNameTable readCategoryNameTable(std::string_view bytes) {
    // The byte-order mark is dropped before the UTF-8 check, so it never reaches the first row's
    // id.
    if (bytes.starts_with(utf8Mark))
        bytes.remove_prefix(utf8Mark.size());
    if (isValidUtf8(bytes))
        return CategoryNameTable(bytes);
    return CategoryNameTable(fromGbk(bytes));
}

std::optional<CategoryNameTable> loadCategoryNameTable(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return readCategoryNameTable(*bytes);
}

std::vector<std::filesystem::path>
categoryNameFileCandidates(const std::filesystem::path& programFolder,
                           std::string_view sourceFolder) {
    std::vector<std::filesystem::path> candidates;
    if (!programFolder.empty()) {
        // The candidates keep their order, and findCategoryNameFile takes the first that exists.
        candidates.push_back(programFolder / CASKWELL_DATA_FROM_PROGRAM / tableFileName);
        candidates.push_back(programFolder / "data" / tableFileName);
    }
    if (!sourceFolder.empty())
        candidates.push_back(std::filesystem::path(sourceFolder) / "data" / tableFileName);
    return candidates;
}

std::optional<std::filesystem::path> findCategoryNameFile() {
    std::error_code error;
    // /proc/self/exe exists on Linux. When it cannot be read, an empty folder is passed, so only
    // the source-folder candidate remains.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const char* sourceFolder = std::getenv("CASKWELL_SOURCE_DIR");
    for (const auto& candidate :
         categoryNameFileCandidates(error ? std::filesystem::path() : program.parent_path(),
                                    sourceFolder == nullptr ? "" : sourceFolder)) {
        // An error while checking a candidate makes is_regular_file report false, so that
        // candidate is skipped.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

CategoryNameTable loadInstalledCategoryNameTable() {
    const auto file = findCategoryNameFile();
    if (!file)
        return {};
    // An unreadable file gives the same empty table as a missing one, so nameOf returns empty for
    // every id.
    return loadCategoryNameTable(*file).value_or(CategoryNameTable());
}

} // namespace caskwell
