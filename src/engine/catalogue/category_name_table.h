#pragma once
// The names of the wholesale marketplace's categories, which the category search adds to its
// keyword. The table ships as a data file of rows id "," name, separated by line breaks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace caskwell {

class CategoryNameTable {
public:
    CategoryNameTable() = default;

    // Rows separated by "\r\n" or "\n"; the id is the text before a row's first ",", the name
    // the text after it. Rows without "," are ignored; of two rows with one id the first counts.
    explicit CategoryNameTable(std::string_view text);

    // The name of the category; empty when the table has no row for it.
    std::string nameOf(std::string_view categoryId) const;

    std::size_t size() const { return names_.size(); }

private:
    std::unordered_map<std::string, std::string> names_;
};

// The table held in a file's bytes: UTF-8 when they are valid UTF-8 (a byte-order mark is
// dropped), else GBK.
CategoryNameTable readCategoryNameTable(std::string_view bytes);

// Nothing when the file cannot be read.
std::optional<CategoryNameTable> loadCategoryNameTable(const std::filesystem::path& path);

// Where the table is looked for, in this order: installed beside the program
// (<program folder>/../share/caskwell/category_names.txt, as the install lays it out), in a data
// folder beside the program (<program folder>/data/category_names.txt), in the source tree named
// by `sourceFolder` (the CASKWELL_SOURCE_DIR variable; skipped when empty). The build tree has the
// install layout, so its programs find the table of the source tree as installed ones do theirs.
std::vector<std::filesystem::path>
categoryNameFileCandidates(const std::filesystem::path& programFolder,
                           std::string_view sourceFolder);

// The first candidate that exists for the running program; nothing when none does.
std::optional<std::filesystem::path> findCategoryNameFile();

// The table found by findCategoryNameFile; an empty table when there is none.
CategoryNameTable loadInstalledCategoryNameTable();

} // namespace caskwell
