#pragma once
// List files: one item a line, title||offerId||price||address, GBK, CR LF.

#include "job/item_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

// The entries of a list file's bytes. A line that does not split into exactly four pieces at
// "||" is skipped (a final empty piece does not count, so a line ending in "||" is skipped).
std::vector<ItemEntry> parseListFile(std::string_view bytes);

// The bytes of a list file: every entry's line with CR LF, leading ASCII and ideographic spaces
// removed from the start of the whole text, in GBK.
std::string listFileBytes(const std::vector<ItemEntry>& entries);

// Reads a list file; nullopt when it cannot be read.
std::optional<std::vector<ItemEntry>> importListFile(const std::string& path);

// Writes a list file, replacing it; false when it cannot be written.
bool exportListFile(const std::string& path, const std::vector<ItemEntry>& entries);

} // namespace caskwell
