#pragma once
// Listing rules both package kinds share: title length, category, pictures.

#include "check/package_problem.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace caskwell {

inline constexpr std::size_t maxTitleBytes = 60; // in code page 936: 30 Chinese characters
inline constexpr std::size_t maxMainPictures = 5;

// The number a whole field holds (ASCII spaces around it allowed); nullopt for anything else.
std::optional<double> wholeNumber(std::string_view field);

std::optional<PackageProblem> titleProblem(int row, std::string_view title);
std::optional<PackageProblem> categoryProblem(int row, std::string_view category);

// The main and sale-attribute images of a picture column (files `imageFolder`/name +
// `extension`), their count, and the local pictures of the description.
std::vector<PackageProblem> pictureProblems(int row, std::string_view pictureColumn,
                                            std::string_view description,
                                            const std::filesystem::path& imageFolder,
                                            std::string_view extension);

} // namespace caskwell
