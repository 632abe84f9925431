#pragma once
// Packing bytes the way the catalogue services deliver them: zip archives and gzip streams, and
// bombs of both that unpack to far more than they weigh.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace caskwell::market {

// A zip archive holding the members (name, bytes) in order, names written exactly as given.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members);

// A gzip stream of `megabytes` MiB of zero bytes (about 1 KB a megabyte).
std::string gzipBomb(std::uint32_t megabytes);

// A zip archive whose one member `name` holds `megabytes` MiB of zero bytes.
std::string zipBomb(const std::string& name, std::uint32_t megabytes);

} // namespace caskwell::market
