/*
 * Saves and reloads the work list through list-file import and export, and remembers in kept_ what
 * the file last held.
 */
#include "app/work_list_store.h"

#include "job/list_file.h"

#include <system_error>

namespace caskwell {

std::filesystem::path workListFile(const AppHome& home) {
    return home.dataFolder() / "work-list.txt";
}

WorkListStore::WorkListStore(std::filesystem::path file) : file_(std::move(file)) {}

Result<std::vector<ItemEntry>> WorkListStore::restore() {
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, counts as an empty list and is
    // remembered as such.
    if (!std::filesystem::exists(file_, error)) {
        kept_ = std::vector<ItemEntry>{};
        return std::vector<ItemEntry>{};
    }
    Result<ListFileImport> read = importListFile(file_.string());
    if (!read)
        return Failure{read.reason()};
    kept_ = read->entries;
    return std::move(read->entries);
}

Result<void> WorkListStore::keep(const std::vector<ItemEntry>& entries) {
    if (kept_ && *kept_ == entries)
        return {};
    // A failed write leaves kept_ as it was, so the next keep tries again; before any restore, the
    // first keep always writes.
    if (Result<void> written = exportListFile(file_.string(), entries); !written)
        return written;
    kept_ = entries;
    return {};
}

} // namespace caskwell
