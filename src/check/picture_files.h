#pragma once
// The picture files a package row names: each must exist, hold a whole picture and stay within
// the listing program's size limit.

#include "check/package_problem.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

inline constexpr std::uintmax_t maxPictureBytes = 3 * 1024 * 1024;

// The problems of the picture file `file` of row `row`: missing (or not a regular file), not a
// picture, a picture that ends before its end (cut in transit), or larger than 3 MB; empty when
// the file is fine.
std::vector<PackageProblem> pictureFileProblems(int row, const std::filesystem::path& file);

// The image names of a picture column: the name of every "|;"-terminated entry, split by kind.
struct PictureEntries {
    std::vector<std::string> mainImages; // kind 1, in column order
    std::vector<std::string> saleImages; // kind 2
};
PictureEntries pictureEntries(std::string_view pictureColumn);

// The local picture files a description refers to ("file://" addresses), each once, in order.
std::vector<std::filesystem::path> descriptionPictureFiles(std::string_view description);

// The picture files of a row: its main and sale pictures in `imageFolder` with `extension`, then
// the description's.
std::vector<std::filesystem::path> rowPictureFiles(std::string_view pictureColumn,
                                                   std::string_view description,
                                                   const std::filesystem::path& imageFolder,
                                                   std::string_view extension);

} // namespace caskwell
