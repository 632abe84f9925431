#pragma once
// Whether a package path can take a package: it names a file and its folder exists or can be
// made, and a file can be written there. Checked at the start of a job, before anything is
// downloaded.

#include "result/result.h"

#include <string>

namespace caskwell {

// Makes the package's folder when it is missing. Fails with the message that refuses the path.
Result<void> preparePackageFolder(const std::string& packagePath);

} // namespace caskwell
