#pragma once
// The pictures of a journal's rows: noted with each row, and looked at again when the job is
// resumed, so that a row whose pictures went (a kill, a picture folder removed) is copied again
// rather than written without them.

#include "config/settings.h"
#include "job/job_journal.h"

#include <filesystem>
#include <set>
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

// The picture files a record's row names: those the journal noted, or (`sizesNoted` false) those
// its row names.
std::vector<std::filesystem::path> recordPictureFiles(const JournalRecord& record, bool sizesNoted,
                                                      OutputMode mode,
                                                      const std::string& imageFolder);

// Removes the pictures of `imageFolder` that are not in `kept`: the main and sale pictures
// (".tbi", ".ali") in it and the description pictures in its item folders (named by an MD5 of
// their address). What a resumed job's items in progress at a kill left behind. Other files stay.
// Returns how many went.
int removePicturesNotNamed(const std::string& imageFolder,
                           const std::set<std::filesystem::path>& kept);

} // namespace caskwell
