#pragma once
// The operation-log lines of the description phase, each starting with the log time and ending
// in "\r\n".

#include "job/item_engine.h"

#include <string>

namespace caskwell {

// Closes the item's basic-information phase.
std::string basicInformationDoneLine(const ItemTask& task);
std::string descriptionStartLine(const ItemTask& task);
std::string descriptionDoneLine(const ItemTask& task);

// Picture `index` of `count` of one pattern's run is being downloaded.
std::string pictureDownloadLine(const ItemTask& task, int index, int count);
// The picture failed its first download and is being downloaded again.
std::string pictureRetryLine(const ItemTask& task, int index, int count);
// The picture failed again and its address was removed from the description.
std::string pictureDroppedLine(const ItemTask& task, int index, int count);

} // namespace caskwell
