#pragma once
// The picture files the items of one run use. Two items can write the same file (two copies of
// one item share their description pictures: the folder is named by the title, the file by the
// picture's address), so an item that fails gives its files up rather than removing them: a file
// goes only when no item of the run uses it any more, and only when the run made it.

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace caskwell {

class PictureFileUse {
public:
    // Counts `file` as used by one more item; done before the file is written, so that another
    // item giving it up meanwhile cannot remove it under the writer.
    void claim(const std::filesystem::path& file);
    // The run made `file`: it did not exist before an item of the run wrote it.
    void markMade(const std::filesystem::path& file);
    // One item no longer uses each of `files` (a file as often as it was claimed); a file no
    // item uses any more is removed when the run made it.
    void release(const std::vector<std::filesystem::path>& files);

private:
    struct Use {
        int items = 0;
        bool made = false;
    };
    std::mutex mutex_;
    std::map<std::filesystem::path, Use> uses_;
};

} // namespace caskwell
