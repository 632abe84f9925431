#pragma once
// Whether a package path can take a package: it names a file and its folder exists or can be
// made, and a file can be written there. Checked at the start of a job, before anything is
// downloaded.

#include "result/result.h"

#include <string>

namespace caskwell {

// Makes the package's folder and its image folder when they are missing, and writes a trial
// file in each. Fails with the message that refuses the path.
Result<void> preparePackageFolder(const std::string& packagePath);

// Removes what a write of this package or of its journal cut short by a kill left beside it:
// "<name>.XXXXXX" and "<name>.journal.XXXXXX", the temporary files a write renames into place.
// Returns how many went. Only while the job holds the package's lock.
int removeStaleTemporaryFiles(const std::string& packagePath);

} // namespace caskwell
