#pragma once
// Packing bytes the way the catalogue services deliver them: zip archives and gzip streams.

#include <string>
#include <utility>
#include <vector>

namespace caskwell::market {

// A zip archive holding the members (name, bytes) in order, names written exactly as given.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members);

// `bytes` as one gzip stream.
std::string gzipBytes(const std::string& bytes);

} // namespace caskwell::market
