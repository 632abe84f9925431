#pragma once
// Whether a package path can take a package: it names a file and its folder exists or can be
// made. Checked at the start of a job, before anything is downloaded.

#include <optional>
#include <string>

namespace caskwell {

// Makes the package's folder when it is missing. The message that refuses the path, or nullopt
// when the path can be used.
std::optional<std::string> packagePathRefusal(const std::string& packagePath);

} // namespace caskwell
