#pragma once
// The work list kept in the data home, so that neither an exit nor a crash loses it: written
// whole as a list file (a temporary file renamed into place) after every change, read back at
// the next start.

#include "config/app_home.h"
#include "job/item_list.h"
#include "result/result.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace caskwell {

// "work-list.txt" in the home's data folder.
std::filesystem::path workListFile(const AppHome& home);

class WorkListStore {
public:
    explicit WorkListStore(std::filesystem::path file);

    // The rows kept last time: none when nothing was kept. Fails with the reason when the file
    // is there but cannot be read as a list.
    Result<std::vector<ItemEntry>> restore();

    // Writes `entries` unless the file holds them already.
    Result<void> keep(const std::vector<ItemEntry>& entries);

private:
    std::filesystem::path file_;
    std::optional<std::vector<ItemEntry>> kept_; // what the file holds, when known
};

} // namespace caskwell
