/*
 * Keeps a mutex-guarded count of claiming items for each path, with a made flag; release undoes
 * one claim per listed path and removes a file whose count drops to zero.
 */
#include "engine/item/picture_file_use.h"

#include <system_error>

namespace caskwell {

void PictureFileUse::claim(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    ++uses_[file].items;
}

void PictureFileUse::markMade(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    uses_[file].made = true;
}

void PictureFileUse::release(const std::vector<std::filesystem::path>& files) {
    std::lock_guard lock(mutex_);
    for (const std::filesystem::path& file : files) {
        const auto use = uses_.find(file);
        // An unknown path is skipped, and a count still above zero keeps the file.
        if (use == uses_.end() || --use->second.items > 0)
            continue;
        // Removed under the lock: an item claiming the file now writes it afresh.
        if (use->second.made) {
            std::error_code error;
            std::filesystem::remove(file, error);
        }
        uses_.erase(use);
    }
}

} // namespace caskwell
