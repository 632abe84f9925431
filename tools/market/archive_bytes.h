#pragma once
// Packing bytes the way the catalogue service delivers them: zip archives.

#include <string>
#include <utility>
#include <vector>

namespace caskwell::market {

// A zip archive holding the members (name, bytes) in order, names written exactly as given.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members);

} // namespace caskwell::market
