#pragma once
// The pictures of a journal's rows: noted with each row, and looked at again when the job is
// resumed, so that a row whose pictures went (a kill, a picture folder removed) is copied again
// rather than written without them.

#include "config/settings.h"
#include "job/job_journal.h"

#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The picture files a package row names, with their sizes now; a file that is not there is left
// out.
std::vector<JournalPicture> rowPictures(OutputMode mode, std::string_view row,
                                        const std::string& imageFolder);

// Whether the pictures of a record are all there: with the sizes the journal noted, or, for a
// record of a journal that noted none (`sizesNoted` false), the files its row names.
bool picturesWhole(const JournalRecord& record, bool sizesNoted, OutputMode mode,
                   const std::string& imageFolder);

} // namespace caskwell
