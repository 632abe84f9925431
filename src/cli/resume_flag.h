#pragma once
// --resume, --append and --overwrite of caskwell-cli copy: what the job does with an unfinished
// journal of its package, and with a package already at --out.

#include "job/copy_job.h"
#include "job/job_journal.h"

namespace caskwell {

// With `resume` the job goes on from the journal, with `discard` it drops the journal and starts
// afresh; without either the start is refused and standard error says how to go on.
ResumeQuestion resumeQuestionFromFlags(bool resume, bool discard);

// With `append` the new rows are added to the package, with `overwrite` it is replaced; without
// either the start is refused and standard error says so.
ExistingPackageQuestion existingPackageQuestionFromFlags(bool append, bool overwrite);

} // namespace caskwell
