#pragma once
// --resume of caskwell-cli copy: what the job does with an unfinished journal of its package.

#include "job/job_journal.h"

namespace caskwell {

// With `resume` the job goes on from the journal; without it the start is refused and standard
// error says how to go on.
ResumeQuestion resumeQuestionFromFlag(bool resume);

} // namespace caskwell
