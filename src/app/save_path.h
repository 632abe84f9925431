#pragma once
// The save path chosen with "更改": a path without any "." gets ".csv"; a file name with nothing
// before its first "." (or without a ".") is refused, and the box keeps the path it showed.

#include <optional>
#include <string>
#include <string_view>

namespace caskwell {

struct SavePathChoice {
    std::string boxText; // what the save-path box shows afterwards; empty when refused
    bool refused = false;
};

SavePathChoice chooseSavePath(std::string_view chosen);

// The package path a save-path box stands for: none while it shows the placeholder, else its
// text as it is (an empty box is a path the job refuses).
std::optional<std::string> packagePathInBox(std::string_view boxText);

// What a save-path box shows for the package path the job holds.
std::string savePathBoxText(const std::optional<std::string>& packagePath);

} // namespace caskwell
