#pragma once
// The save path chosen with "更改": a path without any "." gets ".csv"; a file name with nothing
// before its first "." (or without a ".") is refused, and the box is emptied.

#include <string>
#include <string_view>

namespace caskwell {

struct SavePathChoice {
    std::string boxText; // what the save-path box shows afterwards
    bool refused = false;
};

SavePathChoice chooseSavePath(std::string_view chosen);

} // namespace caskwell
