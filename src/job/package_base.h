#pragma once
// The package a job adds its rows to ("追加"): the package that was at its path when the job
// started, kept byte for byte in front of the new rows.

#include "config/settings.h"
#include "job/job_journal.h"
#include "result/result.h"

#include <string>

namespace caskwell {

// Whether something other than a folder is at `path`: a package a run must not replace unasked.
bool packageExists(const std::string& path);

// The bytes of the package at `path` as the base of a run of `mode`. Fails with the message that
// refuses the run when it cannot be read or is no package of that kind.
Result<std::string> readAppendBase(const std::string& path, OutputMode mode);

// The base a resumed job recorded in its journal: the first bytes of the package at `path`, when
// they are still those the journal names (after a kill that came once the package was written,
// the package also holds the job's rows, which the resumed job writes again).
Result<std::string> readRecordedBase(const std::string& path, const AppendBase& base);

} // namespace caskwell
